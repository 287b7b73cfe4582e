/*
 * Paints the demo's map tiles with QPainter into transparent ARGB32 images, taking every colour
 * from a demopalette ramp step. ground() builds the 36 x 18 diamond that flowers, paving, water
 * and bridge then decorate, while wall, house, well and the trees draw pieces taller than one
 * cell. Animated pieces return one image per frame, and tile() pairs the frames with a name and an
 * anchor point. Random detail comes from QRandomGenerator with fixed seeds, so the same tiles come
 * out on every run.
 */
#include "core/demo/demoimztiles.h"
#include "core/demo/demopalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace {

using demopalette::Ramp;

// Looks up step s of the ramp through demopalette::index and rgb, then applies alpha separately,
// so the translucent foliage and flames keep the palette's RGB.
QColor shade(Ramp ramp, int s, int alpha = 255)
{
    QColor c = QColor::fromRgb(demopalette::rgb(demopalette::index(ramp, s)));
    c.setAlpha(alpha);
    return c;
}

// Starts transparent so everything outside the drawn shapes stays see-through when the tile is
// laid over its neighbours.
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Corners go top, right, bottom, left; with the defaults they are (18,0), (36,9), (18,18) and
// (0,9), which exactly fill a 36 x 18 image.
QPolygonF diamond(double cx = 18, double top = 0)
{
    return QPolygonF({QPointF(cx, top), QPointF(cx + 18, top + 9), QPointF(cx, top + 18), QPointF(cx - 18, top + 9)});
}

// A ground diamond with speckles of a darker and a lighter shade.
QImage ground(Ramp ramp, int base, quint32 seed, int speckles = 40)
{
    QImage img = blank(36, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(ramp, base));
    p.drawPolygon(diamond());
    // Seeded, so one seed always gives the same speckles.
    QRandomGenerator rng(seed);
    // Clipped so speckles near the box edges do not spill into the transparent corners outside the
    // diamond.
    p.setClipRegion(QRegion(diamond().toPolygon()));
    for (int i = 0; i < speckles; ++i) {
        // Even i darkens by two steps and odd i lightens by two, so speckles alternate; with
        // speckles = 0 the base stays plain.
        p.setBrush(shade(ramp, base + (i % 2 ? 2 : -2)));
        // bounded(36) and bounded(18) give 0..35 and 0..17, so centres can land anywhere in the
        // box and the clip trims them.
        p.drawEllipse(QPointF(rng.bounded(36), rng.bounded(18)), 1.0, 0.6);
    }
    return img;
}

QImage flowers(quint32 seed)
{
    QImage img = ground(Ramp::Grass, 8, seed);
    QPainter p(&img);
    // seed + 1 gives a different sequence from the speckles that ground(seed) drew.
    QRandomGenerator rng(seed + 1);
    for (int i = 0; i < 7; ++i) {
        p.setPen(i % 2 ? shade(Ramp::Gold, 13) : shade(Ramp::Red, 12));
        // Positions x 8..27 and y 5..12 keep the seven dots well inside the diamond; odd dots are
        // gold, even ones red.
        p.drawPoint(8 + rng.bounded(20), 5 + rng.bounded(8));
    }
    return img;
}

