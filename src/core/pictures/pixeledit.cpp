/*
 * Builds and edits the pixel editor's RGB32 bitmap, where TransparentKeyColor marks pixels nothing
 * is drawn on. RLE8 pictures are checked with rle8PictureHealth before a canvas is allocated, and
 * PNGs with pngDataHealth before they are decoded. Both are drawn onto a bitmap filled with the
 * key colour. Resizing and colour replacement keep the same format.
 */
#include "core/pictures/pixeledit.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/rle8.h"

#include <QPainter>
#include <algorithm>

namespace {

QImage asRgb32(const QImage& bitmap)
{
    return bitmap.format() == QImage::Format_RGB32 ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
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
        // Source mode copies pixels exactly instead of blending them. Content outside the new size
        // is dropped.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, asRgb32(bitmap));
    }
    return out;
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
    // Example: 0xFF12AB05 shows as "12AB05", because the alpha byte is masked off.
    return QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> colorFromHexText(const QString& text)
{
    bool ok = false;
    const uint value = text.trimmed().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Bits above the lowest 24 are dropped, so "1FFFFFF" reads as opaque white.
    return QRgb(0xFF000000u | (value & 0xFFFFFF));
}

QImage bitmapFromRLE8(const QByteArray& picture, const PaletteTable& palette)
{
    RLE8Header h;
    if (picture.size() < 8 || !readRLE8Header(picture, h) || h.width <= 0 || h.height <= 0
        || rle8PictureHealth(picture.constData(), picture.size()).damaged())
        return QImage();
    QImage bitmap(h.width, h.height, QImage::Format_RGB32);
    // A null bitmap here means the allocation failed.
    if (bitmap.isNull())
        return QImage();
    bitmap.fill(TransparentKeyColor);
    drawRLE8(picture, bitmap, palette, false, 0, 0);
    return bitmap;
}

QImage bitmapFromPng(const QByteArray& png)
{
    if (pngDataHealth(png).damaged())
        return QImage();
    const QImage image = QImage::fromData(png, "PNG");
    if (image.isNull())
        return QImage();
    QImage bitmap(image.size(), QImage::Format_RGB32);
    bitmap.fill(TransparentKeyColor);
    QPainter p(&bitmap);
    // QPainter's default source-over mode leaves the key colour under fully transparent PNG pixels
    // and blends it with partly transparent ones.
    p.drawImage(0, 0, image);
    return bitmap;
}
