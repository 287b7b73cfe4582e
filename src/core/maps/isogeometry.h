#pragma once
// The isometric grid: 36 x 18 pixel diamonds anchored at their bottom
// corner, the way back from a mouse point to a cell, the outline shape and
// the orders in which the views visit cells.

#include <QPoint>
#include <array>
#include <vector>

namespace iso {

constexpr int HalfWidth = 18;   // a cell is 36 pixels wide
constexpr int HalfHeight = 9;   // and 18 high

/// Anchor (bottom corner of the diamond) of a cell whose (0, 0) sits at (cx, cy).
inline QPoint cellAnchor(int cx, int cy, int column, int row)
{
    return QPoint(cx + HalfWidth * (column - row), cy + HalfHeight * (column + row));
}

/// The cell under a point, rounding halves to even; may lie outside the map.
QPoint pickCell(int cx, int cy, int mx, int my);

/// Offsets from the anchor of the 2-pixel-wide diamond outline, in drawing order.
const std::vector<QPoint>& outlineOffsets();

/// Scene and battle order: shells s = 0.., row s from column s rightwards,
/// then column s from row s + 1 down. Each cell once.
std::vector<QPoint> shellOrder(int columns, int rows);

/// Every cell of the rectangle between two corners (inclusive, any order),
/// column by column.
std::vector<QPoint> rectangleCells(QPoint a, QPoint b);

} // namespace iso
