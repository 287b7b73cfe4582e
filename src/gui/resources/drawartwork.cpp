// Draws Vastor's own pictures: the program icon and the file-type icons in
// several sizes, the splash picture and the cursor. Run through drawartwork.sh; the PNGs it writes are
// the ones in vastor.qrc.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// Shared palette: the two plums serve for frames, fills and marks, and the two golds for outlines
// and highlights.
const QColor plumDark(42, 8, 40), plum(112, 16, 96), gold(236, 190, 92), goldDeep(176, 118, 36);

// Every picture starts fully transparent in premultiplied ARGB, so anything left unpainted stays
// clear in the written PNG.
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A rhombus as the game draws one floor tile: twice as wide as high.
QPolygonF tile(QPointF centre, double halfWidth)
{
    // hh is half the height. With halfWidth 10 the corners lie at (0,-5), (10,0), (0,5) and
    // (-10,0) from the centre, giving a 20 by 10 rhombus.
    const double hh = halfWidth / 2;
    return QPolygonF({centre + QPointF(0, -hh), centre + QPointF(halfWidth, 0), centre + QPointF(0, hh),
                      centre + QPointF(-halfWidth, 0)});
}

QImage drawIcon(int size)
{
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The box leaves a 4% margin on each side; at size 48 it is a 44.16-pixel square starting at
    // 1.92.
    const QRectF box(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient bg(box.topLeft(), box.bottomRight());
    bg.setColorAt(0, QColor(150, 36, 128));
    bg.setColorAt(1, plumDark);
    // Pen widths scale with the size but never drop below one pixel. Without that floor, the
    // 16-pixel icon's outline would be 16/48, a third of a pixel.
    p.setPen(QPen(QColor(24, 4, 22), std::max(1.0, s / 48)));
    p.setBrush(bg);
    p.drawRoundedRect(box, s * 0.2, s * 0.2);

    p.setPen(QPen(gold, std::max(1.0, s / 32)));
    p.setBrush(QColor(236, 190, 92, 60));
    // The translucent tile sits under the letter, centred at 70% of the height with a half-width
    // of 36% of the size.
    p.drawPolygon(tile(QPointF(s / 2, s * 0.70), s * 0.36));

    // The path traces a V: two arms start at 22–38% and 62–78% across the top, the inner notch
    // dips to 50%,56%, and a flat foot runs from 43% to 57% at 76% down.
    QPainterPath v;
    v.moveTo(s * 0.22, s * 0.20);
    v.lineTo(s * 0.38, s * 0.20);
    v.lineTo(s * 0.50, s * 0.56);
    v.lineTo(s * 0.62, s * 0.20);
    v.lineTo(s * 0.78, s * 0.20);
    v.lineTo(s * 0.57, s * 0.76);
    v.lineTo(s * 0.43, s * 0.76);
    v.closeSubpath();
    // The gradient spans exactly the V's height, from 20% to 76%, so the letter runs from pale at
    // the top to gold at the foot.
    QLinearGradient vg(0, s * 0.2, 0, s * 0.76);
    vg.setColorAt(0, QColor(255, 236, 180));
    vg.setColorAt(1, gold);
    p.setPen(QPen(goldDeep.darker(160), std::max(1.0, s / 64)));
    p.setBrush(vg);
    p.drawPath(v);
    return img;
}

// The icons of the file types the program opens, numbered as the association
// dialog numbers them: 1 picture group (.grp), 2 its index (.idx), 3 pic file,
// 4 play script (.txt), 5 PNG pack and pictures (.imz, .bmp, .png, …). A page
// with a folded corner, a mark of what it holds and, from 32 pixels, a label.
QImage drawTypeIcon(int number, int size)
{
    // labels is indexed by number - 1, so number must be 1 to 5; main passes only those values.
    static const char* const labels[5] = {"GRP", "IDX", "PIC", "TXT", "IMZ"};
    QImage img = blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double line = std::max(1.0, s / 40);
    // The page takes 68% of the width, centred. The fold cuts a square of 20% of the size from the
    // top-right corner, and the triangle drawn next fills that corner in a darker shade.
    const QRectF page(s * 0.16, s * 0.04, s * 0.68, s * 0.92);
    const double fold = s * 0.2;
    QPainterPath sheet;
    sheet.moveTo(page.topLeft());
    sheet.lineTo(page.right() - fold, page.top());
    sheet.lineTo(page.right(), page.top() + fold);
    sheet.lineTo(page.bottomRight());
    sheet.lineTo(page.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 52, 40), line));
    p.setBrush(QColor(250, 242, 222));
    p.drawPath(sheet);
    p.setBrush(QColor(222, 206, 170));
    p.drawPolygon(QPolygonF({QPointF(page.right() - fold, page.top()), QPointF(page.right() - fold, page.top() + fold),
                             QPointF(page.right(), page.top() + fold)}));

    // The mark area holds each type's picture: it is inset 8% of the size from the page's sides,
    // begins 14% below the page top and is 40% of the size high.
    const QRectF mark(page.left() + s * 0.08, page.top() + s * 0.14, page.width() - s * 0.16, s * 0.40);
    p.setPen(QPen(goldDeep, line));
    switch (number) {
    case 1:  // several pictures: a block of floor tiles
        p.setBrush(QColor(236, 190, 92, 160));
        // Three tiles sit with centres a quarter of the mark width apart, each a quarter of the
        // width in half-width, so neighbours overlap. Only i = 1 has i % 2 set, so the middle tile
        // drops by 20% of the mark height.
        for (int i = 0; i < 3; ++i)
            p.drawPolygon(tile(QPointF(mark.center().x() + (i - 1) * mark.width() * 0.25, mark.center().y() + (i % 2) * mark.height() * 0.2),
                               mark.width() * 0.25));
        break;
    case 2:  // an index: rows of offsets
    case 4:  // a script: lines of text
        // Number 2 draws four flush plum rows. Number 4 uses brown and indents the second and
        // fourth rows by 20%. In both, the rows sit at 15%, 38%, 61% and 84% of the mark height,
        // and the last row stops 30% short of the right edge.
        p.setPen(QPen(number == 2 ? plum : QColor(70, 52, 40), std::max(1.0, s / 20), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i) {
            const double y = mark.top() + mark.height() * (0.15 + i * 0.23);
            const double indent = number == 2 ? 0 : (i % 2) * mark.width() * 0.2;
            p.drawLine(QPointF(mark.left() + indent, y), QPointF(mark.right() - (i == 3 ? mark.width() * 0.3 : 0), y));
        }
        break;
    case 3:  // one picture: a figure on its tile
        p.setBrush(QColor(236, 190, 92, 120));
        p.drawPolygon(tile(QPointF(mark.center().x(), mark.bottom() - mark.height() * 0.12), mark.width() * 0.38));
        p.setBrush(plum);
        p.drawEllipse(QPointF(mark.center().x(), mark.top() + mark.height() * 0.2), mark.width() * 0.1, mark.width() * 0.1);
        p.drawRoundedRect(QRectF(mark.center().x() - mark.width() * 0.12, mark.top() + mark.height() * 0.34, mark.width() * 0.24,
                                 mark.height() * 0.5), s * 0.03, s * 0.03);
        break;
    // Number 5 lands here: a sky-blue frame with a green ridge of three peaks rising from its
    // bottom corners.
    default: {  // pictures: a landscape in a frame
        p.setBrush(QColor(150, 200, 230));
        p.drawRect(mark);
        QPainterPath hills;
        hills.moveTo(mark.bottomLeft());
        hills.lineTo(mark.left() + mark.width() * 0.35, mark.top() + mark.height() * 0.35);
        hills.lineTo(mark.left() + mark.width() * 0.55, mark.top() + mark.height() * 0.65);
        hills.lineTo(mark.left() + mark.width() * 0.75, mark.top() + mark.height() * 0.45);
        hills.lineTo(mark.bottomRight());
        hills.closeSubpath();
        p.setBrush(QColor(60, 120, 70));
        p.drawPath(hills);
        break;
    }
    }

    // The plum band across the page foot is inset by the line width on the sides and bottom, so
    // the page outline stays visible around it.
    const QRectF band(page.left(), page.bottom() - s * 0.3, page.width(), s * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(plum);
    p.drawRect(band.adjusted(line, 0, -line, -line));
    // The label is drawn only from 32 pixels up. At 32 the font is int(6.4) = 6 pixels; smaller
    // icons would get text too small to read.
    if (size >= 32) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(int(s * 0.2));
        p.setFont(font);
        p.setPen(gold);
        p.drawText(band, Qt::AlignCenter, QString::fromLatin1(labels[number - 1]));
    }
    return img;
}

