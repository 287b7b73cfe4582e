/*
 * Grid arithmetic for 36 x 18 diamonds anchored at their bottom corner. pickCell turns a point
 * back into the nearest cell. outlineOffsets builds the outline once and hands the same vector to
 * every caller. shellOrder and rectangleCells list cells in the orders the views visit them.
 */
#include "core/maps/isogeometry.h"

#include <algorithm>
#include <cmath>

namespace iso {

QPoint pickCell(int cx, int cy, int mx, int my)
{
    const double dx = mx - cx;
    // Adding HalfHeight moves from the bottom-corner anchor to the diamond's centre, so rounding
    // picks the nearest centre.
    const double dy = my - cy + HalfHeight;
    // nearbyint under the default rounding mode rounds halves to even.
    const double column = std::nearbyint((dx / HalfWidth + dy / HalfHeight) / 2.0);
    const double row = std::nearbyint((dy / HalfHeight - dx / HalfWidth) / 2.0);
    return QPoint(int(column), int(row));
}

const std::vector<QPoint>& outlineOffsets()
{
    static const std::vector<QPoint> offsets = [] {
        // From the bottom pair, eight rows widen by two pixels each, row −9 holds the outer pair
        // at −18 and 17, eight rows narrow again, and the top pair closes it: 70 offsets.
        std::vector<QPoint> o{{-1, 0}, {0, 0}};
        for (int i = 1; i <= 8; ++i) {
            o.insert(o.end(), {{-2 * i - 1, -i}, {-2 * i, -i}, {2 * i, -i}, {2 * i + 1, -i}});
        }
        o.insert(o.end(), {{-18, -9}, {17, -9}});
        for (int i = 1; i <= 8; ++i) {
            const int y = -9 - i;
            o.insert(o.end(), {{2 * i - 19, y}, {2 * i - 18, y}, {-2 * i + 17, y}, {-2 * i + 18, y}});
        }
        o.insert(o.end(), {{-1, -17}, {0, -17}});
        return o;
    }();
    return offsets;
}

std::vector<QPoint> shellOrder(int columns, int rows)
{
    std::vector<QPoint> out;
    if (columns <= 0 || rows <= 0)
        return out;
    out.reserve(size_t(columns) * size_t(rows));
    // A 3 × 2 grid visits (0,0) (1,0) (2,0) (0,1), then (1,1) (2,1), six cells.
    for (int s = 0; s < std::min(columns, rows); ++s) {
        for (int c = s; c < columns; ++c)
            out.emplace_back(c, s);
        for (int r = s + 1; r < rows; ++r)
            out.emplace_back(s, r);
    }
    return out;
}

std::vector<QPoint> rectangleCells(QPoint a, QPoint b)
{
    std::vector<QPoint> out;
    const int c1 = std::min(a.x(), b.x()), c2 = std::max(a.x(), b.x());
    const int r1 = std::min(a.y(), b.y()), r2 = std::max(a.y(), b.y());
    // Column by column: all rows of the first column come first.
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r)
            out.emplace_back(c, r);
    return out;
}

} // namespace iso
