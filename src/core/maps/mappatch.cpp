/*
 * Captures and restores rectangles of map cells for undo. takePatch records a clipped rectangle
 * across every layer. keepChangedLayers trims a before/after pair of the same rectangle down to
 * the layers that differ. putPatch writes a patch back. Values run layer by layer, then row by
 * row, so a 2 by 3 rectangle of a five-layer map holds 30 values.
 */
#include "core/maps/mappatch.h"

#include <algorithm>

MapPatch takePatch(const Tmap& map, const QRect& rect)
{
    MapPatch patch;
    patch.rect = rect.intersected(QRect(0, 0, map.x, map.y));
    if (patch.rect.isEmpty())
        return patch;
    patch.values.reserve(map.maplayer.size() * size_t(patch.rect.width()) * size_t(patch.rect.height()));
    for (size_t l = 0; l < map.maplayer.size(); ++l) {
        patch.layers.push_back(int(l));
        for (int r = patch.rect.top(); r <= patch.rect.bottom(); ++r) {
            const auto& row = map.maplayer[l].pic[size_t(r)];
            patch.values.insert(patch.values.end(), row.begin() + patch.rect.left(), row.begin() + patch.rect.right() + 1);
        }
    }
    return patch;
}

void putPatch(Tmap& map, const MapPatch& patch)
{
    const QRect inside = patch.rect.intersected(QRect(0, 0, map.x, map.y));
    size_t at = 0;
    // The index advances for every cell of the stored rectangle, skipped cells included, so the
    // values that follow stay aligned with their cells.
    for (const int l : patch.layers)
        for (int r = patch.rect.top(); r <= patch.rect.bottom(); ++r)
            for (int c = patch.rect.left(); c <= patch.rect.right(); ++c, ++at)
                if (l < int(map.maplayer.size()) && inside.contains(c, r))
                    map.maplayer[size_t(l)].pic[size_t(r)][size_t(c)] = patch.values[at];
}

bool keepChangedLayers(MapPatch& before, MapPatch& after)
{
    // Both patches must cover the same rectangle and the same layers. In each patch, layer i's
    // values start at i * cells.
    const qsizetype cells = qsizetype(before.rect.width()) * before.rect.height();
    const auto layerOf = [cells](const MapPatch& p, size_t i) { return p.values.begin() + qsizetype(i) * cells; };
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.layers.size(); ++i)
        if (!std::equal(layerOf(before, i), layerOf(before, i) + cells, layerOf(after, i)))
            changed.push_back(i);
    // Sized exactly: a history holds many of these.
    std::vector<int> layers;
    std::vector<int16_t> was, is;
    layers.reserve(changed.size());
    was.reserve(changed.size() * size_t(cells));
    is.reserve(changed.size() * size_t(cells));
    for (const size_t i : changed) {
        layers.push_back(before.layers[i]);
        was.insert(was.end(), layerOf(before, i), layerOf(before, i) + cells);
        is.insert(is.end(), layerOf(after, i), layerOf(after, i) + cells);
    }
    before.layers = after.layers = layers;
    before.values = std::move(was);
    after.values = std::move(is);
    return !layers.empty();
}
