#pragma once
// Shared pieces of the demo maps: the picture numbers of the demo map tiles
// (the same numbers in the RLE groups and in the packs), a little noise, and
// helpers that lay ground, buildings and events into a map.

#include "core/demo/demonoise.h"
#include "core/maps/maptypes.h"

#include <QPoint>
#include <QString>

namespace demotile {
// Scene pictures (data\\smap.grp): ground diamonds, walls and buildings, trees, people.
enum : int {
    Grass = 0, Grass2, Flowers, DeepGrass, Dirt, Gravel, Paving, OldPaving, Sand, ShallowWater, DeepWater,
    Planks, Bricks, Carpet, Snow, CaveFloor,
    CityWallLeft, CityWallRight, EarthWallLeft, EarthWallRight, FenceLeft, FenceRight,
    House, Mansion, Inn, Hut, Pagoda, Well, Lantern, Jars, Rock, Boulder,
    Locust, BigLocust, Willow, Pine, OldPine, Bamboo, Wisteria, SmallTree, Bush, Blossom,
    HeroWalk = 42,    // 4 directions x 3 steps
    Townsfolk = 54,   // 6 people x 2 directions
};
// Main map pictures (data\\mmap.grp): ground, then hills, mountains, forests and towns.
enum : int {
    Plain = 0, Meadow, Woodland, ShallowSea, DeepSea, Desert, Wasteland, Highland, SnowField, Road,
    Hill, Hills, Peak, HighMountain, SnowMountain, PineForest, Forest, BigForest, City, Town, Village, Temple,
};
} // namespace demotile

namespace demomaps {

using demonoise::smoothNoise;
inline double noise(int x, int y, int seed) { return demonoise::hashNoise(x, y, seed); }

/// Cell helpers: pictures are stored doubled.
inline void setPicture(Tmap& m, int layer, int c, int r, int picture)
{
    if (c >= 0 && r >= 0 && c < m.x && r < m.y)
        m.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)] = int16_t(picture * 2);
}
inline void setValue(Tmap& m, int layer, int c, int r, int value)
{
    if (c >= 0 && r >= 0 && c < m.x && r < m.y)
        m.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)] = int16_t(value);
}
inline int value(const Tmap& m, int layer, int c, int r)
{
    if (c < 0 || r < 0 || c >= m.x || r >= m.y)
        return 0;
    return m.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)];
}

/// One scene map and its event table.
struct DemoScene {
    Tmap map;
    Tmapevent events;
};
/// Scene `index` of the demo (its style follows the scene's name); `variant`
/// changes small details between save slots.
DemoScene demoScene(int index, int variant);
int demoSceneCount();

/// The 480 x 480 main map (five layers) with towns at the scenes' entrances.
Tmap demoMainMap();
/// The battle fields.
std::vector<Tmap> demoWarFields();
int demoWarFieldCount();

} // namespace demomaps