// Fills a jagged ridge from baseY down to the card's bottom, using 15 points across the card (i
// from 0 to 14). Even points are valleys rising 10% of height. Odd points are peaks rising 55% to
// 100% of height, chosen by (i*7 + seed*3) % 5. With seed 1, i = 1 gives 10 % 5 = 0, a 55% peak,
// and i = 3 gives 24 % 5 = 4, a full-height peak; another seed shifts the pattern.
void drawMountains(QPainter& p, const QRectF& card, double baseY, double height, const QColor& colour, int seed)
{
    QPainterPath m;
    m.moveTo(card.left(), card.bottom());
    m.lineTo(card.left(), baseY);
    const int peaks = 7;
    for (int i = 0; i <= peaks * 2; ++i) {
        const double x = card.left() + card.width() * i / (peaks * 2);
        const double rise = (i % 2) ? height * (0.55 + 0.45 * (((i * 7 + seed * 3) % 5) / 4.0)) : height * 0.1;
        m.lineTo(x, baseY - rise);
    }
    m.lineTo(card.right(), card.bottom());
    m.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(m);
}

void drawTileFloor(QPainter& p, const QRectF& card)
{
    // save and restore keep this clip and pen from reaching the splash's later drawing. The clip
    // limits the tiles to the lowest 28% of the card.
    p.save();
    p.setClipRect(card.adjusted(0, card.height() * 0.72, 0, 0));
    p.setPen(QPen(QColor(236, 190, 92, 70), 1));
    p.setBrush(Qt::NoBrush);
    const double hw = 34;
    for (int row = 0; row < 6; ++row)
        for (int col = -1; col < 10; ++col) {
            // Columns step by the full tile width and odd rows shift by half of it. Rows step down
            // by half the tile height, so the rhombi interlock into a diamond grid. Columns -1 to
            // 9 overrun both card edges, so the clipped floor has no gaps.
            const double x = card.left() + col * hw * 2 + (row % 2) * hw;
            const double y = card.top() + card.height() * 0.74 + row * hw / 2;
            p.drawPolygon(tile(QPointF(x, y), hw));
        }
    p.restore();
}

