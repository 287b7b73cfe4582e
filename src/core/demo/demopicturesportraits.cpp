// Head portraits: the game's own are small RLE8 pictures in palette
// colours; the remake style ones are larger PNG pictures with soft edges
// and a round backdrop, stored unchanged inside the same group.

#include "core/demo/demopicturescanvas.h"
#include "core/demo/demopicturesparts.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace demopictures {
namespace {

using namespace demopalette;

// The hair selects a branch in paintFace. White also brightens the brows and beard.
enum class Hair { Topknot, Long, Bald, White, Buns, Helmet, Hat };

// robeShade is the robe's ramp shade, with two shades lighter and three darker used for the
// gradient ends. old, beard and female add or alter details.
struct Face {
    const char* name;
    Hair hair;
    Ramp robe;
    int robeShade;
    bool beard;
    bool old;
    bool female;
};

// The array order fixes the portrait numbers, and portraitFor maps person 0 to index 0. Three
// entries are female (indices 2, 8 and 11) and nine are male.
const Face kFaces[] = {
    {"主角", Hair::Topknot, Cloth, 13, false, false, false},
    {"师父", Hair::White, Stone, 9, true, true, false},
    {"小师妹", Hair::Buns, Purple, 11, false, false, true},
    {"刀客", Hair::Long, Grey, 4, true, false, false},
    {"枪将", Hair::Helmet, RoofRed, 8, false, false, false},
    {"方丈", Hair::Bald, Gold, 9, true, true, false},
    {"商人", Hair::Hat, Earth, 9, true, false, false},
    {"书生", Hair::Topknot, Cyan, 10, false, false, false},
    {"女侠", Hair::Long, Purple, 8, false, false, true},
    {"魔教教主", Hair::Long, Red, 4, true, false, false},
    {"掌柜", Hair::Hat, Wood, 8, false, true, false},
    {"老婆婆", Hair::White, Cloth, 8, false, true, true},
};

// Converts a ramp shade to a QColor through its palette index.
QColor pal(Ramp ramp, int shade) { return QColor::fromRgb(demopalette::rgb(index(ramp, shade))); }

// Draws a head and shoulders into a w x h box. `smooth` adds antialiasing and
// gradients (PNG portraits); otherwise only palette colours are used.
void paintFace(QPainter& p, const Face& f, double w, double h, bool smooth)
{
    // Antialiasing follows smooth, so RLE portraits keep hard edges in palette colours only.
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setPen(Qt::NoPen);
    // All geometry is fractions of the box. For 64 x 72, fw = 17.28 and fh = 18, and the face
    // centre is 30.24 px down.
    const double cx = w * 0.5, faceY = h * 0.42, fw = w * 0.27, fh = h * 0.25;
    auto fill = [&](const QColor& lit, const QColor& dark, const QRectF& r) -> QBrush {
        if (!smooth)
            return QBrush(lit);
        // The gradient centre sits a quarter of the rect's size up and left of its centre, with
        // the radius set to the larger side, so light falls from the upper left.
        QRadialGradient g(r.center() - QPointF(r.width() * 0.25, r.height() * 0.25), std::max(r.width(), r.height()));
        g.setColorAt(0, lit);
        g.setColorAt(1, dark);
        return QBrush(g);
    };
    // Shoulders and robe.
    QPainterPath robe;
    // The robe path runs from the bottom left, curves up to a shoulder line at 70% of the height,
    // and comes back down to the bottom right.
    robe.moveTo(cx - w * 0.46, h);
    robe.cubicTo(cx - w * 0.44, h * 0.72, cx - w * 0.2, h * 0.7, cx, h * 0.7);
    robe.cubicTo(cx + w * 0.2, h * 0.7, cx + w * 0.44, h * 0.72, cx + w * 0.46, h);
    robe.closeSubpath();
    const QRectF robeBox(cx - w * 0.46, h * 0.7, w * 0.92, h * 0.3);
    p.setBrush(fill(pal(f.robe, f.robeShade + 2), pal(f.robe, f.robeShade - 3), robeBox));
    p.drawPath(robe);
    p.setBrush(pal(Cloth, 14));
    // The light collar triangle points down from the shoulder line.
    p.drawPolygon(QPolygonF({QPointF(cx - w * 0.1, h * 0.7), QPointF(cx + w * 0.1, h * 0.7), QPointF(cx, h * 0.86)}));
    // Neck, ears, face.
    const QColor skin = pal(Skin, f.old ? 9 : 11), skinDark = pal(Skin, 6);
    p.setBrush(pal(Skin, 8));
    // The neck is drawn before the ears and face so the face covers its top.
    p.drawRect(QRectF(cx - fw * 0.45, faceY + fh * 0.6, fw * 0.9, h * 0.18));
    p.setBrush(skin);
    p.drawEllipse(QRectF(cx - fw * 1.12, faceY - fh * 0.15, fw * 0.35, fh * 0.5));
    p.drawEllipse(QRectF(cx + fw * 0.77, faceY - fh * 0.15, fw * 0.35, fh * 0.5));
    const QRectF faceBox(cx - fw, faceY - fh, fw * 2, fh * 2);
    p.setBrush(fill(skin, skinDark, faceBox));
    p.drawEllipse(faceBox);
    if (!smooth) {  // a shaded right cheek in place of the gradient
        p.setBrush(pal(Skin, f.old ? 7 : 8));
        // Qt angles are in sixteenths of a degree, counterclockwise from three o'clock. This chord
        // runs from -70° to 50°, covering the face's right side.
        p.drawChord(faceBox, -70 * 16, 120 * 16);
    }
    // Hair and headwear.
    const QColor hairColor = f.hair == Hair::White ? pal(Grey, 13) : pal(Grey, 2);
    // This brush serves the default branch and is replaced in the others.
    p.setBrush(hairColor);
    switch (f.hair) {
    case Hair::Bald:
        // Bald faces get only a pale highlight on the scalp.
        p.setBrush(pal(Skin, 13));
        p.drawEllipse(QRectF(cx - fw * 0.5, faceY - fh * 0.95, fw * 0.5, fh * 0.25));
        break;
    case Hair::Helmet:
        p.setBrush(fill(pal(Stone, 12), pal(Stone, 5), faceBox));
        // The helmet is the upper half of an enlarged face box, topped by a red plume.
        p.drawChord(faceBox.adjusted(-fw * 0.15, -fh * 0.2, fw * 0.15, fh * 0.1), 0, 180 * 16);
        p.setBrush(pal(Red, 9));
        p.drawRect(QRectF(cx - w * 0.02, faceY - fh * 1.6, w * 0.04, fh * 0.5));
        break;
    case Hair::Hat:
        p.setBrush(pal(Grey, 3));
        // The hat branch draws a dark band of hair, then a crown and a wider brim in sand.
        p.drawChord(faceBox.adjusted(0, -fh * 0.1, 0, 0), 25 * 16, 130 * 16);
        p.setBrush(fill(pal(Sand, 11), pal(Sand, 6), faceBox));
        p.drawRect(QRectF(cx - fw * 0.8, faceY - fh * 1.35, fw * 1.6, fh * 0.55));
        p.drawRect(QRectF(cx - fw * 1.1, faceY - fh * 0.85, fw * 2.2, fh * 0.18));
        break;
    default:
        // This chord of the face box, from 10° to 170°, forms the hair cap.
        p.drawChord(faceBox.adjusted(-fw * 0.06, -fh * 0.08, fw * 0.06, 0), 10 * 16, 160 * 16);
        // Side locks go to Long hair and to every female face, whatever her Hair value.
        if (f.hair == Hair::Long || f.female) {
            p.drawRect(QRectF(cx - fw * 1.12, faceY - fh * 0.3, fw * 0.3, fh * 1.7));
            p.drawRect(QRectF(cx + fw * 0.82, faceY - fh * 0.3, fw * 0.3, fh * 1.7));
        }
        if (f.hair == Hair::Buns) {
            p.drawEllipse(QRectF(cx - fw * 1.3, faceY - fh * 1.2, fw * 0.7, fw * 0.7));
            p.drawEllipse(QRectF(cx + fw * 0.6, faceY - fh * 1.2, fw * 0.7, fw * 0.7));
        } else if (f.hair != Hair::Long) {
            p.drawEllipse(QRectF(cx - fw * 0.35, faceY - fh * 1.45, fw * 0.7, fh * 0.55));
            p.setBrush(pal(f.robe, 10));
            p.drawRect(QRectF(cx - fw * 0.4, faceY - fh * 1.0, fw * 0.8, fh * 0.12));
        }
    }
    // Brows, eyes, nose, mouth.
    const QColor ink = pal(Grey, 1);
    p.setBrush(f.hair == Hair::White ? pal(Grey, 12) : ink);
    for (double side : {-1.0, 1.0}) {
        const double ex = cx + side * fw * 0.42;
        p.drawRect(QRectF(ex - fw * 0.25, faceY - fh * 0.28, fw * 0.5, fh * 0.09));
        // The eye steps change the brush, so the brow colour is restored at the end of each pass.
        p.setBrush(pal(Grey, 15));
        p.drawEllipse(QRectF(ex - fw * 0.2, faceY - fh * 0.08, fw * 0.4, fh * 0.16));
        p.setBrush(ink);
        p.drawEllipse(QRectF(ex - fw * 0.09, faceY - fh * 0.08, fw * 0.18, fh * 0.16));
        p.setBrush(f.hair == Hair::White ? pal(Grey, 12) : ink);
    }
    p.setBrush(pal(Skin, 6));
    // The nose is a small shadow just right of the centre line.
    p.drawRect(QRectF(cx + fw * 0.02, faceY + fh * 0.1, fw * 0.12, fh * 0.3));
    p.setBrush(f.female ? pal(Red, 10) : pal(Red, 5));
    p.drawRect(QRectF(cx - fw * 0.25, faceY + fh * 0.58, fw * 0.5, fh * 0.08));
    if (f.old) {
        p.setBrush(pal(Skin, 6));
        // Old faces get a forehead line.
        p.drawRect(QRectF(cx - fw * 0.6, faceY - fh * 0.5, fw * 1.2, fh * 0.04));
    }
    if (f.beard) {
        p.setBrush(f.hair == Hair::White || f.old ? pal(Grey, 14) : pal(Grey, 3));
        QPainterPath beard;
        beard.moveTo(cx - fw * 0.55, faceY + fh * 0.5);
        // Old faces get a longer beard, 2.0 fh deep against 1.4.
        beard.quadTo(cx, faceY + fh * (f.old ? 2.0 : 1.4), cx + fw * 0.55, faceY + fh * 0.5);
        beard.lineTo(cx + fw * 0.3, faceY + fh * 0.5);
        beard.quadTo(cx, faceY + fh * 0.75, cx - fw * 0.3, faceY + fh * 0.5);
        p.drawPath(beard);
    }
}

QByteArray rlePortrait(const Face& f)
{
    QImage image(64, 72, QImage::Format_ARGB32);
    // The transparent fill leaves everything outside the drawn shapes empty.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintFace(p, f, 64, 72, false);
    // The painter is ended before the image is read.
    p.end();
    return encodeImage(image, 0, 0);
}

QByteArray pngPortrait(const Face& f)
{
    QImage image(120, 132, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop is a warm disc that fades to full transparency at its rim.
    QRadialGradient back(60, 60, 62);
    back.setColorAt(0, QColor(250, 236, 200, 230));
    back.setColorAt(0.8, QColor(200, 170, 120, 160));
    back.setColorAt(1, QColor(160, 120, 80, 0));
    p.setBrush(back);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, 120, 124));
    paintFace(p, f, 120, 132, true);
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG bytes are written through a QBuffer straight into the QByteArray.
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

PictureList headPortraits()
{
    PictureList out;
    int n = 0;
    for (const Face& f : kFaces) {
        // Every third portrait is a remake's PNG, as mods mix both kinds.
        const bool png = n++ % 3 == 2;
        out.push_back({QString::fromUtf8(f.name), png ? pngPortrait(f) : rlePortrait(f)});
    }
    return out;
}

int portraitFor(int person, bool female)
{
    std::vector<int> fitting;
    // Collects the indices of faces whose sex matches.
    for (int i = 0; i < int(std::size(kFaces)); ++i)
        if (kFaces[i].female == female)
            fitting.push_back(i);
    // Person 0 always gets face 0. Others take person modulo the number of matching faces: a
    // female person 4 gets fitting[1] = 8, while a male person 9 gets 9 % 9 = 0, the hero's face.
    return person == 0 ? 0 : fitting[size_t(person) % fitting.size()];
}

} // namespace demopictures
