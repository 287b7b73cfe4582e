#pragma once
// A rectangle of cells of a map's layers, as it stood at one moment: what an
// undo step of the map editors keeps instead of the whole map.

#include "core/maps/maptypes.h"

#include <QRect>
#include <cstdint>
#include <vector>

struct MapPatch {
    QRect rect;                   // map cells, inside the map
    std::vector<int> layers;      // the layers held, in order
    std::vector<int16_t> values;  // layer by layer, row by row

    bool operator==(const MapPatch& other) const = default;
    /// The bytes the patch holds (its record and its cells).
    qsizetype storedBytes() const
    {
        return qsizetype(sizeof(MapPatch) + layers.capacity() * sizeof(int) + values.capacity() * sizeof(int16_t));
    }
};

/// The cells of `rect` (clipped to the map) of every layer.
MapPatch takePatch(const Tmap& map, const QRect& rect);
/// Writes a patch back; cells outside the map (a map that shrank) are skipped.
void putPatch(Tmap& map, const MapPatch& patch);
/// Drops from two patches of the same cells the layers in which they agree
/// (a ground picture placed keeps one layer of five); false when no layer differs.
bool keepChangedLayers(MapPatch& before, MapPatch& after);
