#include "core/maps/mappatch.h"

#include <algorithm>

MapPatch takePatch(const Tmap& map, const QRect& rect)
{
    MapPatch patch;
    patch.rect = rect.intersected(QRect(0, 0, map.x, map.y));
    patch.layers = int(map.maplayer.size());
    if (patch.rect.isEmpty())
        return patch;
    patch.values.reserve(size_t(patch.layers) * size_t(patch.rect.width()) * size_t(patch.rect.height()));
    for (const Tmaplayer& layer : map.maplayer)
        for (int r = patch.rect.top(); r <= patch.rect.bottom(); ++r) {
            const auto& row = layer.pic[size_t(r)];
            patch.values.insert(patch.values.end(), row.begin() + patch.rect.left(), row.begin() + patch.rect.right() + 1);
        }
    return patch;
}

void putPatch(Tmap& map, const MapPatch& patch)
{
    const QRect inside = patch.rect.intersected(QRect(0, 0, map.x, map.y));
    const int layers = std::min(patch.layers, int(map.maplayer.size()));
    size_t at = 0;
    for (int l = 0; l < patch.layers; ++l)
        for (int r = patch.rect.top(); r <= patch.rect.bottom(); ++r)
            for (int c = patch.rect.left(); c <= patch.rect.right(); ++c, ++at)
                if (l < layers && inside.contains(c, r))
                    map.maplayer[size_t(l)].pic[size_t(r)][size_t(c)] = patch.values[at];
}
