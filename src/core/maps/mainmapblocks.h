#pragma once
// Blocks of the main map and their building references. On the map a
// reference names the cell whose building covers a cell ((0, 0): none); in a
// held block or a module it is relative to the block ((-1, -1): none), so a
// building copied with the cells that refer to it keeps them after a paste.

#include "core/maps/maptypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

/// Deep copy: shape and all layers.
void copyMap(Tmap& dest, const Tmap& source);

/// Makes the references of a block copied from `copied` (map cells) relative
/// to the block: (-1, -1) for none, for a reference outside the rectangle and
/// for one whose target cell in the block holds no building (value below 1).
void calCopyMap(Tmap& block, const QRect& copied);

/// Turns block-relative references back into map references for a paste into
/// `target` (map cells): (0, 0) for none, for one outside the block, for one
/// whose block cell holds no building and for one landing outside the map.
void calBackCopyMap(Tmap& block, const QRect& target, QSize mapSize);

/// The rectangle a w x h block covers when its last column and row fall on `at`.
QRect pasteTarget(const Tmap& block, QPoint at);

/// Five layers of the rectangle between two map cells (inclusive, any
/// order), references made block-relative.
Tmap copyMainBlock(const Tmap& map, QPoint a, QPoint b);

/// The 1 x 1 block "全部" starts with: no pictures, no reference.
Tmap emptyMainBlock();
