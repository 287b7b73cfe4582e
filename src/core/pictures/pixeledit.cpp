#include "core/pictures/pixeledit.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <QPainter>
#include <algorithm>

namespace {

QImage asRgb32(const QImage& bitmap)
{
    return bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
}

// Pixel (x, y) of the result comes from `source(x, y)` of the input.
template <class Source>
QImage remapped(const QImage& input, int width, int height, Source source)
{
    const QImage in = asRgb32(input);
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QPoint from = source(x, y);
            row[x] = reinterpret_cast<const QRgb*>(in.constScanLine(from.y()))[from.x()];
        }
    }
    return out;
}

} // namespace

QImage resizedBitmap(const QImage& bitmap, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(TransparentKeyColor);
    if (!bitmap.isNull()) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, asRgb32(bitmap));
    }
    return out;
}

QImage mirroredLeftRight(const QImage& b)
{
    if (b.isNull())
        return b;
    return remapped(b, b.width(), b.height(), [&](int x, int y) { return QPoint(b.width() - 1 - x, y); });
}

QImage mirroredTopBottom(const QImage& b)
{
    if (b.isNull())
        return b;
    return remapped(b, b.width(), b.height(), [&](int x, int y) { return QPoint(x, b.height() - 1 - y); });
}

QImage rotatedCounterClockwise(const QImage& b)
{
    if (b.isNull())
        return b;
    // (x, y) -> (y, width-1-x): output (X, Y) comes from (width-1-Y, X).
    return remapped(b, b.height(), b.width(), [&](int X, int Y) { return QPoint(b.width() - 1 - Y, X); });
}

QImage rotatedClockwise(const QImage& b)
{
    if (b.isNull())
        return b;
    // (x, y) -> (height-1-y, x): output (X, Y) comes from (Y, height-1-X).
    return remapped(b, b.height(), b.width(), [&](int X, int Y) { return QPoint(Y, b.height() - 1 - X); });
}

int replaceColor(QImage& bitmap, QRgb from, QRgb to)
{
    if (bitmap.isNull())
        return 0;
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            if (((row[x] ^ from) & 0xFFFFFF) == 0) {
                row[x] = 0xFF000000u | to;
                ++changed;
            }
    }
    return changed;
}

QString colorHexText(QRgb color)
{
    return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> colorFromHexText(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QRgb(0xFF000000u | (value & 0xFFFFFF));
}

QImage bitmapFromRLE8(const QByteArray& picture, const PaletteTable& palette)
{
    RLE8Header h;
    if (picture.size() < 8 || !ReadRLE8Header(picture, h) || h.width <= 0 || h.height <= 0)
        return QImage();
    QImage bitmap(h.width, h.height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return QImage();
    bitmap.fill(TransparentKeyColor);
    DrawRLE8(picture, bitmap, palette, false, 0, 0);
    return bitmap;
}

QImage bitmapFromPng(const QByteArray& png)
{
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return QImage();
    QImage bitmap(image.size(), QImage::Format_RGB32);
    bitmap.fill(TransparentKeyColor);
    QPainter p(&bitmap);
    p.drawImage(0, 0, image);
    return bitmap;
}
