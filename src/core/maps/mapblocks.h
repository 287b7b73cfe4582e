#pragma once
// Blocks of cells held by the map editors: the hover preview that shows a
// block (or one picture) under the mouse, stamping a block into a map, and
// the preview picture written beside a module file.

#include "core/maps/mappictures.h"

#include <QImage>
#include <QPoint>
#include <functional>

enum class BlockKind { Scene, MainMap, War };

using AnchorFn = std::function<QPoint(int column, int row)>;

/// Map cell of block cell (i, j) when the block's last column and row fall on `at`.
inline QPoint blockCellTarget(const Tmap& block, QPoint at, int i, int j)
{
    return QPoint(at.x() - (block.x - 1) + i, at.y() - (block.y - 1) + j);
}

/// Hover preview of a block on the working bitmap: `layer` 0..2 alone, or
/// -1 for layers 0, 1, 2 one after the other (battle blocks: each cell's
/// ground and building before the next cell). Scene blocks raise building
/// and air by their own elevation layers when all layers are shown.
void drawBlockHover(QImage& working, const MapPictures& pictures, const Tmap& block, QPoint at, int layer,
                    BlockKind kind, const AnchorFn& anchorOf);

/// Copies `layers` of the block into the map, placed as the hover shows it;
/// cells falling outside the map are skipped.
void stampBlock(Tmap& map, const Tmap& block, QPoint at, std::initializer_list<int> layers);

/// Copy of every layer of the rectangle between two cells (inclusive, any order).
Tmap copyBlock(const Tmap& map, QPoint a, QPoint b);

/// The preview bitmap of a module: (w + h) * 18 + 150 by (w + h) * 9 + 150,
/// black, 8-bit with the palette in the RLE mode, 32-bit otherwise.
QImage blockPreviewPicture(const Tmap& block, const MapPictures& pictures, const PaletteTable& palette, BlockKind kind);
