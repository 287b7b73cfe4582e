/*
 * Paints the starting positions on the battle field thumbnail and converts between cells and
 * thumbnail points. warMarkerPoint projects a cell diagonally onto the thumbnail, drawWarPoint
 * paints a clipped diamond above that point, and warThumbnailCell inverts the projection at the
 * diamond's centre. drawWarPos paints enemies, then allies, then the selection, so later colours
 * cover earlier ones on a shared cell.
 */
#include "core/events/battlemarkers.h"

#include <cmath>

namespace {

void setPixel(QImage& image, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        image.setPixel(x, y, colour);
}

void drawRow(QImage& image, int posx, int y, int half, QRgb colour)
{
    for (int b = -half; b <= half; ++b)
        setPixel(image, posx + b, y, colour);
}

void drawSide(QImage& image, const WarPositions& positions, WarSide side, int scale, QRgb colour)
{
    const std::vector<TWarpos>& list = side == WarSide::Ally ? positions.allies : positions.enemies;
    for (int k = 0; k < int(list.size()); ++k)
        if (positions.shown({side, k})) {
            const QPoint at = warMarkerPoint(list[size_t(k)].x, list[size_t(k)].y, scale);
            drawWarPoint(image, at.x(), at.y(), scale, colour);
        }
}

} // namespace

QPoint warMarkerPoint(int x, int y, int scale)
{
    const int ox = warthumb::Side * scale / 2;
    // 64 s - 62 s leaves 2 s: cell (10, 4) at scale 3 lands at (192 + 18, 6 + 42) = (210, 48).
    const int oy = warthumb::Side * scale / 2 - 62 * scale;
    return QPoint(ox + scale * (x - y), oy + scale * (x + y));
}

QPoint warThumbnailCell(QPoint at, int scale)
{
    const double ox = warthumb::Side * scale / 2;
    const double halfHeight = warthumb::Side * scale / 2;
    const double s2 = 2.0 * scale;
    // nearbyint under the default rounding mode rounds halves to even.
    const double column = std::nearbyint((at.x() + at.y() - ox - halfHeight + 63.0 * scale) / s2);
    const double row = std::nearbyint((ox + at.y() - halfHeight + 63.0 * scale - at.x()) / s2);
    return QPoint(int(column), int(row));
}

void drawWarPoint(QImage& image, int posx, int posy, int scale, QRgb colour)
{
    // Row i below the middle and its mirror above are each 2i + 1 pixels wide; at i = s both fall
    // on posy - s, so the diamond spans 2 s + 1 rows.
    for (int i = 0; i <= scale; ++i) {
        drawRow(image, posx, posy - i, i, colour);              // lower half, widening upwards
        drawRow(image, posx, posy + i - 2 * scale, i, colour);  // upper half, widening downwards
    }
}

void drawWarPos(QImage& image, const WarPositions& positions, std::optional<WarPositionRef> selected, int scale)
{
    drawSide(image, positions, WarSide::Enemy, scale, warthumb::EnemyColour);
    drawSide(image, positions, WarSide::Ally, scale, warthumb::AllyColour);
    if (selected && positions.shown(*selected))
        if (const TWarpos* p = positions.find(*selected)) {
            const QPoint at = warMarkerPoint(p->x, p->y, scale);
            drawWarPoint(image, at.x(), at.y(), scale, warthumb::SelectedColour);
        }
}
