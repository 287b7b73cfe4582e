/*
 * Draws isometric scene parts (solid blocks, houses with gable roofs, heightfield terrain, ground
 * shadows and three kinds of tree) onto a Canvas, and sizes a canvas and anchor for a footprint.
 * Ground positions go through IsoAnchor::at, which turns cell offsets a and b and a lift in pixels
 * into canvas points. Walls are quads from the front corner to the left and right corners, and
 * facePoint and faceRect place details by fractions along and up a wall. Colours come from Shader
 * callables built from palette ramps plus seeded noise. Later fills cover earlier ones, so each
 * function paints back to front, and callers do the same with whole objects.
 */
#include "core/demo/demopicturesiso.h"

#include <algorithm>
#include <cmath>

namespace demopictures {

using namespace demopalette;

namespace {

// Point of a wall face: s along the bottom edge (0..1), t up the wall (0..1).
QPointF facePoint(QPointF from, QPointF to, double height, double s, double t)
{
    // Interpolates along the bottom edge, then lifts by height * t. With from (0,0), to (36,-18),
    // height 40, s 0.5 and t 0.25, this gives (18, -9 - 10) = (18, -19).
    return QPointF(from.x() + (to.x() - from.x()) * s, from.y() + (to.y() - from.y()) * s - height * t);
}

// Corners go bottom-left, bottom-right, top-right, top-left, so the polygon never crosses itself.
// s values outside 0..1 reach past the wall's ends, as the corner posts do at -0.03 and 1.03.
void faceRect(Canvas& c, QPointF from, QPointF to, double height, double s0, double s1, double t0, double t1,
              const Shader& color)
{
    c.fillPolygon({facePoint(from, to, height, s0, t0), facePoint(from, to, height, s1, t0),
                   facePoint(from, to, height, s1, t1), facePoint(from, to, height, s0, t1)},
                  color);
}

Shader textured(Ramp ramp, double base, int seed)
{
    return [=](int x, int y) { return shade(ramp, base + smoothNoise(x, y, 3, seed) * 1.6 - 0.8); };
}

} // namespace

void drawBox(Canvas& c, const IsoAnchor& o, double a, double b, double height, const BoxStyle& s)
{
    // Same corner layout as at(): with a = 2 and b = 1, left sits 36 px left and 18 px up of the
    // anchor, and right sits 18 px right and 9 px up.
    const QPointF front = o.at(0, 0), left = o.at(a, 0), right = o.at(0, b);
    const QPointF up(0, -height);
    // Each face uses its own seed (seed, seed + 1, seed + 2), so the noise patterns of
    // neighbouring faces do not line up.
    c.fillPolygon({front, left, left + up, front + up}, textured(s.left, s.leftShade, s.seed));
    c.fillPolygon({front, right, right + up, front + up}, textured(s.right, s.rightShade, s.seed + 1));
    // The top is drawn last, so it covers the upper edges of both walls. Its front corner
    // coincides with front + up.
    c.fillPolygon({o.at(0, 0, height), o.at(a, 0, height), o.at(a, b, height), o.at(0, b, height)},
                  textured(s.top, s.topShade, s.seed + 2));
}

void drawHouse(Canvas& c, const IsoAnchor& o, double a, double b, double wallHeight, double roofHeight,
               const HouseStyle& s)
{
    const QPointF front = o.at(0, 0), left = o.at(a, 0), right = o.at(0, b);
    // Walls: plaster with timber posts at the corners and along the top.
    c.fillPolygon({front, left, left - QPointF(0, wallHeight), front - QPointF(0, wallHeight)},
                  textured(s.wall, 11, s.seed));
    // The right wall's base shade is 7 against the left's 11, so the left wall reads as the lit
    // one.
    c.fillPolygon({front, right, right - QPointF(0, wallHeight), front - QPointF(0, wallHeight)},
                  textured(s.wall, 7, s.seed + 1));
    // A stone plinth covers the lowest 12% of each wall.
    faceRect(c, front, left, wallHeight, 0, 1, 0, 0.12, flat(index(Stone, 6)));
    faceRect(c, front, right, wallHeight, 0, 1, 0, 0.12, flat(index(Stone, 4)));
    // The posts sit at both ends and the middle, each 6% of the wall wide and centred on its
    // position.
    for (double post : {0.0, 0.5, 1.0}) {
        faceRect(c, front, left, wallHeight, post - 0.03, post + 0.03, 0, 1, flat(index(s.trim, 5)));
        faceRect(c, front, right, wallHeight, post - 0.03, post + 0.03, 0, 1, flat(index(s.trim, 3)));
    }
    // The top beam spans from 88% of the wall height to the eaves.
    faceRect(c, front, left, wallHeight, 0, 1, 0.88, 1, flat(index(s.trim, 6)));
    faceRect(c, front, right, wallHeight, 0, 1, 0.88, 1, flat(index(s.trim, 4)));
    // The door frame is drawn first, and the red leaf is inset by 0.03 along and 0.02 to 0.06 up
    // inside it, leaving the frame showing.
    if (s.door) {
        faceRect(c, front, right, wallHeight, 0.32, 0.5, 0.08, 0.7, flat(index(s.trim, 2)));
        faceRect(c, front, right, wallHeight, 0.35, 0.47, 0.1, 0.64, flat(index(Red, 5)));
    }
    for (int w = 0; w < s.windows; ++w) {
        // Window centres are spaced evenly: with 2 windows they fall at 0.25 and 0.75. Each frame
        // is 0.28 wide, so from 4 windows on (spacing 0.25) neighbouring frames overlap. A count
        // of zero or less draws none.
        const double at = (w + 0.5) / s.windows;
        faceRect(c, front, left, wallHeight, at - 0.14, at + 0.14, 0.38, 0.72, flat(index(s.trim, 3)));
        // (x + y) % 3 marks every third diagonal, which gives the lattice bars.
        faceRect(c, front, left, wallHeight, at - 0.1, at + 0.1, 0.42, 0.68, [](int x, int y) {
            return (x + y) % 3 == 0 ? index(Wood, 5) : index(Sand, 13);  // paper lattice
        });
    }

    // Roof: ridge along the longer side, eaves reaching past the walls.
    const double e = 0.22;
    // When a equals b, the ridge runs along a.
    const bool alongA = a >= b;
    // The eave corners are the footprint's corners pushed outward by e cells on both axes, at wall
    // height.
    const QPointF p0 = o.at(-e, -e, wallHeight), pa = o.at(a + e, -e, wallHeight);
    const QPointF pb = o.at(-e, b + e, wallHeight), pab = o.at(a + e, b + e, wallHeight);
    const QPointF rise(0, -roofHeight);
    // The ridge ends are the midpoints of the two eave edges across the ridge, raised by
    // roofHeight.
    const QPointF ridge0 = (alongA ? (p0 + pb) / 2 : (p0 + pa) / 2) + rise;
    const QPointF ridge1 = (alongA ? (pa + pab) / 2 : (pb + pab) / 2) + rise;
    // floor(stripe / 2.5) alternates between even and odd every 2.5 units of stripe, so grooves
    // (-1.5) and tile faces (+0.5) form bands about 5 units apart.
    auto tiles = [&](double base, int seed) -> Shader {
        return [=](int x, int y) {
            const double stripe = alongA ? x * 0.5 + y : x * 0.5 - y;  // tile rows run down the slope
            const bool groove = int(std::floor(stripe / 2.5)) % 2 == 0;
            return shade(s.roof, base + (groove ? -1.5 : 0.5) + smoothNoise(x, y, 4, seed) - 0.5);
        };
    };
    // Back slope first, then the visible gable and front slope over it.
    c.fillPolygon(alongA ? std::vector<QPointF>{pb, pab, ridge1, ridge0} : std::vector<QPointF>{pa, pab, ridge1, ridge0},
                  tiles(6, s.seed + 2));
    // The gable is the triangle at the front end of the ridge, textured like the walls.
    c.fillPolygon(alongA ? std::vector<QPointF>{p0, pb, ridge0} : std::vector<QPointF>{p0, pa, ridge0},
                  textured(s.wall, alongA ? 8 : 11, s.seed + 3));
    // The front slope is drawn after the gable and has a lighter base than the back slope's 6.
    c.fillPolygon(alongA ? std::vector<QPointF>{p0, pa, ridge1, ridge0} : std::vector<QPointF>{p0, pb, ridge1, ridge0},
                  tiles(alongA ? 10 : 8, s.seed + 4));
    // Ridge beam with upturned ends, and a dark eave line.
    const int dark = index(s.roof, 2);
    c.line(ridge0.x(), ridge0.y(), ridge1.x(), ridge1.y(), dark);
    // A second line one pixel higher makes the ridge two pixels thick.
    c.line(ridge0.x(), ridge0.y() - 1, ridge1.x(), ridge1.y() - 1, dark);
    // Each end turns 3 px outward and 4 px up. The sign flips with alongA so the tip points away
    // from the other end: with alongA, ridge0 lies further right than ridge1.
    c.line(ridge0.x(), ridge0.y(), ridge0.x() + (alongA ? 3 : -3), ridge0.y() - 4, dark);
    c.line(ridge1.x(), ridge1.y(), ridge1.x() + (alongA ? -3 : 3), ridge1.y() - 4, dark);
    // The eave line runs along the lower edge of the front slope.
    c.line(p0.x(), p0.y(), (alongA ? pa : pb).x(), (alongA ? pa : pb).y(), dark);
}

void drawTerrain(Canvas& c, const IsoAnchor& o, double a, double b, const std::function<double(double, double)>& height,
                 const std::function<int(double, double, double, double)>& color)
{
    // Samples every half pixel, from the back corner (largest a + b) forward;
    // each paints a short column, so nearer ground hides what lies behind.
    const double step = 1.0 / 40;
    // The sample counts truncate a / step and b / step.
    const int na = int(a / step), nb = int(b / step);
    // In at(), screen y falls as a + b grows, so a larger sum lies further back and is painted
    // first.
    for (int sum = na + nb; sum >= 0; --sum)
        for (int i = std::max(0, sum - nb); i <= std::min(na, sum); ++i) {
            const double ga = i * step, gb = (sum - i) * step;
            const double h = height(ga, gb);
            // Negative heights are skipped, so the height callback can leave gaps in the ground.
            if (h < 0)
                continue;
            // Light comes from the left: slopes falling towards the screen's
            // left (towards +a and -b) are lit, slopes facing right are shaded.
            const double fall = (height(ga, gb + step) - height(ga, gb - step)) - (height(ga + step, gb) - height(ga - step, gb));
            // Dividing by 2 * step gives the slope per cell, and dividing further by 20 scales it:
            // a height difference of 1 px across the two neighbours gives 1 / (0.05 * 20) = 1.0.
            const double light = std::clamp(fall / (2 * step * 20), -1.5, 1.5);
            const int col = color(h, light, ga, gb);
            const QPointF p = o.at(ga, gb, h);
            // Each sample paints a 3-pixel column downward. Samples are only about half a pixel
            // apart, so the columns close the gaps on steep ground, and later, nearer samples
            // overwrite their lower pixels.
            for (int k = 0; k < 3; ++k)
                c.set(int(std::floor(p.x())), int(std::floor(p.y())) + k, col);
        }
}

void drawShadow(Canvas& c, double cx, double cy, double rx, double ry)
{
    // The parity of x + y selects a checkerboard: half the pixels get the darkest foliage shade,
    // and the rest get -1.
    c.fillEllipse(cx, cy, rx, ry, [](int x, int y) { return (x + y) % 2 == 0 ? index(Foliage, 0) : -1; });
}

void drawBroadleaf(Canvas& c, double baseX, double baseY, double height, double r, Ramp leaves, int seed)
{
    // Trunk with a lit left side.
    const double trunkTop = baseY - height * 0.45;
    // The trunk narrows from 6 px at the base to 3 px at trunkTop, 45% of the height up. The
    // shader bands by x: shade 7 left of baseX - 0.5, 5 up to baseX + 1, then 3.
    c.fillPolygon({{baseX - 3, baseY}, {baseX + 3, baseY}, {baseX + 1.5, trunkTop}, {baseX - 1.5, trunkTop}},
                  [&](int x, int) { return index(Wood, x < baseX - 0.5 ? 7 : x < baseX + 1 ? 5 : 3); });
    // Crown: blobs around the crown centre, each shaded from the upper left.
    const double cx = baseX, cy = baseY - height + r;
    const int blobs = 9;
    for (int i = 0; i < blobs; ++i) {
        // The hashed value is scaled by 6.283, roughly 2π, to give an angle in radians.
        const double angle = hashNoise(i, 0, seed) * 6.283;
        // Blob 0 sits at the centre. The others lie between 0.45 r and 0.45 r plus a hashed share
        // of 0.35 r away from it.
        const double dist = (i == 0 ? 0 : 0.45 + hashNoise(i, 1, seed) * 0.35) * r;
        // The vertical offset is squashed by 0.8, so the cluster is wider than it is tall.
        const double bx = cx + std::cos(angle) * dist, by = cy + std::sin(angle) * dist * 0.8;
        const double br = r * (0.45 + hashNoise(i, 2, seed) * 0.2);
        c.fillEllipse(bx, by, br, br * 0.9, [=](int x, int y) {
            const double lx = (x - bx) / br, ly = (y - by) / br;
            // Brightness rises toward each blob's upper left and toward the top of the crown. At
            // lx = ly = -0.5, the blob terms give 0.25 + 0.35 = 0.6.
            const double lit = -lx * 0.5 - ly * 0.7 + (cy - y) / r * 0.4;
            const double n = hashNoise(x, y, seed + 7) * 2.2 - 1.1;
            return shade(leaves, 7.5 + lit * 4.5 + n);
        });
    }
}

void drawPine(Canvas& c, double baseX, double baseY, double height, double width, int seed)
{
    // The trunk is 4 px wide and runs from a quarter of the height above the base down to baseY,
    // one extra row included.
    c.fillRect(int(baseX - 2), int(baseY - height * 0.25), 4, int(height * 0.25) + 1,
               [&](int x, int) { return index(Wood, x < baseX ? 6 : 3); });
    const int layers = 4;
    for (int i = 0; i < layers; ++i) {
        // For layer i = 0 the bottom is 0.15 h and the top 0.5875 h. For i = 3 the bottom is 0.3 h
        // and the top reaches h, the apex. The half-width shrinks from width / 2 to 0.5875 of
        // that. Upper layers are drawn later and overlap the lower ones.
        const double t = double(i) / layers;
        const double bottom = baseY - height * (0.15 + 0.2 * t);
        const double top = baseY - height * (0.45 + 0.55 * (i + 1) / layers);
        const double half = width / 2 * (1 - t * 0.55);
        c.fillPolygon({{baseX - half, bottom}, {baseX + half, bottom}, {baseX, top}}, [=](int x, int y) {
            const double side = (x - baseX) / half;
            const double n = hashNoise(x, y, seed + i) * 2 - 1;
            const bool needle = hashNoise(x / 2, y, seed) > 0.75;
            // The left side is brighter (side near -1 adds 3). Hashed needle pixels add 2, and the
            // bottom 2 rows of each layer are darkened to separate the tiers.
            return shade(Foliage, 7 - side * 3 + n + (needle ? 2 : 0) - (y > bottom - 2 ? 2 : 0));
        });
    }
}

void drawBamboo(Canvas& c, double baseX, double baseY, double height, int seed)
{
    for (int s = 0; s < 5; ++s) {
        // Five stems are spaced 4 px apart starting 8 px left of baseX, each shifted by hashed
        // jitter.
        const double x = baseX - 8 + s * 4 + hashNoise(s, 0, seed) * 2;
        const double h = height * (0.7 + hashNoise(s, 1, seed) * 0.3);
        // lean is the top's horizontal offset, and px interpolates it linearly up the stem.
        const double lean = (hashNoise(s, 2, seed) - 0.5) * 8;
        for (int y = 0; y < int(h); ++y) {
            const double px = x + lean * y / h;
            // A node marks every 9th row, the ground row included.
            const bool node = y % 9 == 0;
            c.set(int(px), int(baseY - y), index(Grass, node ? 4 : 10));
            c.set(int(px) + 1, int(baseY - y), index(Grass, node ? 3 : 7));
            // The fans start above 40% of the stem height and appear every 6 rows. Their side
            // alternates between fans and between stems.
            if (y > h * 0.4 && y % 6 == 3) {  // leaves in small fans
                const int dir = (y / 6 + s) % 2 ? 1 : -1;
                // Each fan is 5 px long, drops one row every 3 px and darkens toward its tip.
                for (int k = 1; k < 6; ++k)
                    c.set(int(px) + dir * k, int(baseY - y) + k / 3, index(Foliage, 9 - k / 2));
            }
        }
    }
}

Stage isoStage(double a, double b, int top, int margin)
{
    // at() spans 18(a + b) px horizontally. With a = 2, b = 1 and margin 4, the width is 54 + 8 =
    // 62.
    const int w = int(std::ceil(18 * (a + b))) + 2 * margin;
    // The footprint is 9(a + b) px tall, and top, margin and 2 spare rows are added.
    const int h = int(std::ceil(9 * (a + b))) + top + margin + 2;
    // The front corner lies 18 a px right of the footprint's left tip: with a = 2 and margin 4, ax
    // = 40.
    const int ax = int(std::round(18 * a)) + margin;
    const int ay = h - 1 - margin;
    // The IsoAnchor's y is one below pixel row ay, while the integer ax, ay pair is what finish
    // passes to encode.
    return {Canvas(w, h), IsoAnchor{double(ax), double(ay + 1)}, ax, ay};
}

} // namespace demopictures