QImage paving()
{
    // Stone base with no speckles; the joint lines drawn next are clipped to the diamond like the
    // speckles.
    QImage img = ground(Ramp::Stone, 9, 7, 0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRegion(QRegion(diamond().toPolygon()));
    p.setPen(QPen(shade(Ramp::Stone, 5), 1));
    for (int k = -2; k <= 2; ++k) {
        p.drawLine(QPointF(18 + 9 * k - 18, 9 + 4.5 * k - 9), QPointF(18 + 9 * k + 18, 9 + 4.5 * k + 9));
        p.drawLine(QPointF(18 + 9 * k - 18, 9 - 4.5 * k + 9), QPointF(18 + 9 * k + 18, 9 - 4.5 * k - 9));
    }
    return img;
}

// Water with a wave highlight that moves across the tile frame by frame.
std::vector<QImage> water(int base, int frames)
{
    std::vector<QImage> out;
    for (int f = 0; f < frames; ++f) {
        // Each frame restarts from the same plain water diamond (seed 11, no speckles), so only
        // the wave lines differ between frames.
        QImage img = ground(Ramp::Water, base, 11, 0);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRegion(QRegion(diamond().toPolygon()));
        p.setPen(QPen(shade(Ramp::Water, base + 4), 1));
        for (int row = 0; row < 3; ++row) {
            QPainterPath wave;
            // Three wave lines at y = 4, 9 and 14, each a sine of 1 px amplitude sampled every 2
            // px.
            const double y = 4 + 5 * row;
            wave.moveTo(0, y);
            // The phase moves 9 px per frame and 7 px per row. At 0.35 rad per px the period is
            // about 18 px, so four frames shift by 0, 9, 18 and 27 px, and the next step (36 px,
            // 12.6 rad) is almost two full periods, letting frame 0 follow frame 3 with little
            // jump.
            for (int x = 0; x <= 36; x += 2)
                wave.lineTo(x, y + std::sin((x + 9 * f + 7 * row) * 0.35));
            p.drawPath(wave);
        }
        out.push_back(img);
    }
    return out;
}

QImage bridge()
{
    // Darker water (step 7) under the planks, with the planks clipped to the diamond.
    QImage img = ground(Ramp::Water, 7, 3, 0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRegion(QRegion(diamond().toPolygon()));
    for (int k = 0; k < 6; ++k) {
        // k % 2 * 2 is (k % 2) * 2, so planks alternate between shades 7 and 9.
        p.setPen(QPen(shade(Ramp::Wood, 7 + k % 2 * 2), 2.5));
        p.drawLine(QPointF(3 + 5 * k, 2 + 2.5 * k), QPointF(12 + 5 * k, -2.5 + 2.5 * k + 9));
    }
    return img;
}

// A wall segment standing on one diamond edge; `leftFace` picks the edge.
QImage wall(Ramp ramp, bool leftFace, int height)
{
    QImage img = blank(36, 18 + height);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The image is 18 + height tall and baseY = height + 9 moves the cell's side corners that far
    // down, so the diamond's bottom corner sits on the image's bottom edge and the face rises
    // height px above the cell; with height 40 the image is 58 px tall and the anchor (18, 57) is
    // its last row.
    const double baseY = height + 9;
    const QPolygonF face = leftFace
        ? QPolygonF({QPointF(0, baseY), QPointF(18, baseY + 9), QPointF(18, 9 + 9), QPointF(0, 9)})
        : QPolygonF({QPointF(18, baseY + 9), QPointF(36, baseY), QPointF(36, 9), QPointF(18, 18)});
    p.setPen(QPen(shade(ramp, 4), 1));
    // Left faces use step 9 and right faces step 7, so the two orientations differ in shade.
    p.setBrush(shade(ramp, leftFace ? 9 : 7));
    p.drawPolygon(face);
    p.setBrush(shade(ramp, 12));
    // A cap strip 4 px deep along the face's top edge, in shade 12.
    const QPolygonF topFace = leftFace
        ? QPolygonF({QPointF(0, 9), QPointF(18, 18), QPointF(22, 16), QPointF(4, 7)})
        : QPolygonF({QPointF(18, 18), QPointF(36, 9), QPointF(32, 7), QPointF(14, 16)});
    p.drawPolygon(topFace);
    p.setPen(QPen(shade(ramp, 5), 1));
    // Course lines every 8 px, parallel to the top edge; for height 40 rows 1..4 give dy = 17, 25,
    // 33 and 41, and the loop stops before reaching height.
    for (int row = 1; row * 8 < height; ++row) {
        const double dy = 9 + row * 8;
        p.drawLine(leftFace ? QLineF(0, dy, 18, dy + 9) : QLineF(18, dy + 9, 36, dy));
    }
    return img;
}

// A house on a 2 x 2 cell footprint: walls, a door, a window and a hip roof.
QImage house(Ramp roof, Ramp walls, int wallH)
{
    // Width 72 is two diamond widths and 36 the 2 x 2 footprint's height, plus wall and roof; with
    // wallH 34 the image is 100 tall, base is 81, the eaves 47 and the roof peak 17.
    const int w = 72, roofH = 30, h = 36 + wallH + roofH;
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double base = h - 19;  // row of the footprint's side corners; bottom corner on the last row
    const QPolygonF left({QPointF(0, base), QPointF(36, base + 18), QPointF(36, base + 18 - wallH), QPointF(0, base - wallH)});
    const QPolygonF right({QPointF(36, base + 18), QPointF(72, base), QPointF(72, base - wallH), QPointF(36, base + 18 - wallH)});
    p.setPen(QPen(shade(walls, 5), 1));
    p.setBrush(shade(walls, 12));
    p.drawPolygon(left);
    p.setBrush(shade(walls, 9));
    p.drawPolygon(right);
    // A door on the left face and, 12 px higher, a window on the right face.
    p.setBrush(shade(Ramp::Wood, 5));
    p.drawPolygon(QPolygonF({QPointF(12, base + 6), QPointF(22, base + 11), QPointF(22, base - 9), QPointF(12, base - 14)}));
    p.setBrush(shade(Ramp::Wood, 3));
    p.drawPolygon(QPolygonF({QPointF(48, base + 6 - 12), QPointF(58, base + 1 - 12), QPointF(58, base - 7 - 12), QPointF(48, base - 2 - 12)}));
    const double eave = base - wallH;
    p.setPen(QPen(shade(roof, 3), 1));
    p.setBrush(shade(roof, 8));
    // x = -2 and 74 push the eaves 2 px past the image on each side, where nothing is kept; the
    // third roof polygon caps the ridge.
    p.drawPolygon(QPolygonF({QPointF(-2, eave + 1), QPointF(36, eave + 20), QPointF(36, eave - roofH + 6), QPointF(20, eave - roofH)}));
    p.setBrush(shade(roof, 11));
    p.drawPolygon(QPolygonF({QPointF(36, eave + 20), QPointF(74, eave + 1), QPointF(52, eave - roofH), QPointF(36, eave - roofH + 6)}));
    p.setBrush(shade(roof, 6));
    p.drawPolygon(QPolygonF({QPointF(20, eave - roofH), QPointF(36, eave - roofH + 6), QPointF(52, eave - roofH), QPointF(36, eave - roofH - 5)}));
    return img;
}

QImage well()
{
    QImage img = blank(36, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(shade(Ramp::Stone, 4), 1));
    p.setBrush(shade(Ramp::Stone, 9));
    // A rectangle plus a lower ellipse form the stone drum, the water ellipse above them is the
    // opening, then come two posts and a crossbar.
    p.drawRect(QRectF(6, 22, 24, 12));
    p.drawEllipse(QRectF(6, 34 - 6, 24, 12));
    p.setBrush(shade(Ramp::Water, 4));
    p.drawEllipse(QRectF(6, 16, 24, 12));
    p.setPen(QPen(shade(Ramp::Wood, 5), 2));
    p.drawLine(QPointF(8, 22), QPointF(8, 4));
    p.drawLine(QPointF(28, 22), QPointF(28, 4));
    p.drawLine(QPointF(6, 5), QPointF(30, 5));
    return img;
}

QImage pine()
{
    QImage img = blank(40, 72);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(Ramp::Wood, 4));
    p.drawRect(QRectF(17, 52, 6, 18));
    // Four tiers drawn top to bottom, each lower and wider and drawn over the one above; the
    // half-width grows from 9 to 19.5, which still fits the 40 px image around x = 20.
    for (int k = 0; k < 4; ++k) {
        p.setBrush(shade(Ramp::Foliage, 5 + 2 * k));
        const double top = 4 + 11 * k, bottom = 30 + 8 * k, half = 9 + 3.5 * k;
        p.drawPolygon(QPolygonF({QPointF(20, top), QPointF(20 + half, bottom), QPointF(20 - half, bottom)}));
    }
    return img;
}

QImage willow()
{
    QImage img = blank(48, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(shade(Ramp::Wood, 5), 4));
    p.drawLine(QPointF(24, 62), QPointF(24, 26));
    p.setPen(Qt::NoPen);
    // Fixed seed 21 keeps the crown the same on every run; fourteen blobs in steps 7..12 at alpha
    // 230 let the overlaps blend.
    QRandomGenerator rng(21);
    for (int k = 0; k < 14; ++k) {
        p.setBrush(shade(Ramp::Foliage, 7 + int(rng.bounded(6)), 230));
        p.drawEllipse(QPointF(10 + rng.bounded(28), 10 + rng.bounded(26)), 9, 8);
    }
    return img;
}

QImage bush()
{
    QImage img = blank(30, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Five overlapping blobs stepping 3.5 px right, every other one 4 px higher, with the shade
    // step rising by one each time.
    for (int k = 0; k < 5; ++k) {
        p.setBrush(shade(Ramp::Foliage, 6 + k));
        p.drawEllipse(QPointF(8 + 3.5 * k, 14 - (k % 2) * 4), 7, 6);
    }
    return img;
}

std::vector<QImage> flames(int frames, bool campfire)
{
    std::vector<QImage> out;
    for (int f = 0; f < frames; ++f) {
        // Torch images are 52 tall with a pole and campfire images 30 tall with crossed logs, both
        // with their base 4 px above the bottom.
        QImage img = blank(24, campfire ? 30 : 52);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const double baseY = img.height() - 4;
        if (campfire) {
            p.setPen(QPen(shade(Ramp::Wood, 4), 3));
            p.drawLine(QPointF(4, baseY), QPointF(20, baseY - 4));
            p.drawLine(QPointF(4, baseY - 4), QPointF(20, baseY));
        } else {
            p.setPen(QPen(shade(Ramp::Wood, 5), 3));
            p.drawLine(QPointF(12, baseY + 2), QPointF(12, 18));
        }
        const double fy = campfire ? baseY - 4 : 18;
        // lean is -2, 0 and +2 px for frames 0, 1 and 2; odd frames also make the outer flame 2 px
        // and the inner one 1 px taller, and the inner tongue leans half as far the other way.
        const double lean = (f - 1) * 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(shade(Ramp::Red, 11, 220));
        p.drawPolygon(QPolygonF({QPointF(6, fy), QPointF(12 + lean, fy - 16 - 2 * (f % 2)), QPointF(18, fy)}));
        p.setBrush(shade(Ramp::Gold, 14, 230));
        p.drawPolygon(QPolygonF({QPointF(9, fy), QPointF(12 - lean / 2, fy - 9 - (f % 2)), QPointF(15, fy)}));
        out.push_back(img);
    }
    return out;
}

std::vector<QImage> flag(int frames)
{
    std::vector<QImage> out;
    for (int f = 0; f < frames; ++f) {
        QImage img = blank(40, 70);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(shade(Ramp::Wood, 6), 2));
        p.drawLine(QPointF(8, 68), QPointF(8, 4));
        // The cloth is closed between two copies of the same wave 18 px apart, top edge at y = 6
        // and bottom at 24; the emblem at x = 23 rides the same wave, so it stays on the cloth as
        // the phase moves 8 px per frame.
        QPainterPath cloth;
        cloth.moveTo(9, 6);
        for (int x = 9; x <= 38; ++x)
            cloth.lineTo(x, 6 + 2 * std::sin((x + 8 * f) * 0.3));
        for (int x = 38; x >= 9; --x)
            cloth.lineTo(x, 24 + 2 * std::sin((x + 8 * f) * 0.3));
        cloth.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(shade(Ramp::Red, 9));
        p.drawPath(cloth);
        p.setPen(shade(Ramp::Gold, 14));
        p.drawEllipse(QPointF(23, 15 + 2 * std::sin((23 + 8 * f) * 0.3)), 4, 4);
        out.push_back(img);
    }
    return out;
}

// frames must not be empty, since front() is read; a negative x or y picks the default anchor,
// half the first frame's width and its last row, e.g. (20, 71) for the 40 x 72 pine.
DemoImzTile tile(const char* name, std::vector<QImage> frames, int x = -1, int y = -1)
{
    DemoImzTile t;
    t.name = QString::fromUtf8(name);
    const QImage& first = frames.front();
    // Ground tiles anchor at the diamond's bottom corner; objects at their foot.
    t.x = x >= 0 ? x : first.width() / 2;
    t.y = y >= 0 ? y : first.height() - 1;
    t.frames = std::move(frames);
    return t;
}

} // namespace

