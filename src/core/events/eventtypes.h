#pragma once
// Events in memory: the instruction table of the ini, decoded events with
// their instructions, raw event blocks and the instruction-50 tables.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct TKDEFterm {
    int16_t index = 0;
    int16_t paramount = 0;  // words including the code word
    int16_t ifjump = 0;
    int16_t yesjump = 0;
    int16_t nojump = 0;
    QString note;
};

struct TKDEFini {
    std::vector<TKDEFterm> KDEFterm;
    int32_t talkarrange = 12;
};

struct Tattrib {
    int16_t attribnum = 0;
    int16_t labelstatus = 0;
    int16_t labelway = 0;
    int16_t labelfrom = 0;
    int16_t labelto = 0;
    std::vector<int16_t> par;

    friend bool operator==(const Tattrib&, const Tattrib&) = default;
};

struct Tevent {
    std::vector<Tattrib> attrib;

    friend bool operator==(const Tevent&, const Tevent&) = default;
};
using Pevent = Tevent*;
using Pattrib = Tattrib*;

struct TEventData {
    QByteArray data;

    friend bool operator==(const TEventData&, const TEventData&) = default;
};

struct Tkdef50 {
    QString other;
    QStringList sub;
};

struct T50memorylist {
    std::vector<uint32_t> addr;
    QStringList note;
};
