#include "core/maps/mapoverlays.h"
#include "core/maps/isogeometry.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <vector>

void drawsquare(QImage& image, QPoint anchor, OutlineColour colour)
{
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int w = image.width(), h = image.height();
    for (const QPoint& o : iso::outlineOffsets()) {
        const int x = anchor.x() + o.x(), y = anchor.y() + o.y();
        if (x < 0 || y < 0 || x >= w || y >= h)
            continue;
        if (indexed)
            image.scanLine(y)[x] = colour.index;
        else
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour.rgb;
    }
}

namespace {

// The label's solid pixels as offsets from its top-left; rendered once per number.
const std::vector<QPoint>& labelPixels(int number)
{
    static QHash<int, std::vector<QPoint>> cache;
    auto it = cache.find(number);
    if (it != cache.end())
        return *it;
    const QString text = QStringLiteral("[%1]").arg(number);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSize(8);
    font.setStyleStrategy(QFont::NoAntialias);
    QImage mask(8 + 8 * int(text.size()), 16, QImage::Format_ARGB32);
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
    if (cache.size() > 4096)
        cache.clear();
    return *cache.insert(number, std::move(pixels));
}

} // namespace

void drawEventLabel(QImage& image, int x, int y, int number, uint8_t index)
{
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const int w = image.width(), h = image.height();
    for (const QPoint& o : labelPixels(number)) {
        const int px = x + o.x(), py = y + o.y();
        if (px < 0 || py < 0 || px >= w || py >= h)
            continue;
        if (indexed)
            image.scanLine(py)[px] = index;
        else
            reinterpret_cast<QRgb*>(image.scanLine(py))[px] = 0xFFFFFF00;
    }
}