std::vector<DemoImzTile> demoImzTiles()
{
    // Ground tiles pass (18, 17), the diamond's bottom corner; walls pass 18 + height - 1 for y
    // (57 for the 40 px stone wall, 39 for the 22 px fence). Buildings and trees take tile()'s
    // default, and both water tiles have four frames, with base steps 9 and 5.
    return {
        tile("草地", {ground(Ramp::Grass, 8, 1)}, 18, 17),
        tile("深草地", {ground(Ramp::Grass, 6, 2)}, 18, 17),
        tile("野花草地", {flowers(3)}, 18, 17),
        tile("泥地", {ground(Ramp::Earth, 8, 4)}, 18, 17),
        tile("石板路", {paving()}, 18, 17),
        tile("沙地", {ground(Ramp::Sand, 10, 5)}, 18, 17),
        tile("浅水", water(9, 4), 18, 17),
        tile("深水", water(5, 4), 18, 17),
        tile("木桥", {bridge()}, 18, 17),
        tile("雪地", {ground(Ramp::Grey, 14, 6, 20)}, 18, 17),
        tile("石墙左", {wall(Ramp::Stone, true, 40)}, 18, 57),
        tile("石墙右", {wall(Ramp::Stone, false, 40)}, 18, 57),
        tile("木栅栏左", {wall(Ramp::Wood, true, 22)}, 18, 39),
        tile("木栅栏右", {wall(Ramp::Wood, false, 22)}, 18, 39),
        tile("民居", {house(Ramp::RoofRed, Ramp::Sand, 34)}),
        tile("茅屋", {house(Ramp::Gold, Ramp::Earth, 26)}),
        tile("青瓦房", {house(Ramp::RoofBlue, Ramp::Grey, 40)}),
        tile("水井", {well()}),
        tile("松树", {pine()}),
        tile("柳树", {willow()}),
        tile("灌木", {bush()}),
    };
}

std::vector<DemoImzTile> demoImzAnimatedExtras()
{
    // Torch and campfire have three frames each, matching the lean of -2, 0 and +2 in flames();
    // the flag has four.
    return {
        tile("火把", flames(3, false)),
        tile("旗帜", flag(4)),
        tile("篝火", flames(3, true)),
    };
}
