#pragma once
// What the record editors share for the whole run: the layout of [R_Modify],
// the base records (slot 0) and the remake's list tables.

#include "core/records/recordtree.h"
#include "core/records/remakelists.h"
#include "core/records/rlayout.h"

#include <QStringList>
#include <cstdint>
#include <vector>

struct RecordsState {
    std::vector<TRini> RLayout;
    QStringList RTypeNames;
    std::vector<int32_t> RTypeFieldCounts;
    TRFile BaseRFile;
    bool baseRFileLoaded = false;
    TRemakeLists remakeLists;
};
