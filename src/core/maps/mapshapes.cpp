/*
 * Builds layered maps with every cell 0, and checks that a map's layers really hold the rows and
 * columns its x and y claim.
 */
#include "core/maps/mapshapes.h"

Tmap makeMap(int layers, int columns, int rows)
{
    Tmap m;
    m.x = columns;
    m.y = rows;
    m.maplayer.assign(size_t(layers), Tmaplayer{});
    for (Tmaplayer& l : m.maplayer)
        l.pic.assign(size_t(rows), std::vector<int16_t>(size_t(columns), 0));
    return m;
}

bool hasWholeLayers(const Tmap& m, int layers)
{
    // A map with fewer layers than asked, or with a negative width or height, fails before any row
    // is read.
    if (layerCount(m) < layers || m.x < 0 || m.y < 0)
        return false;
    for (int l = 0; l < layers; ++l) {
        const auto& rows = m.maplayer[size_t(l)].pic;
        if (int(rows.size()) < m.y)
            return false;
        for (int r = 0; r < m.y; ++r)
            if (int(rows[size_t(r)].size()) < m.x)
                return false;
    }
    return true;
}
