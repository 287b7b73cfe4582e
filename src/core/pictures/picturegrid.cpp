/*
 * Renders a group's pictures into one numbered grid image. renderPictureGrid lays cells out ten
 * per row, and each cell goes through drawCellPicture, which shows the damaged mark or gets a
 * full-size image from pictureThumbnailImage and scales it into the cell by thumbnailSize.
 */
#include "core/pictures/picturegrid.h"
#include "core/pictures/damagedmark.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/rle8.h"

#include <QPainter>
#include <cmath>

QSize thumbnailSize(QSize picture, int cellWidth)
{
    const int w = picture.width(), h = picture.height();
    // The side that overflows most sets the scale: 200x45 in an 80-wide cell gives 45/90 = 0.5
    // below 200/80 = 2.5, so width wins and the result is 80 x round(45*80/200) = 80x18; 50x180
    // gives 25x90.
    if (w <= cellWidth && h <= kGridThumbHeight)
        return picture;
    // std::nearbyint rounds halves to even in the default rounding mode.
    if (double(h) / kGridThumbHeight >= double(w) / cellWidth)
        return QSize(std::max(1, int(std::nearbyint(double(w) * kGridThumbHeight / h))), kGridThumbHeight);
    return QSize(cellWidth, std::max(1, int(std::nearbyint(double(h) * cellWidth / w))));
}

QImage pictureThumbnailImage(const QByteArray& picture, const PaletteTable& palette, QColor background)
{
    // Fewer than 8 bytes, as in an empty picture, draws nothing.
    if (picture.size() < 8 || groupPictureHealth(picture).damaged())
        return QImage();
    if (isPngPicture(picture)) {
        const QSize size = pictureSize(picture);
        if (size.isEmpty())
            return QImage();
        return QImage::fromData(picture, "PNG");
    }
    const QSize size = pictureSize(picture);
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_BGR888);  // the 24-bit scratch bitmap
    if (image.isNull())
        return QImage();
    image.fill(background);
    drawRLE8(picture, image, palette, false, 0, 0);
    return image;
}

namespace {

// One cell's picture, scaled down into `box` when it does not fit; a damaged
// one shows the damaged mark instead.
void drawCellPicture(QPainter& p, const QByteArray& picture, const QRect& box, const PaletteTable& palette,
                     const PictureGridStyle& style)
{
    if (groupPictureHealth(picture).damaged()) {
        drawDamagedMark(p, box, style.text, style.background);
        return;
    }
    const QImage thumb = pictureThumbnailImage(picture, palette, style.background);
    if (thumb.isNull())
        return;
    const QRect dest(box.topLeft(), thumbnailSize(thumb.size(), box.width()));
    // Reduced pictures are filtered, so dithered shadows do not turn into blots.
    p.setRenderHint(QPainter::SmoothPixmapTransform, dest.size() != thumb.size());
    p.drawImage(dest, thumb);
}

} // namespace

PictureGridResult renderPictureGrid(const PictureGroup& group, int first, int last, QSize size,
                                    const PaletteTable& palette, const PictureGridStyle& style)
{
    PictureGridResult out;
    // A zero size would give a null image, so it is raised to 1x1.
    out.image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.image.fill(style.background);
    const int cellWidth = size.width() / kGridColumns;
    QPainter p(&out.image);
    p.setFont(style.font);
    p.setPen(style.text);
    const int end = std::min(last, int(group.size()) - 1);
    // Cells count from 0 whatever first is, so picture max(first, 0) sits top left; a height of
    // 250 draws rows 0 to 2 and stops at row 3, which would start at 300.
    for (int n = std::max(first, 0), cell = 0; n <= end; ++n, ++cell) {
        const int column = cell % kGridColumns, row = cell / kGridColumns;
        if (row * kGridCellHeight >= size.height())
            break;
        out.lastRow = row;
        const QRect thumbBox(column * cellWidth, row * kGridCellHeight + kGridNumberHeight, cellWidth, kGridThumbHeight);
        drawCellPicture(p, group[size_t(n)].data, thumbBox, palette, style);
        // The number is drawn after the picture so it stays on top; its box is 4 pixels taller
        // than the number strip and unclipped.
        p.drawText(QRect(column * cellWidth, row * kGridCellHeight, cellWidth, kGridNumberHeight + 4),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::number(n));
    }
    return out;
}
