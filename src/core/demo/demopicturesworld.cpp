// Main map pictures: mountains and hills from heightfields, forests, and
// towns built from the same houses as the scenes, smaller.

#include "core/demo/demopicturesiso.h"
#include "core/demo/demopicturesparts.h"

#include <algorithm>
#include <cmath>

namespace demopictures {
namespace {

using namespace demopalette;

// World pictures default to a margin of 4.
Stage stage(double a, double b, int top, int margin = 4)
{
    return isoStage(a, b, top, margin);
}

// A peak of `cells` x `cells` with ridges from noise; snow above `snowLine`.
QByteArray mountain(double cells, double peak, int seed, double snowLine)
{
    Stage s = stage(cells, cells, int(peak) + 12);
    const double half = cells / 2;
    auto height = [=](double a, double b) {
        // r is the true radial distance here, unlike the squared one in hill(), so the slopes fall
        // off nearly linearly toward the rim. The factor (1 - 0.3 r) steepens the lower slopes,
        // and max(0, …) keeps the noise from pushing the height below the ground.
        const double da = (a - half) / half, db = (b - half) / half;
        const double r = std::sqrt(da * da + db * db);
        if (r > 1)
            return -1.0;
        const double ridge = smoothNoise(a * 14, b * 14, 3, seed) * 0.35 + smoothNoise(a * 40, b * 40, 2, seed + 1) * 0.08;
        return std::max(0.0, (1 - r) * (1 - r * 0.3) * peak * (0.75 + ridge));
    };
    auto color = [=](double h, double light, double a, double b) {
        const double grain = hashNoise(int(a * 60), int(b * 60), seed) * 1.6;
        // The grain also jitters both thresholds, so the snow and grass borders are ragged. With a
        // snowLine of 1000, as for the 62 px peak, the mountain gets no snow band. With a peak of
        // 96, grass grows below about 17 px plus the jitter.
        if (h > snowLine + grain * 4)
            return shade(Grey, 12 + light * 1.5 + grain);
        if (h < peak * 0.18 + grain * 3)
            return shade(Grass, 7 + light * 2.5 + grain);
        return shade(Stone, 8 + light * 3 + grain);
    };
    drawTerrain(s.canvas, s.anchor, cells, cells, height, color);
    return finish(s);
}

QByteArray hill(double cells, int seed)
{
    // The stage top is cells * 14 + 8. The dome's top is cells * 12 at most, scaled by 0.8 to 1.0
    // of noise.
    Stage s = stage(cells, cells, int(cells * 14) + 8);
    const double half = cells / 2;
    drawTerrain(s.canvas, s.anchor, cells, cells,
                [=](double a, double b) {
                    const double da = (a - half) / half, db = (b - half) / half, r = da * da + db * db;
                    return r > 1 ? -1.0 : (1 - r) * cells * 12 * (0.8 + 0.2 * smoothNoise(a * 10, b * 10, 2, seed));
                },
                [=](double, double light, double a, double b) {
                    return shade(Grass, 7 + light * 3 + hashNoise(int(a * 50), int(b * 50), seed) * 1.5);
                });
    return finish(s);
}

QByteArray forest(double cells, int seed, bool pines)
{
    Stage s = stage(cells, cells, 40);
    // The tree count is five per square cell: 20 for two cells, 45 for three. Positions keep a 5 %
    // margin inside the footprint.
    const int n = int(cells * cells * 5);
    // Back to front so nearer trees overlap farther ones.
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < n; ++i)
        spots.emplace_back(hashNoise(i, 0, seed) * cells * 0.9 + 0.05, hashNoise(i, 1, seed) * cells * 0.9 + 0.05);
    // Depth is judged by a + b; the larger sum is drawn first.
    std::sort(spots.begin(), spots.end(), [](auto p, auto q) { return p.first + p.second > q.first + q.second; });
    int i = 0;
    for (auto [a, b] : spots) {
        const QPointF p = s.anchor.at(a, b);
        // i counts trees in sorted order, so each tree's height (20 to 32 px) and seed follow its
        // place in the drawing order.
        const double h = 20 + hashNoise(i, 2, seed) * 12;
        if (pines)
            drawPine(s.canvas, p.x(), p.y(), h, h * 0.6, seed + i);
        else
            drawBroadleaf(s.canvas, p.x(), p.y(), h, h * 0.36, Foliage, seed + i);
        ++i;
    }
    return finish(s);
}

QByteArray walledTown(double cells, int seed, Ramp roof)
{
    Stage s = stage(cells, cells, 60);
    // t is the wall thickness in cells. The two back walls are anchored at the far corners so that
    // they line the far edges.
    const double wallH = 12, t = 0.25;
    const BoxStyle stone{Stone, Stone, Stone, 10, 6, 12, seed};
    // Back walls, the houses inside, then the front walls with the gate.
    drawBox(s.canvas, IsoAnchor{s.anchor.at(t, cells - t).x(), s.anchor.at(t, cells - t).y()}, cells - t, t, wallH, stone);
    drawBox(s.canvas, IsoAnchor{s.anchor.at(cells - t, t).x(), s.anchor.at(cells - t, t).y()}, t, cells - 2 * t, wallH, stone);
    // Houses fill the grid points 1 to cells - 1 on each axis, from the far corner inward. With
    // cells = 4 that is 9 points. Any point where (i + j + seed) % 3 == 0 stays empty.
    const int rows = int(cells) - 1;
    for (int i = rows; i >= 1; --i)
        for (int j = rows; j >= 1; --j) {
            if ((i + j + seed) % 3 == 0)
                continue;
            // The 0.6 cell house is moved back by 0.2 so that it sits around the grid point. Roofs
            // alternate between the given ramp and RoofRed.
            const QPointF p = s.anchor.at(i - 0.2, j - 0.2);
            drawHouse(s.canvas, IsoAnchor{p.x(), p.y()}, 0.6, 0.6, 7, 6,
                      {Sand, (i + j) % 2 ? roof : RoofRed, Wood, false, 0, seed + i * 7 + j});
        }
    drawBox(s.canvas, s.anchor, cells, t, wallH, stone);
    drawBox(s.canvas, s.anchor, t, cells, wallH, stone);
    // Gate tower over the front-left wall.
    const QPointF g = s.anchor.at(cells / 2 + 0.3, 0);
    drawHouse(s.canvas, IsoAnchor{g.x(), g.y()}, 0.6, 0.4, wallH + 6, 7, {Stone, roof, Red, false, 0, seed + 99});
    s.canvas.fillRect(int(g.x()) - 7, int(g.y()) - 9, 4, 8, flat(index(Grey, 1)));
    return finish(s);
}

QByteArray village(int seed)
{
    Stage s = stage(2, 2, 30);
    // The three houses are drawn back first, then right, then left, each with its own seed.
    const QPointF back = s.anchor.at(1.1, 0.9), left = s.anchor.at(0.9, 0.1), right = s.anchor.at(0.1, 1.0);
    drawHouse(s.canvas, IsoAnchor{back.x(), back.y()}, 0.8, 0.7, 8, 7, {Earth, Sand, Wood, true, 0, seed});
    drawHouse(s.canvas, IsoAnchor{right.x(), right.y()}, 0.7, 0.8, 8, 6, {Sand, RoofRed, Wood, true, 0, seed + 1});
    drawHouse(s.canvas, IsoAnchor{left.x(), left.y()}, 0.7, 0.7, 7, 6, {Earth, Sand, Wood, true, 0, seed + 2});
    return finish(s);
}

QByteArray temple(int seed)
{
    Stage s = stage(2, 2, 70);
    drawBox(s.canvas, s.anchor, 2, 2, 5, {Stone, Stone, Stone, 11, 7, 12, seed});
    // The hall stands on the 5 px plinth.
    const QPointF hall = s.anchor.at(0.3, 0.3, 5);
    drawHouse(s.canvas, IsoAnchor{hall.x(), hall.y()}, 1.4, 1.2, 12, 10, {Red, Gold, Red, true, 1, seed + 1});
    // The four tower tiers share one anchor point and are stacked by lifting each tier 11 px in
    // screen y. Each tier is 0.85 the size of the one below.
    const QPointF tower = s.anchor.at(1.55, 1.55, 5);
    double base = 0, size = 0.4;
    for (int i = 0; i < 4; ++i, size *= 0.85) {
        drawHouse(s.canvas, IsoAnchor{tower.x(), tower.y() - base}, size, size, 8, 5,
                  {Cloth, RoofBlue, Red, false, 0, seed + 2 + i});
        base += 11;
    }
    return finish(s);
}

} // namespace

// The argument after the size is the seed. For mountains, the second argument is the peak height
// and the last is the snow line.
PictureList worldScenery()
{
    return {
        {QStringLiteral("小山"), hill(2, 81)},
        {QStringLiteral("丘陵"), hill(3, 82)},
        {QStringLiteral("山峰"), mountain(3, 62, 83, 1000)},
        {QStringLiteral("高山"), mountain(4, 96, 84, 70)},
        {QStringLiteral("雪山"), mountain(5, 130, 85, 80)},
        {QStringLiteral("松林"), forest(2, 86, true)},
        {QStringLiteral("树林"), forest(2, 87, false)},
        {QStringLiteral("大片树林"), forest(3, 88, false)},
        {QStringLiteral("城池"), walledTown(4, 89, RoofBlue)},
        {QStringLiteral("小镇"), walledTown(3, 90, RoofRed)},
        {QStringLiteral("村落"), village(91)},
        {QStringLiteral("寺庙"), temple(92)},
    };
}

} // namespace demopictures
