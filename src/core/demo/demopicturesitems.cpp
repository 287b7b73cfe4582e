// Item icons: 40 x 40 pictures of weapons, medicines, books and treasures,
// each lit from the upper left and outlined dark like the game's icons.

#include "core/demo/demopicturescanvas.h"
#include "core/demo/demopicturesparts.h"

#include <cmath>

namespace demopictures {
namespace {

using namespace demopalette;

// Every icon canvas is 40 x 40 and is encoded with anchor (0, 0).
constexpr int kSize = 40;

// lit is 1 minus the distance, in radii, from a highlight point offset (-0.4 r, -0.45 r) from the
// centre, measured at pixel centres. A pixel at the centre gets lit ≈ 1 - 0.602 = 0.398, so its
// shade is base + 2.8.
Shader sphere(double cx, double cy, double r, Ramp ramp, double base)
{
    return [=](int x, int y) {
        const double lx = (x + 0.5 - cx) / r, ly = (y + 0.5 - cy) / r;
        const double lit = 1 - std::hypot(lx + 0.4, ly + 0.45);
        return shade(ramp, base + lit * 7);
    };
}

// This draws a triangle with its base of width `width` at (x0, y0) and its tip at (x1, y1). (nx,
// ny) is the perpendicular half-width vector, and the sign of a pixel's projection on it picks a
// shade of 14 or 10 for each half.
void blade(Canvas& c, double x0, double y0, double x1, double y1, double width, Ramp ramp)
{
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    c.fillPolygon({{x0 + nx, y0 + ny}, {x1, y1}, {x0 - nx, y0 - ny}}, [=](int x, int y) {
        const double side = ((x - x0) * nx + (y - y0) * ny) / (width * width / 4);
        return shade(ramp, side > 0 ? 14 : 10);
    });
}

// The outline is drawn after all fills, so it must come last in each icon.
QByteArray finish(Canvas& c)
{
    c.outline(index(Grey, 1));
    return c.encode(0, 0);
}

QByteArray sword()
{
    Canvas c(kSize, kSize);
    // The blade splits along x + y = 41: the upper left is shade 14, the lower right 10.
    c.fillPolygon({{7, 35}, {10, 38}, {35, 9}, {33, 5}, {30, 6}}, [](int x, int y) {
        return index(Grey, x + y < 41 ? 14 : 10);
    });
    // The guard and then the grip are drawn after the blade, so they cover its lower end.
    c.fillPolygon({{4, 28}, {6, 26}, {15, 35}, {13, 37}}, flat(index(Gold, 10)));
    c.fillPolygon({{2, 38}, {6, 34}, {8, 36}, {4, 40}}, flat(index(Wood, 5)));
    return finish(c);
}

QByteArray broadsword()
{
    Canvas c(kSize, kSize);
    // The broadsword blade splits where 2x + y = 60.
    c.fillPolygon({{9, 30}, {32, 4}, {37, 6}, {36, 14}, {14, 35}}, [](int x, int y) {
        return index(Stone, x * 2 + y < 60 ? 13 : 9);
    });
    c.fillRect(5, 30, 8, 4, flat(index(Gold, 9)));
    c.fillPolygon({{2, 37}, {7, 32}, {9, 34}, {4, 39}}, flat(index(Red, 6)));
    return finish(c);
}

QByteArray spear()
{
    Canvas c(kSize, kSize);
    // The shaft comes first, then the blade over its end, then the red tassel at the joint.
    c.fillPolygon({{3, 38}, {1, 36}, {29, 9}, {31, 11}}, flat(index(Wood, 7)));
    blade(c, 27, 13, 38, 2, 7, Grey);
    c.fillEllipse(26, 14, 3, 3, flat(index(Red, 10)));
    return finish(c);
}

QByteArray bottle(Ramp ramp)
{
    Canvas c(kSize, kSize);
    // Body, neck, stopper, label and red mark are drawn in this order, so each part covers the one
    // before it.
    c.fillEllipse(20, 26, 12, 11, sphere(20, 26, 12, ramp, 6));
    c.fillRect(16, 8, 8, 9, [](int x, int) { return index(Cloth, x < 19 ? 13 : 9); });
    c.fillRect(15, 5, 10, 4, flat(index(Red, 8)));
    c.fillRect(13, 22, 14, 8, flat(index(Sand, 14)));
    c.fillRect(17, 24, 6, 4, flat(index(Red, 6)));
    return finish(c);
}

QByteArray pills()
{
    Canvas c(kSize, kSize);
    // Each pill is shaded as a sphere around its own centre and radius.
    for (auto [x, y, r] : {std::tuple{14.0, 24.0, 8.0}, {26.0, 26.0, 7.0}, {20.0, 14.0, 7.0}})
        c.fillEllipse(x, y, r, r, sphere(x, y, r, Gold, 6));
    return finish(c);
}

QByteArray book(Ramp cover)
{
    Canvas c(kSize, kSize);
    // The shade falls with x + y: at (36, 26) it is 8 - 62 / 30 ≈ 5.93.
    c.fillPolygon({{6, 12}, {26, 4}, {36, 26}, {16, 36}}, [=](int x, int y) { return shade(cover, 8 - (x + y) / 30.0); });
    c.fillPolygon({{16, 36}, {36, 26}, {36, 29}, {16, 39}}, flat(index(Sand, 14)));
    c.fillPolygon({{12, 14}, {24, 9}, {27, 15}, {15, 20}}, flat(index(Sand, 13)));
    // Two dark lines on the label stand for writing.
    c.line(14, 15, 24, 11, index(Grey, 2));
    c.line(15, 17, 25, 13, index(Grey, 2));
    return finish(c);
}

QByteArray silver()
{
    Canvas c(kSize, kSize);
    // The sphere centre sits 3 px above the ellipse centre, which moves the highlight toward the
    // top of the ingot.
    c.fillEllipse(20, 27, 16, 8, sphere(20, 24, 14, Grey, 8));
    c.fillEllipse(20, 20, 8, 7, sphere(20, 18, 8, Grey, 8));
    c.fillEllipse(7, 20, 5, 5, sphere(7, 19, 5, Grey, 9));
    c.fillEllipse(33, 20, 5, 5, sphere(33, 19, 5, Grey, 9));
    return finish(c);
}

QByteArray ginseng()
{
    Canvas c(kSize, kSize);
    c.fillEllipse(20, 22, 6, 10, sphere(20, 20, 8, Skin, 6));
    // Four roots run from y = 30 down to y = 38.
    for (auto [x0, x1] : {std::pair{17.0, 9.0}, {23.0, 31.0}, {19.0, 15.0}, {21.0, 26.0}})
        c.line(x0, 30, x1, 38, index(Skin, 8));
    for (int i = 0; i < 3; ++i)
        c.fillEllipse(14 + i * 6, 8 + (i % 2) * 2, 4, 6, sphere(14 + i * 6, 8, 5, Grass, 5));
    return finish(c);
}

QByteArray jade()
{
    Canvas c(kSize, kSize);
    c.fillEllipse(20, 22, 13, 13, sphere(20, 22, 13, Cyan, 5));
    // Pixels whose centres lie within 5 px of the disc centre are cleared, punching the hole. This
    // happens before finish draws the outline.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (std::hypot(x + 0.5 - 20, y + 0.5 - 22) < 5)
                c.clear(x, y);
    // A red cord rises from the disc.
    c.line(20, 2, 20, 9, index(Red, 9));
    return finish(c);
}

QByteArray armor()
{
    Canvas c(kSize, kSize);
    // Plates alternate in a checker 6 px wide and 4 px tall, lighter left of x = 20.
    c.fillPolygon({{8, 8}, {32, 8}, {36, 16}, {31, 18}, {31, 36}, {9, 36}, {9, 18}, {4, 16}}, [](int x, int y) {
        return (y / 4 + x / 6) % 2 ? index(Stone, x < 20 ? 12 : 9) : index(Stone, x < 20 ? 10 : 7);
    });
    c.fillRect(9, 24, 22, 3, flat(index(Gold, 10)));
    return finish(c);
}

QByteArray gourd()
{
    Canvas c(kSize, kSize);
    c.fillEllipse(20, 28, 11, 10, sphere(20, 28, 11, Gold, 5));
    c.fillEllipse(20, 13, 7, 7, sphere(20, 13, 7, Gold, 5));
    // The waist band is drawn after both bulbs, covering their join.
    c.fillRect(14, 19, 12, 3, flat(index(Red, 7)));
    c.fillRect(18, 2, 4, 5, flat(index(Wood, 5)));
    return finish(c);
}

QByteArray darts()
{
    Canvas c(kSize, kSize);
    // The three darts sit 9 px apart. Each blade rises 8 px from tail to tip, and its red flight
    // is drawn at the tail.
    for (int i = 0; i < 3; ++i) {
        const double y = 10 + i * 9;
        blade(c, 8, y + 6, 34, y - 2, 5, Grey);
        c.fillRect(4, int(y) + 5, 5, 3, flat(index(Red, 9)));
    }
    return finish(c);
}

QByteArray scroll()
{
    Canvas c(kSize, kSize);
    // Every sixth row of the paper is darker.
    c.fillRect(8, 6, 24, 28, [](int, int y) { return index(Sand, y % 6 == 0 ? 11 : 14); });
    c.fillRect(5, 3, 30, 4, flat(index(Wood, 6)));
    c.fillRect(5, 33, 30, 4, flat(index(Wood, 6)));
    // The vertical lines fall at x = 12, 17, 22 and 27.
    for (int x = 12; x < 29; x += 5)
        c.line(x, 10, x, 30, index(Grey, 3));
    return finish(c);
}

} // namespace

// The order of this list is the picture order of the group. Each icon is drawn anew on every call.
PictureList itemIcons()
{
    return {
        {QStringLiteral("青锋剑"), sword()},   {QStringLiteral("鬼头刀"), broadsword()},
        {QStringLiteral("红缨枪"), spear()},   {QStringLiteral("金创药"), bottle(Red)},
        {QStringLiteral("解毒散"), bottle(Grass)}, {QStringLiteral("九转丹"), pills()},
        {QStringLiteral("拳经"), book(RoofBlue)}, {QStringLiteral("剑谱"), book(RoofRed)},
        {QStringLiteral("银两"), silver()},    {QStringLiteral("千年人参"), ginseng()},
        {QStringLiteral("玉佩"), jade()},      {QStringLiteral("软猬甲"), armor()},
        {QStringLiteral("酒葫芦"), gourd()},   {QStringLiteral("飞镖"), darts()},
        {QStringLiteral("藏宝图"), scroll()},
    };
}

} // namespace demopictures
