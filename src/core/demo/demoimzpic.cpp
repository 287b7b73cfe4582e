/*
 * Draws the demo's portraits and prequel pictures with QPainter in the demo palette ramp colours,
 * encodes them as PNG or JPG, and wraps each in a TPicdata record with its offsets and background
 * flag. demoHeadPortraitFor matches people to the eight faces by long hair versus short hair.
 * writeDemoPicFiles repeats both sets `scale` times, writes head.pic and qzpic.pic, and registers
 * head.pic in the ini.
 */
#include "core/demo/demoimzpic.h"
#include "core/demo/demopalette.h"
#include "core/demo/demopieces.h"
#include "core/pictures/picfile.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

using demopalette::Ramp;

// Step `s` of a ramp, looked up through the demo palette's index.
QColor shade(Ramp ramp, int s)
{
    return QColor::fromRgb(demopalette::rgb(demopalette::index(ramp, s)));
}

QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Only the exact format "JPG" gets quality 88; others use Qt's default (-1).
    img.save(&buf, format, QByteArrayView(format) == "JPG" ? 88 : -1);
    return bytes;
}

// pictype is read back from the encoded bytes, so it follows whatever format was actually saved.
TPicdata picture(const QImage& img, const char* format, int xs, int ys, int black)
{
    TPicdata p;
    p.data = encoded(img, format);
    p.pictype = picTypeOf(p.data);
    p.xs = xs;
    p.ys = ys;
    p.blackground = black;
    return p;
}

// `skin` is a step on the Skin ramp; the neck is drawn two steps lower.
struct Face { Ramp hair; Ramp robe; int skin; bool beard; bool longHair; };

// A bust: robe, neck, face, hair, eyes and mouth.
QImage portrait(const Face& f)
{
    QImage img(100, 110, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Long hair is painted first so that the face covers it.
    if (f.longHair) {
        p.setBrush(shade(f.hair, 3));
        p.drawRoundedRect(QRectF(24, 20, 52, 70), 18, 18);
    }
    p.setBrush(shade(f.robe, 8));
    // The chord spans 0–180 degrees in Qt's sixteenths; its rectangle reaches y = 148, so the
    // 110-high image shows only the shoulders.
    p.drawChord(QRectF(8, 78, 84, 70), 0, 180 * 16);
    p.setBrush(shade(f.robe, 12));
    p.drawPolygon(QPolygonF({QPointF(40, 80), QPointF(50, 100), QPointF(60, 80)}));
    p.setBrush(shade(Ramp::Skin, f.skin - 2));
    p.drawRect(QRectF(43, 66, 14, 16));
    p.setBrush(shade(Ramp::Skin, f.skin));
    p.drawEllipse(QRectF(28, 22, 44, 54));
    p.setBrush(shade(f.hair, 3));
    p.drawChord(QRectF(26, 16, 48, 34), 0, 180 * 16);
    p.drawEllipse(QRectF(43, 6, 14, 14));
    p.setBrush(shade(Ramp::Grey, 1));
    p.drawEllipse(QPointF(41, 48), 2.5, 2);
    p.drawEllipse(QPointF(59, 48), 2.5, 2);
    p.setPen(QPen(shade(Ramp::Red, 6), 1.5));
    // Starting at 200 degrees and sweeping 140 draws the lower curve of the mouth.
    p.drawArc(QRectF(43, 56, 14, 8), 200 * 16, 140 * 16);
    if (f.beard) {
        p.setPen(Qt::NoPen);
        p.setBrush(shade(f.hair, 4));
        p.drawPolygon(QPolygonF({QPointF(40, 64), QPointF(50, 86), QPointF(60, 64), QPointF(50, 68)}));
    }
    return img;
}

// A standing swordsman seen from the map's angle, anchored at his feet.
QImage swordsman(Ramp robe)
{
    // The shadow centre (20, 75) is the anchor that demoPrequelPictures gives as xs, ys.
    QImage img(40, 80, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QPointF(20, 75), 12, 4);
    p.setBrush(shade(robe, 7));
    p.drawPolygon(QPolygonF({QPointF(12, 30), QPointF(28, 30), QPointF(31, 74), QPointF(9, 74)}));
    p.setBrush(shade(Ramp::Skin, 11));
    p.drawEllipse(QPointF(20, 21), 7, 8);
    p.setBrush(shade(Ramp::Grey, 2));
    p.drawChord(QRectF(12, 11, 16, 14), 0, 180 * 16);
    p.setPen(QPen(shade(Ramp::Stone, 13), 2));
    p.drawLine(QPointF(31, 40), QPointF(38, 8));
    return img;
}

QImage landscape(bool night)
{
    // An opaque image; the gradient covers every pixel.
    QImage img(320, 200, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, night ? QColor(10, 14, 40) : QColor(120, 170, 230));
    sky.setColorAt(1, night ? QColor(40, 40, 70) : QColor(230, 220, 190));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(night ? QColor(240, 240, 200) : QColor(255, 240, 180));
    p.drawEllipse(QPointF(250, 45), 18, 18);
    const QColor ridges[] = {shade(Ramp::Stone, night ? 3 : 9), shade(Ramp::Foliage, night ? 2 : 6), shade(Ramp::Grass, night ? 2 : 8)};
    // Ridges are painted back to front, each base 35 pixels lower, at 90, 125 and 160.
    for (int k = 0; k < 3; ++k) {
        QPainterPath hill;
        hill.moveTo(0, 200);
        for (int x = 0; x <= 320; x += 20)
            hill.lineTo(x, 90 + 35 * k + 25 * std::sin(x * 0.02 + k * 2.1) + 10 * std::sin(x * 0.07 + k));
        hill.lineTo(320, 200);
        p.setBrush(ridges[k]);
        p.drawPath(hill);
    }
    return img;
}

// The 36×30 image is anchored at (18, 28), bottom centre.
QImage chest()
{
    QImage img(36, 30, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(shade(Ramp::Wood, 2), 1));
    p.setBrush(shade(Ramp::Wood, 7));
    p.drawRect(QRectF(4, 12, 28, 16));
    p.setBrush(shade(Ramp::Wood, 10));
    p.drawChord(QRectF(4, 4, 28, 16), 0, 180 * 16);
    p.setBrush(shade(Ramp::Gold, 13));
    p.drawRect(QRectF(16, 14, 4, 6));
    return img;
}

} // namespace

