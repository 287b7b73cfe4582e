#include "core/maps/mapshapes.h"

Tmap makeMap(int layers, int columns, int rows)
{
    Tmap m;
    m.layernum = layers;
    m.x = columns;
    m.y = rows;
    m.maplayer.assign(size_t(layers), Tmaplayer{});
    for (Tmaplayer& l : m.maplayer)
        l.pic.assign(size_t(rows), std::vector<int16_t>(size_t(columns), 0));
    return m;
}
