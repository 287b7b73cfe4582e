// Scene map pictures standing on the ground: walls, buildings, props and
// trees, each anchored at the front corner of the cell it stands on.

#include "core/demo/demopicturesiso.h"
#include "core/demo/demopicturesparts.h"

#include <algorithm>
#include <cmath>

namespace demopictures {
namespace {

using namespace demopalette;

// Scene pictures default to a margin of 5. The drawing below works on the stage's canvas, anchor
// and anchorY, and finish turns the stage into the picture bytes.
Stage stage(double a, double b, int top, int margin = 5)
{
    return isoStage(a, b, top, margin);
}

QByteArray wall(double a, double b, int height, Ramp ramp, bool crenels)
{
    // The top is height + 6 so that the 5 px crenels drawn at the wall top still fit on the
    // canvas.
    Stage s = stage(a, b, height + 6, 1);
    drawBox(s.canvas, s.anchor, a, b, height, {ramp, ramp, ramp, 10, 6, 12, 3});
    // Courses of stone drawn as darker joints.
    s.canvas.recolor([&](int x, int y) {
        // Rows are 5 px bands counted upward from anchorY. A pixel is a joint when it lies on a
        // band boundary, or where x plus 4 px per row is a multiple of 9, which staggers the
        // vertical joints from course to course. For example, y = anchorY - 10 gives row 2, and
        // since 10 % 5 == 0 that whole line is a joint.
        const int row = (s.anchorY - y) / 5;
        const bool joint = (s.anchorY - y) % 5 == 0 || (x + row * 4) % 9 == 0;
        // Joints are only darkened below a bound of height + 9 * (a + b) px above the anchor. For
        // wall(1, 0.35, 44, …) that is 56.15 px. Every other pixel gets -1.
        return joint && y > s.anchorY - height - 9 * (a + b) ? index(ramp, 3) : -1;
    });
    // Merlons start at t = 0.05 and repeat every 0.3 cell while t < a. Each sits at t + 0.15 on
    // the wall top, is 0.15 cell long, spans the full depth b and is 5 px high. For a = 1 that
    // gives four merlons, at 0.2, 0.5, 0.8 and 1.1.
    if (crenels)
        for (double t = 0.05; t < a; t += 0.3)
            drawBox(s.canvas, IsoAnchor{s.anchor.at(t + 0.15, 0, height).x(), s.anchor.at(t + 0.15, 0, height).y()},
                    0.15, b, 5, {ramp, ramp, ramp, 11, 7, 13, 4});
    return finish(s);
}

QByteArray fence(double a, double b)
{
    // A fence runs along a single axis: the caller passes 0 for the other side, and len takes
    // whichever side is nonzero.
    Stage s = stage(a, b, 24, 2);
    const double len = std::max(a, b);
    // Posts stand every 0.25 cell. The extra 0.01 keeps the far end post despite rounding, so a
    // fence of length 1 gets five posts, at 0, 0.25, 0.5, 0.75 and 1.
    for (double t = 0; t <= len + 0.01; t += 0.25) {
        // Only the nonzero axis advances. Each post is 3 px wide and 20 px tall, with every third
        // column lighter.
        const QPointF p = s.anchor.at(a > 0 ? t : 0, b > 0 ? t : 0);
        s.canvas.fillRect(int(p.x()) - 1, int(p.y()) - 20, 3, 20,
                          [](int x, int) { return index(Wood, x % 3 == 0 ? 9 : 5); });
    }
    // There are two rails, 7 and 15 px above the ground. Each is drawn as a light line with a
    // darker line one pixel below it.
    for (double rail : {7.0, 15.0}) {
        const QPointF p0 = s.anchor.at(0, 0, rail), p1 = s.anchor.at(a, b, rail);
        s.canvas.line(p0.x(), p0.y(), p1.x(), p1.y(), index(Wood, 8));
        s.canvas.line(p0.x(), p0.y() + 1, p1.x(), p1.y() + 1, index(Wood, 4));
    }
    return finish(s);
}

QByteArray house(double a, double b, int wallH, int roofH, const HouseStyle& style)
{
    // Eight pixels above wall plus roof leave room for the roof's ridge.
    Stage s = stage(a, b, wallH + roofH + 8, 6);
    drawHouse(s.canvas, s.anchor, a, b, wallH, roofH, style);
    return finish(s);
}

QByteArray pagoda()
{
    // A 2 x 2 stone plinth 6 px high carries four tiers. Tier i has walls 22 - 2i px high and a 10
    // px roof, and each tier's footprint is 0.8 of the one below.
    Stage s = stage(2, 2, 150, 6);
    double base = 0, size = 2;
    HouseStyle tier{Cloth, RoofBlue, Red, true, 1, 5};
    drawBox(s.canvas, s.anchor, 2, 2, 6, {Stone, Stone, Stone, 10, 6, 11, 2});
    for (int i = 0; i < 4; ++i) {
        // The inset centres each smaller tier on the 2 x 2 plinth. At i = 1, size is 1.6 and inset
        // is 0.2.
        const double inset = (2 - size) / 2;
        const QPointF p = s.anchor.at(inset, inset, base + 6);
        // Only the bottom tier gets a door, and each tier gets its own seed so the tiers do not
        // look identical.
        tier.door = i == 0;
        tier.seed = 40 + i;
        drawHouse(s.canvas, IsoAnchor{p.x(), p.y()}, size, size, 22 - i * 2, 10, tier);
        // base grows by 30, 28, 26 and 24, reaching 108. The gold spire is then placed at 116 px,
        // and its 16 px rise stays under the stage top of 150.
        base += 30 - i * 2;
        size *= 0.8;
    }
    const QPointF tip = s.anchor.at(1, 1, base + 8);
    s.canvas.fillRect(int(tip.x()) - 1, int(tip.y()) - 14, 2, 16, flat(index(Gold, 12)));
    return finish(s);
}

QByteArray well()
{
    Stage s = stage(1, 1, 44, 4);
    // The well's outer ring has a noisy stone shade. Canvas columns left of x = 18 get two extra
    // steps on the ramp. The rim and then the water are drawn inside it, each ellipse smaller and
    // 4 px higher.
    s.canvas.fillEllipse(s.anchor.x, s.anchor.y - 13, 15, 8, [](int x, int y) {
        return index(Stone, 5 + int(hashNoise(x, y, 3) * 4) + (x < 18 ? 2 : 0));
    });
    s.canvas.fillEllipse(s.anchor.x, s.anchor.y - 17, 12, 6, flat(index(Stone, 11)));
    s.canvas.fillEllipse(s.anchor.x, s.anchor.y - 17, 9, 4, flat(index(Water, 2)));
    // Two posts stand 11 px left and 10 px right of the anchor, running from 16 to 40 px above it.
    // The trapezoid roof spans 38 to 46 px above the anchor.
    for (int side : {-11, 10})
        s.canvas.fillRect(int(s.anchor.x) + side, int(s.anchor.y) - 40, 2, 24, flat(index(Wood, 6)));
    s.canvas.fillPolygon({{s.anchor.x - 16, s.anchor.y - 38}, {s.anchor.x + 15, s.anchor.y - 38},
                          {s.anchor.x + 9, s.anchor.y - 46}, {s.anchor.x - 10, s.anchor.y - 46}},
                         [](int x, int y) { return index(RoofRed, (x + y) % 4 == 0 ? 4 : 8); });
    return finish(s);
}

QByteArray lantern()
{
    Stage s = stage(1, 1, 36, 3);
    // y is 9 px above the anchor, the cell's middle as in tree(). The shared shader splits every
    // part into three vertical bands around x: index 11 left of x - 1, 8 up to x + 2, and 5
    // beyond.
    const double x = s.anchor.x, y = s.anchor.y - 9;
    Shader stone = [&](int px, int) { return index(Stone, px < x - 1 ? 11 : px < x + 2 ? 8 : 5); };
    s.canvas.fillRect(int(x) - 6, int(y) - 4, 12, 4, stone);
    s.canvas.fillRect(int(x) - 2, int(y) - 18, 4, 14, stone);
    s.canvas.fillRect(int(x) - 6, int(y) - 26, 12, 8, stone);
    // The gold light goes in after the housing so that it shows through it.
    s.canvas.fillRect(int(x) - 3, int(y) - 24, 6, 4, flat(index(Gold, 14)));
    s.canvas.fillPolygon({{x - 10, y - 26}, {x + 10, y - 26}, {x, y - 34}}, stone);
    return finish(s);
}

QByteArray jars()
{
    Stage s = stage(1, 1, 24, 3);
    const double x = s.anchor.x, y = s.anchor.y - 9;
    // Each tuple holds an offset from the cell middle and a radius. The centre is raised by r so
    // that each jar rests near y + dy.
    for (auto [dx, dy, radius] : {std::tuple{-7.0, -2.0, 7.0}, {6.0, 0.0, 6.0}, {-1.0, 4.0, 6.5}}) {
        const double r = radius;  // a plain copy the lambda can capture (clang 14)
        const double cx = x + dx, cy = y + dy - r;
        s.canvas.fillEllipse(cx, cy, r, r * 1.1, [=](int px, int py) {
            // The shade falls by 3 steps per radius to the right and by 2 steps per radius
            // downward, so each jar's upper left side comes out lightest.
            return shade(Earth, 7 - (px - cx) / r * 3 - (py - cy) / r * 2);
        });
        // A red lid 6 x 3 px sits on top of each jar's ellipse.
        s.canvas.fillRect(int(cx) - 3, int(cy - r * 1.1) - 2, 6, 3, flat(index(Red, 8)));
    }
    return finish(s);
}

QByteArray rock(int seed, double size)
{
    Stage s = stage(size, size, int(22 * size), 2);
    drawTerrain(s.canvas, s.anchor, size, size,
                [=](double a, double b) {
                    // da and db are offsets normalised to [-1, 1] from the footprint centre, and r
                    // is their squared length, so the height profile is a dome. Outside the
                    // inscribed circle the height is -1. The top reaches 20 * size px scaled by
                    // 0.7 to 1.0 of noise, which stays under the stage top of 22 * size.
                    const double da = (a - size / 2) / (size / 2), db = (b - size / 2) / (size / 2);
                    const double r = da * da + db * db;
                    return r > 1 ? -1 : (1 - r) * 20 * size * (0.7 + 0.3 * smoothNoise(a * 9, b * 9, 2, seed));
                },
                [=](double, double light, double a, double b) {
                    // The shade combines the light from drawTerrain with blocky noise sampled at
                    // 40 steps per cell.
                    return shade(Stone, 8 + light * 3 + hashNoise(int(a * 40), int(b * 40), seed) * 1.5);
                });
    return finish(s);
}

QByteArray tree(int kind, double height, int seed)
{
    // crown is 0.28 h for pines, 16 px for bamboo and 0.48 h otherwise. It only widens the margin,
    // which is max(10, crown - 16). tree(0, 116, …) gives a crown of 55 and a margin of 39.
    // tree(0, 84, …) gives 40 and 24.
    const int crown = kind == 2 ? int(height * 0.28) : kind == 3 ? 16 : int(height * 0.32 * 1.5);
    Stage s = stage(1, 1, int(height) + 8, std::max(10, crown - 16));
    const double x = s.anchor.x, y = s.anchor.y - 9;  // the trunk stands in the cell's middle
    // The shadow is shifted 2 px right and grows with height. It is drawn first, so the tree
    // covers it.
    drawShadow(s.canvas, x + 2, y, height * 0.16 + 6, height * 0.08 + 3);
    // Kind 0 is a Foliage broadleaf, 1 a Grass one with a slightly wider crown, 2 a pine and 3
    // bamboo. Kind 4 and every other value fall through to the Purple broadleaf.
    if (kind == 0)
        drawBroadleaf(s.canvas, x, y, height, height * 0.3, Foliage, seed);
    else if (kind == 1)
        drawBroadleaf(s.canvas, x, y, height, height * 0.32, Grass, seed);
    else if (kind == 2)
        drawPine(s.canvas, x, y, height, height * 0.55, seed);
    else if (kind == 3)
        drawBamboo(s.canvas, x, y, height, seed);
    else
        drawBroadleaf(s.canvas, x, y, height, height * 0.3, Purple, seed);
    return finish(s);
}

QByteArray bush(int seed, Ramp ramp)
{
    Stage s = stage(1, 1, 22, 2);
    const double x = s.anchor.x, y = s.anchor.y - 9;
    // Five blobs are spaced 4 px apart, from x - 8 to x + 8. Their lift (up to 5 px) and radius (6
    // to 9 px) come from hashNoise of the blob index and the seed, so each seed always gives the
    // same bush.
    for (int i = 0; i < 5; ++i) {
        const double bx = x - 8 + i * 4, by = y - 6 - hashNoise(i, 0, seed) * 5, r = 6 + hashNoise(i, 1, seed) * 3;
        s.canvas.fillEllipse(bx, by, r, r * 0.8, [=](int px, int py) {
            // The shade falls toward the right and the bottom of each blob, with per-pixel noise
            // of about ±1 step.
            return shade(ramp, 7 - (px - bx) / r * 2.5 - (py - by) / r * 3 + hashNoise(px, py, seed) * 2 - 1);
        });
    }
    return finish(s);
}

} // namespace

// Each left and right wall or fence pair swaps a and b, so the same piece runs along either ground
// axis. Every house has a fixed seed of its own.
PictureList sceneWallsAndBuildings()
{
    return {
        {QStringLiteral("城墙左"), wall(1, 0.35, 44, Stone, true)},
        {QStringLiteral("城墙右"), wall(0.35, 1, 44, Stone, true)},
        {QStringLiteral("土墙左"), wall(1, 0.25, 26, Earth, false)},
        {QStringLiteral("土墙右"), wall(0.25, 1, 26, Earth, false)},
        {QStringLiteral("篱笆左"), fence(1, 0)},
        {QStringLiteral("篱笆右"), fence(0, 1)},
        {QStringLiteral("民居"), house(2, 2, 24, 20, {Sand, RoofRed, Wood, true, 1, 51})},
        {QStringLiteral("大宅"), house(3, 2, 30, 24, {Cloth, RoofBlue, Red, true, 2, 52})},
        {QStringLiteral("客栈"), house(2, 3, 34, 22, {Wood, RoofRed, Wood, true, 2, 53})},
        {QStringLiteral("茅屋"), house(2, 2, 20, 18, {Earth, Sand, Wood, true, 1, 54})},
        {QStringLiteral("宝塔"), pagoda()},
        {QStringLiteral("水井"), well()},
        {QStringLiteral("石灯笼"), lantern()},
        {QStringLiteral("酒坛"), jars()},
        {QStringLiteral("石块"), rock(61, 1)},
        {QStringLiteral("巨石"), rock(62, 1.6)},
    };
}

// The first argument selects the kind branch in tree(); the seeds are all distinct.
PictureList sceneTrees()
{
    return {
        {QStringLiteral("槐树"), tree(0, 84, 71)},
        {QStringLiteral("大槐树"), tree(0, 116, 72)},
        {QStringLiteral("柳树"), tree(1, 72, 73)},
        {QStringLiteral("松树"), tree(2, 70, 74)},
        {QStringLiteral("古松"), tree(2, 120, 75)},
        {QStringLiteral("竹丛"), tree(3, 64, 76)},
        {QStringLiteral("紫藤"), tree(4, 60, 77)},
        {QStringLiteral("小树"), tree(1, 44, 78)},
        {QStringLiteral("灌木"), bush(79, Foliage)},
        {QStringLiteral("花丛"), bush(80, Purple)},
    };
}

} // namespace demopictures
