#pragma once
// Maps in memory: layered picture numbers, the scenes' event tables and the
// names of a scene event's attributes.

#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <vector>

struct Tmaplayer {
    std::vector<std::vector<int16_t>> pic;  // [y][x]
};

struct Tmap {
    int32_t x = 0;  // width
    int32_t y = 0;  // height
    std::vector<Tmaplayer> maplayer;
};
using Pmap = Tmap*;

/// The number of layers the map holds.
inline int layerCount(const Tmap& m) { return int(m.maplayer.size()); }

struct Tmapstruct {
    std::vector<Tmap> map;
};

/// The event table of one scene: a fixed 4400-byte block.
struct Tmapevent {
    static constexpr int Size = 4400;
    QByteArray sceneevent = QByteArray(Size, '\0');
};
using Pmapevent = Tmapevent*;

struct TDfile {
    std::vector<Tmapevent> mapevent;
};

struct Tposition {
    int32_t x = 0;
    int32_t y = 0;
};

struct TWarpos {
    int32_t personnum = 0;
    int32_t x = 0;
    int32_t y = 0;
};

enum class TMapEditMode { RLEMode, IMZMode, PNGMode };

struct TDini {
    QStringList attrib;
};
