/*
 * Draws outlines and text straight into the pixels of an 8-bit or 32-bit map image, writing a
 * palette index or an RGB value to match the image's format. Each text is rendered once per size
 * into a list of solid pixels, and later draws replay that list. Every write goes through
 * PixelWriter, which drops pixels that fall outside the image.
 */
#include "core/maps/mapoverlays.h"
#include "core/maps/isogeometry.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <vector>

namespace {

// Writes one pixel of either kind of view; `bits` and `stride` come from the image once.
struct PixelWriter {
    uchar* bits;
    qsizetype stride;
    int width, height;
    bool indexed;
    explicit PixelWriter(QImage& image)
        : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height()),
          indexed(image.format() == QImage::Format_Indexed8)
    {
    }
    void put(int x, int y, uint8_t index, QRgb rgb) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        if (indexed)
            bits[y * stride + x] = index;
        else
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
    }
};

} // namespace

void drawSquare(QImage& image, QPoint anchor, OutlineColour colour)
{
    if (image.isNull())
        return;
    const PixelWriter out(image);
    for (const QPoint& o : iso::outlineOffsets())
        out.put(anchor.x() + o.x(), anchor.y() + o.y(), colour.index, colour.rgb);
}

namespace {

// The text's solid pixels as offsets from its top-left; rendered once per text and size.
const std::vector<QPoint>& textPixels(const QString& text, int pointSize)
{
    static QHash<QString, std::vector<QPoint>> cache;
    const QString key = QString::number(pointSize) + QLatin1Char(' ') + text;
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSize(pointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // The mask size is a rough estimate of the text's extent. For "[12]" at size 8 it is 8 + 8 * 4
    // = 40 by 16 pixels, and any part of a glyph beyond that is lost.
    QImage mask(8 + pointSize * int(text.size()), 2 * pointSize, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(mask.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    }
    std::vector<QPoint> pixels;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qAlpha(mask.pixel(x, y)) > 127)
                pixels.emplace_back(x, y);
    // Once the cache holds more than 4096 entries it is emptied completely, and then the new entry
    // is added.
    if (cache.size() > 4096)
        cache.clear();
    return *cache.insert(key, std::move(pixels));
}

} // namespace

void drawMapText(QImage& image, QPoint topLeft, const QString& text, int pointSize, uint8_t index, QRgb rgb)
{
    if (image.isNull())
        return;
    const PixelWriter out(image);
    for (const QPoint& o : textPixels(text, pointSize))
        out.put(topLeft.x() + o.x(), topLeft.y() + o.y(), index, rgb);
}

void drawEventLabel(QImage& image, int x, int y, int number, uint8_t index)
{
    drawMapText(image, QPoint(x, y), QStringLiteral("[%1]").arg(number), 8, index, 0xFFFFFF00);
}
