#pragma once
// The picture viewer's grid: ten numbered cells per row, each 100 pixels
// high with the number in its top 10 pixels and the thumbnail below. The
// grid is drawn into an image the window shows; the window only adds the
// hover frame.

#include "core/pictures/palettetable.h"
#include "core/pictures/picturegroup.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>

constexpr int kGridColumns = 10;
constexpr int kGridCellHeight = 100;
constexpr int kGridNumberHeight = 10;
constexpr int kGridThumbHeight = kGridCellHeight - kGridNumberHeight;

/// Size a picture is drawn at in a cell of `cellWidth` x 90: its own size
/// when it fits, else scaled to the cell's limiting side (rounded to
/// nearest, halves to even, at least 1 pixel).
QSize thumbnailSize(QSize picture, int cellWidth);

struct PictureGridStyle {
    QColor background = Qt::white;
    QColor text = Qt::red;
    QFont font;
};

struct PictureGridResult {
    QImage image;
    int lastRow = 0;  // index of the last row reached
};

/// Draws pictures first..last (never past the group's end) into an image of
/// `size`, row by row until a row would start at or below the bottom. RLE8
/// pictures are decoded onto the background with `palette`; PNG pictures are
/// drawn with their own transparency. A damaged picture (picturehealth.h)
/// shows the damaged mark in the text colour instead.
PictureGridResult renderPictureGrid(const PictureGroup& group, int first, int last, QSize size,
                                    const PaletteTable& palette, const PictureGridStyle& style);

/// The picture a picture draws as, at its own size on `background`; null
/// for pictures that draw nothing and for damaged ones.
QImage pictureThumbnailImage(const QByteArray& picture, const PaletteTable& palette, QColor background);
