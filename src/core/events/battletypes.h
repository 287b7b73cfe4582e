#pragma once
// The battle data in memory and its layout: one record category whose field
// definitions carry the battle field and label columns.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <cstdint>
#include <vector>

/// The battle data file in memory: one category.
struct TWfile {
    TRtype Wtype;
};

/// One field definition of the battle data.
struct TWtermini : TRtermini {
    int16_t ismapnum = 0;
    int16_t labeltype = 0;
    int16_t labelnum = 0;
};

struct TWini {
    std::vector<TWtermini> Wterm;
};

struct TWselect : Tselect {
    int16_t ismap = 0;
    int16_t labeltype = 0;
    int16_t labelnum = 0;
    int16_t labelcount = 0;
};