QImage drawSplash()
{
    const int w = 520, h = 320;
    QImage img = blank(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting the card by 6 pixels on each side leaves room outside it for the shadow ring.
    const QRectF card(6, 6, w - 12, h - 12);
    QPainterPath clip;
    clip.addRoundedRect(card, 22, 22);

    // A soft shadow ring under the card: the picture's own alpha fades it out.
    for (int i = 6; i > 0; --i) {
        // Each pass strokes the card outline at alpha 12, with widths from 12 down to 2. Pixels
        // next to the edge therefore collect all six layers, while those 6 pixels out collect only
        // the widest one.
        p.setPen(QPen(QColor(0, 0, 0, 12), i * 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card, 22, 22);
    }
    // The clip is set only after the shadow, so the shadow stays outside the card. Everything
    // until setClipping(false) stays inside the rounded card.
    p.setClipPath(clip);
    QLinearGradient sky(0, card.top(), 0, card.bottom());
    sky.setColorAt(0, QColor(22, 14, 52));
    sky.setColorAt(0.55, QColor(92, 26, 86));
    sky.setColorAt(1, QColor(160, 70, 70));
    p.fillRect(card, sky);

    // The moon has an opaque core out to 45% of its 70-pixel radius, then a sharp drop at 50% to a
    // faint halo that fades to nothing at the rim.
    QRadialGradient moon(QPointF(400, 84), 70);
    moon.setColorAt(0, QColor(255, 244, 214, 255));
    moon.setColorAt(0.45, QColor(255, 236, 190, 255));
    moon.setColorAt(0.5, QColor(255, 226, 170, 90));
    moon.setColorAt(1, QColor(255, 226, 170, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(moon);
    p.drawEllipse(QPointF(400, 84), 70, 70);

    // The farther, higher and lighter ridge is painted first, so the nearer, darker one covers its
    // foot; the tile floor is painted over both.
    drawMountains(p, card, card.top() + h * 0.66, 90, QColor(58, 22, 62), 1);
    drawMountains(p, card, card.top() + h * 0.74, 60, QColor(34, 12, 38), 4);
    drawTileFloor(p, card);

    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(78);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    // The title is drawn twice: first a dark translucent copy 4 pixels right and 4 pixels down as
    // a drop shadow, then the gold-gradient text on top.
    p.setPen(QColor(0, 0, 0, 140));
    p.drawText(QRectF(card.left() + 44, 64, 400, 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vastor"));
    QLinearGradient tg(0, 80, 0, 150);
    tg.setColorAt(0, QColor(255, 240, 196));
    tg.setColorAt(1, gold);
    p.setPen(QPen(QBrush(tg), 1));
    p.drawText(QRectF(card.left() + 40, 60, 400, 100), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vastor"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(sub);
    p.setPen(QColor(255, 230, 200, 220));
    p.drawText(QRectF(card.left() + 48, 160, 400, 30), Qt::AlignLeft, QStringLiteral("FORMAL  Ver 1.15"));
    // Clipping is turned off before the border so the clip path cannot cut the 2-pixel gold
    // outline. The 1-pixel inset and radius 21 lay the outline on the card edge.
    p.setClipping(false);
    p.setPen(QPen(QColor(236, 190, 92, 160), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(1, 1, -1, -1), 21, 21);
    return img;
}

QImage drawCursor()
{
    QImage img = blank(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Seven points trace an arrow: the tip at the top left, down the left edge, into the tail
    // notch, out along the tail and back to the right wing.
    const QPolygonF arrow({QPointF(1.5, 1.5), QPointF(1.5, 21), QPointF(6.5, 16.5), QPointF(10.5, 25),
                           QPointF(14, 23.5), QPointF(10.2, 15.2), QPointF(17, 15.2)});
    QLinearGradient g(0, 0, 14, 24);
    g.setColorAt(0, QColor(255, 238, 190));
    g.setColorAt(1, QColor(214, 150, 52));
    p.setPen(QPen(plumDark, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(arrow);
    p.setPen(QPen(plum, 1));
    // A thin plum stroke just inside the left edge acts as an inner highlight.
    p.drawLine(QPointF(3.2, 5), QPointF(3.2, 16.5));
    return img;
}

// A failed save prints the path to stderr and returns false, so main can go on writing the
// remaining pictures.
bool save(const QImage& img, const QString& dir, const QString& name)
{
    const QString path = dir + QLatin1Char('/') + name;
    if (img.save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // The output folder is the first argument if given, otherwise the current directory.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128})
        ok = save(drawIcon(size), dir, QStringLiteral("icon-%1.png").arg(size)) && ok;
    for (int number = 1; number <= 5; ++number)
        for (int size : {16, 32, 48, 64, 128})
            ok = save(drawTypeIcon(number, size), dir, QStringLiteral("type%1-%2.png").arg(number).arg(size)) && ok;
    ok = save(drawSplash(), dir, QStringLiteral("splash.png")) && ok;
    ok = save(drawCursor(), dir, QStringLiteral("cursor.png")) && ok;
    return ok ? 0 : 1;
}
