// Ground tiles: 36 x 18 diamonds with textures that repeat without seams.

#include "core/demo/demopicturescanvas.h"
#include "core/demo/demopicturesparts.h"

#include <cmath>

namespace demopictures {
namespace {

using namespace demopalette;

// Diamond coordinates: u runs from the top-left edge (-1) to the bottom-right
// edge (+1), v from the bottom-left edge (-1) to the top-right edge (+1).
double diamondU(int x, int y) { return (x + 0.5 - 18) / 18.0 + (y + 0.5 - 9) / 9.0; }
// The +0.5 samples pixel centres, and the tile's diamond is where |u| ≤ 1 and |v| ≤ 1. For pixel
// (18, 9), u is about 0.083 and v about -0.028.
double diamondV(int x, int y) { return (x + 0.5 - 18) / 18.0 - (y + 0.5 - 9) / 9.0; }

Shader grass(Ramp ramp, double base, int seed, bool flowers = false)
{
    return [=](int x, int y) {
        // y is doubled so that noise features come out wider than tall, matching the 2 : 1 tile. n
        // shifts the shade by up to about ±1.5 steps.
        const double n = smoothNoise(x, y * 2, 6, seed) * 3 - 1.5;
        const double h = hashNoise(x, y, seed + 1);
        // The flower test comes before the lit-blade test, so with flowers on, the top hash values
        // become gold or cloth dots instead of lit blades.
        if (flowers && h > 0.965)
            return index(hashNoise(x, y, seed + 2) > 0.5 ? Gold : Cloth, 13);
        if (h > 0.86)
            return shade(ramp, base + 3 + n);  // lit blades
        if (h < 0.12)
            return shade(ramp, base - 2 + n);
        return shade(ramp, base + n);
    };
}

Shader earth(Ramp ramp, double base, int seed, double pebbles)
{
    return [=](int x, int y) {
        const double n = smoothNoise(x, y * 2, 5, seed) * 3 - 1.5;
        const double h = hashNoise(x, y, seed);
        // pebbles is the share of the hash range given to stone. With 0.08, any h above 0.92
        // becomes a pebble, and that check wins over the dark specks below 0.1.
        if (h > 1 - pebbles)
            return shade(Stone, 9 + 4 * hashNoise(x, y, seed + 3));
        if (h < 0.1)
            return shade(ramp, base - 2);
        return shade(ramp, base + n);
    };
}

// Four slabs per tile, mortar along the centre lines and the edges, so
// neighbouring tiles continue the joints.
Shader paving(Ramp ramp, double base, int seed)
{
    return [=](int x, int y) {
        const double u = diamondU(x, y), v = diamondV(x, y);
        // Mortar lines lie within 0.07 of either centre line and outside 0.95, so each tile edge
        // carries half a joint.
        if (std::abs(u) < 0.07 || std::abs(v) < 0.07 || std::abs(u) > 0.95 || std::abs(v) > 0.95)
            return shade(ramp, base - 4);
        // slab numbers the four quarters 0 to 3 by the signs of u and v. Each quarter gets its own
        // noise seed.
        const int slab = (u > 0) * 2 + (v > 0);
        const double n = smoothNoise(x, y, 4, seed + slab) * 2 - 1;
        // The half with u < 0 is lit by 0.8. A band from 0.85 to 0.95 next to the edge joints is
        // darkened by 0.8. Slabs 0 and 3 are lifted by a further 0.7.
        const double lit = (u < 0 ? 0.8 : 0) + (std::abs(u) > 0.85 || std::abs(v) > 0.85 ? -0.8 : 0);
        return shade(ramp, base + n + lit + (slab % 3 == 0 ? 0.7 : 0));
    };
}

Shader bricks(Ramp ramp, double base, int seed)
{
    return [=](int x, int y) {
        // u is stretched to 4 courses and v to 8 bricks along each course. Odd courses shift half
        // a brick.
        const double u = (diamondU(x, y) + 1) * 2, v = (diamondV(x, y) + 1) * 4;
        const int course = int(std::floor(u));
        const double along = v + (course % 2) * 0.5;
        // The first 0.14 of each course and the first 0.1 of each brick are mortar. For example,
        // course 1 at v = 2.7 gives along = 3.2, whose fraction of 0.2 is brick.
        if (u - course < 0.14 || along - std::floor(along) < 0.1)
            return shade(ramp, base - 4);
        return shade(ramp, base + smoothNoise(x, y, 3, seed + course) * 2 - 1);
    };
}

Shader planks(int seed)
{
    return [=](int x, int y) {
        // v is cut into six planks, and the first 0.1 of each is a dark gap. Grain is a sine along
        // u with a per-plank phase, and each plank also gets its own brightness offset.
        const double v = (diamondV(x, y) + 1) * 3;
        const int plank = int(std::floor(v));
        if (v - plank < 0.1)
            return index(Wood, 2);
        const double grain = std::sin(diamondU(x, y) * 9 + hashNoise(plank, 0, seed) * 6) * 0.8;
        return shade(Wood, 8 + grain + hashNoise(plank, 1, seed) * 2 - 1);
    };
}

Shader water(double base, int seed)
{
    return [=](int x, int y) {
        const double wave = std::sin(x * 0.45 + y * 1.3 + smoothNoise(x, y, 6, seed) * 4);
        // Crests with wave above 0.93 become highlight pixels where the hash exceeds 0.3.
        // Elsewhere the shade follows the noise and the wave.
        if (wave > 0.93 && hashNoise(x, y, seed) > 0.3)
            return index(Water, 13);
        return shade(Water, base + smoothNoise(x, y * 2, 7, seed + 1) * 2 + wave * 0.8);
    };
}

Shader carpet()
{
    return [](int x, int y) {
        const double u = diamondU(x, y), v = diamondV(x, y);
        // Gold border lines run where |u| or |v| is within 0.06 of 0.55, and a gold diamond sits
        // where |u| + |v| < 0.25. The red field uses a fixed seed of 9, so every carpet tile is
        // identical.
        if (std::abs(std::abs(u) - 0.55) < 0.06 || std::abs(std::abs(v) - 0.55) < 0.06)
            return index(Gold, 11);
        if (std::abs(u) + std::abs(v) < 0.25)
            return index(Gold, 13);
        return shade(Red, 6 + hashNoise(x, y, 9) * 1.2);
    };
}

Shader snow(int seed)
{
    return [=](int x, int y) {
        const double n = smoothNoise(x, y * 2, 6, seed);
        // Hash values above 0.93 make bright sparkles. The rest stays near the top of the Grey
        // ramp, from 12.5 plus up to 2.5 of noise.
        return hashNoise(x, y, seed) > 0.93 ? index(Water, 14) : shade(Grey, 12.5 + n * 2.5);
    };
}

} // namespace

// Each tile passes its own seed, so tiles made from the same shader and ramp still differ.
PictureList sceneGroundTiles()
{
    return {
        {QStringLiteral("草地"), groundTile(grass(Grass, 7, 11))},
        {QStringLiteral("草地二"), groundTile(grass(Grass, 6, 12))},
        {QStringLiteral("花草地"), groundTile(grass(Grass, 7, 13, true))},
        {QStringLiteral("深草"), groundTile(grass(Foliage, 7, 14))},
        {QStringLiteral("泥土"), groundTile(earth(Earth, 7, 15, 0.02))},
        {QStringLiteral("碎石土"), groundTile(earth(Earth, 6, 16, 0.08))},
        {QStringLiteral("石板路"), groundTile(paving(Stone, 9, 17))},
        {QStringLiteral("旧石板"), groundTile(paving(Sand, 7, 18))},
        {QStringLiteral("沙地"), groundTile(earth(Sand, 9, 19, 0.01))},
        {QStringLiteral("浅水"), groundTile(water(8, 20))},
        {QStringLiteral("深水"), groundTile(water(5, 21))},
        {QStringLiteral("木地板"), groundTile(planks(22))},
        {QStringLiteral("青砖地"), groundTile(bricks(RoofBlue, 8, 23))},
        {QStringLiteral("红毯"), groundTile(carpet())},
        {QStringLiteral("雪地"), groundTile(snow(24))},
        {QStringLiteral("洞穴地面"), groundTile(earth(Stone, 4, 25, 0.05))},
    };
}

// These tiles use the same shaders as the scene tiles, with their own seeds (31 to 40) and base
// shades.
PictureList worldGroundTiles()
{
    return {
        {QStringLiteral("平原"), groundTile(grass(Grass, 8, 31))},
        {QStringLiteral("草原"), groundTile(grass(Grass, 6, 32, true))},
        {QStringLiteral("林地"), groundTile(grass(Foliage, 6, 33))},
        {QStringLiteral("浅海"), groundTile(water(7, 34))},
        {QStringLiteral("深海"), groundTile(water(4, 35))},
        {QStringLiteral("沙漠"), groundTile(earth(Sand, 10, 36, 0.01))},
        {QStringLiteral("荒地"), groundTile(earth(Earth, 8, 37, 0.05))},
        {QStringLiteral("山地"), groundTile(earth(Stone, 7, 38, 0.1))},
        {QStringLiteral("雪原"), groundTile(snow(39))},
        {QStringLiteral("官道"), groundTile(paving(Earth, 9, 40))},
    };
}

} // namespace demopictures