namespace {

// The long-haired faces are the women's.
const Face kHeadFaces[] = {
    {Ramp::Grey, Ramp::Cloth, 11, false, false},   // 少年侠客
    {Ramp::Grey, Ramp::RoofRed, 12, false, true},  // 红衣女侠
    {Ramp::Stone, Ramp::Earth, 9, true, false},    // 老掌门
    {Ramp::Grey, Ramp::Cyan, 11, true, false},     // 书生
    {Ramp::Wood, Ramp::Purple, 12, false, true},   // 紫衣姑娘
    {Ramp::Grey, Ramp::Stone, 8, true, false},     // 山贼头目
    {Ramp::Stone, Ramp::Gold, 10, false, false},   // 少林和尚
    {Ramp::Grey, Ramp::Foliage, 11, false, true},  // 峨嵋弟子
};

} // namespace

// Output order is kHeadFaces order, so entry i is face i.
std::vector<TPicdata> demoHeadPortraits()
{
    std::vector<TPicdata> out;
    for (const Face& f : kHeadFaces)
        out.push_back(picture(portrait(f), "PNG", 0, 0, 0));
    return out;
}

int demoHeadPortraitFor(int person, bool female)
{
    std::vector<int> fitting;
    for (int i = 0; i < int(std::size(kHeadFaces)); ++i)
        if (kHeadFaces[i].longHair == female)
            fitting.push_back(i);
    // Long-haired faces are 1, 4 and 7; the others are 0, 2, 3, 5 and 6. Person 0 always gets face
    // 0. Example: male person 7 gives list[7 % 5 = 2] = 3; female person 5 gives list[2] = 7.
    return person == 0 ? 0 : fitting[size_t(person) % fitting.size()];
}

std::vector<TPicdata> demoPrequelPictures()
{
    return {
        picture(swordsman(Ramp::Cloth), "PNG", 20, 75, 0),
        picture(swordsman(Ramp::RoofRed), "PNG", 20, 75, 0),
        picture(landscape(false), "JPG", 0, 0, 0),
        picture(chest(), "PNG", 18, 28, 0),
        picture(landscape(true), "JPG", 0, 0, 1),
        picture(portrait({Ramp::Grey, Ramp::Cloth, 11, false, false}), "PNG", -40, -60, 0),
    };
}

namespace {

// A scaled game repeats the file's pictures after themselves.
std::vector<TPicdata> repeated(const std::vector<TPicdata>& pictures, int scale)
{
    // Entry i + k × size repeats entry i, so 8 faces at scale 2 give 16.
    std::vector<TPicdata> out;
    out.reserve(pictures.size() * size_t(scale));
    for (int copy = 0; copy < scale; ++copy)
        out.insert(out.end(), pictures.begin(), pictures.end());
    return out;
}

} // namespace

bool writeDemoPicFiles(DemoWriter& w)
{
    const int scale = w.options.scale;
    // Only head.pic gets an ini key here.
    w.ini.set(QStringLiteral("file"), QStringLiteral("headpicname"), QStringLiteral("data\\head.pic"));
    // The && means qzpic.pic is not staged if head.pic fails.
    return w.writeFile(QStringLiteral("data/head.pic"), picFileBytes(repeated(demoHeadPortraits(), scale)))
        && w.writeFile(QStringLiteral("data/qzpic.pic"), picFileBytes(repeated(demoPrequelPictures(), scale)));
}
