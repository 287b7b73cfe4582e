/*
 * Decodes RLE8 pictures into several kinds of target through one template decoder, decodeRLE8.
 * Each public drawRLE8 supplies a store lambda that turns an already clipped run of palette
 * indexes into pixels: 8-bit indexes, sampled 8-bit, BGR bytes, 32-bit lookup values or Tbmpdata
 * rows. The QImage overload picks a raw surface by format and falls back to the painter overload.
 * The painter overload renders only the visible part into a temporary ARGB32 image and draws that
 * image.
 */
#include "core/pictures/rle8.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/picturehealth.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// The default row filter: no row is skipped.
struct EveryRow {
    bool operator()(int) const { return true; }
};

// The one decoder. `store(row, column, indexes, count)` receives each run
// already clipped to the target; it is inlined per target kind, so the inner
// loops see no calls per pixel. Rows that `wanted` turns down are skipped
// by their length byte alone.
template <class Store, class RowWanted = EveryRow>
inline void decodeRLE8(const char* picture, qsizetype size, int targetWidth, int targetHeight, bool anchored,
                       int x, int y, Store&& store, RowWanted wanted = {})
{
    RLE8Header h;
    if (size <= 8 || !readRLE8Header(picture, size, h))
        return;
    const int left = anchored ? x - h.xOffset : x;
    const int top = anchored ? y - h.yOffset : y;
    // Rejects pictures wholly outside the target and those with no rows; partial overlaps are left
    // to the per-run clipping.
    if (left > targetWidth || left + h.width < 0 || top > targetHeight || top + h.height < 0 || h.height <= 0)
        return;
    const uint8_t* q = reinterpret_cast<const uint8_t*>(picture) + 8;
    const uint8_t* const end = reinterpret_cast<const uint8_t*>(picture) + size;
    // Decoding also ends when the bytes run out before height rows, leaving the remaining rows
    // undrawn.
    for (int r = 0; r < h.height && q < end; ++r) {
        const int n = *q++;
        if (n > end - q)
            return;  // the row's bytes would lie beyond the picture
        const uint8_t* const rowEnd = q + n;
        const int row = top + r;
        // Rows only increase, so the first row past the bottom ends the whole picture.
        if (row >= targetHeight)
            return;
        if (row < 0 || !wanted(row)) {
            q = rowEnd;
            continue;
        }
        int px = left;
        while (q < rowEnd) {
            px += *q++;
            // A skip byte that is the row's last byte ends the row with no run.
            if (q == rowEnd)
                break;
            const int claimed = *q++;
            // A count claiming more bytes than the row holds is cut to the row's end; px then
            // advances by the cut count.
            const int count = std::min(claimed, int(rowEnd - q));
            // Clipping is done against the target only. For example, px -3, count 5 and target
            // width 10 give from 0 and to 2, so the store gets 2 indexes starting at q + 3.
            const int from = std::max(px, 0);
            const int to = std::min(px + count, targetWidth);
            if (from < to)
                store(row, from, q + (from - px), to - from);
            q += count;
            px += count;
        }
    }
}

inline void storeBgr(uint8_t* d, const uint8_t* src, int n, const PaletteTable& palette)
{
    for (int i = 0; i < n; ++i, d += 3) {
        // palette.rgb holds red, green, blue per index; they are stored reversed as blue, green,
        // red.
        const uint8_t* c = &palette.rgb[size_t(src[i]) * 3];
        d[0] = c[2];
        d[1] = c[1];
        d[2] = c[0];
    }
}

inline void storeLut(uint32_t* d, const uint8_t* src, int n, const uint32_t* lut)
{
    for (int i = 0; i < n; ++i)
        d[i] = lut[src[i]];
}

} // namespace

std::array<uint32_t, 256> paletteLut32(const PaletteTable& palette, bool opaque)
{
    std::array<uint32_t, 256> lut{};
    for (int i = 0; i < 256; ++i)
        lut[size_t(i)] = opaque ? palette.argb(i) : (palette.argb(i) & 0xFFFFFFu);
    return lut;
}

RLE8Surface8 surface8(QImage& image)
{
    return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

RLE8Surface24 surface24(QImage& image)
{
    return {image.bits(), image.width(), image.height(), image.bytesPerLine()};
}

RLE8Surface32 surface32(QImage& image)
{
    // The stride stays in bytes; the 32-bit store below steps rows through a byte pointer.
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine()};
}

void drawRLE8(const char* picture, qsizetype size, const RLE8Surface8& t, bool anchored, int x, int y)
{
    if (!t.bits)
        return;
    decodeRLE8(picture, size, t.width, t.height, anchored, x, y, [&](int row, int col, const uint8_t* src, int n) {
        uint8_t* d = t.bits + row * t.stride + col;
        if (n <= 16) {  // most runs are short; a call to memcpy costs more than the copy
            for (int i = 0; i < n; ++i)
                d[i] = src[i];
        } else {
            std::memcpy(d, src, size_t(n));
        }
    });
}

void drawRLE8(const char* picture, qsizetype size, const RLE8SampledSurface8& t, bool anchored, int x, int y)
{
    if (!t.target.bits)
        return;
    decodeRLE8(
        picture, size, t.fullWidth, t.fullHeight, anchored, x, y,
        [&](int row, int col, const uint8_t* src, int n) {
            // Runs arrive in full-picture coordinates; targetRow[row] is at least 0 here because
            // the row filter below skipped all others.
            uint8_t* d = t.target.bits + t.targetRow[row] * t.target.stride;
            const int* from = t.sourceColumn;
            // Every target column whose sample falls in full columns col to col + n - 1 is filled.
            // For example, with sourceColumn {0, 2} and firstColumn {0, 1, 1, 2, 2}, a run at col
            // 1 with n 3 fills only target column 1 from src[2 - 1]. firstColumn needs fullWidth +
            // 1 entries, because col + n can reach fullWidth.
            for (int tx = t.firstColumn[col], end = t.firstColumn[col + n]; tx < end; ++tx)
                d[tx] = src[from[tx] - col];
        },
        [&](int row) { return t.targetRow[row] >= 0; });
}

void drawRLE8(const char* picture, qsizetype size, const RLE8Surface24& t, const PaletteTable& palette,
              bool anchored, int x, int y)
{
    if (!t.bits)
        return;
    decodeRLE8(picture, size, t.width, t.height, anchored, x, y, [&](int row, int col, const uint8_t* src, int n) {
        storeBgr(t.bits + row * t.stride + col * 3, src, n, palette);
    });
}

void drawRLE8(const char* picture, qsizetype size, const RLE8Surface32& t, const uint32_t* lut, bool anchored,
              int x, int y)
{
    if (!t.bits)
        return;
    decodeRLE8(picture, size, t.width, t.height, anchored, x, y, [&](int row, int col, const uint8_t* src, int n) {
        storeLut(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(t.bits) + row * t.stride) + col, src, n, lut);
    });
}

void drawRLE8(const QByteArray& picture, QImage& target, const PaletteTable& palette, bool anchored, int x, int y)
{
    if (target.isNull() || picture.size() <= 8)
        return;
    switch (target.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        drawRLE8(picture.constData(), picture.size(), surface8(target), anchored, x, y);
        return;
    case QImage::Format_BGR888:
        drawRLE8(picture.constData(), picture.size(), surface24(target), palette, anchored, x, y);
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    // An opaque table has alpha 255, so premultiplied and plain values are the same.
    case QImage::Format_ARGB32_Premultiplied: {
        const auto lut = paletteLut32(palette);
        drawRLE8(picture.constData(), picture.size(), surface32(target), lut.data(), anchored, x, y);
        return;
    }
    default: {
        // Other formats go through the painter overload, which draws via a temporary ARGB32 image.
        QPainter painter(&target);
        drawRLE8(picture, painter, palette, anchored, x, y);
    }
    }
}

QImage renderRLE8(const QByteArray& picture, const PaletteTable& palette)
{
    const QSize size = rle8DrawnSize(picture);
    // Unlike the raw draws, damaged pictures give a null image here instead of a partial drawing.
    if (size.isEmpty() || rle8PictureHealth(picture.constData(), picture.size()).damaged())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    image.fill(Qt::transparent);
    drawRLE8(picture, image, palette, false, 0, 0);
    return image;
}

void drawRLE8(const QByteArray& picture, QPainter& painter, const PaletteTable& palette, bool anchored, int x,
              int y)
{
    RLE8Header h;
    const QSize size = rle8DrawnSize(picture);
    if (size.isEmpty() || !painter.device() || !readRLE8Header(picture, h))
        return;
    // The placement is resolved here, so the inner draw below runs unanchored.
    const QRect placed(QPoint(anchored ? x - h.xOffset : x, anchored ? y - h.yOffset : y), size);
    // Only the part that can reach the device is drawn: a picture far larger
    // than its target then costs what the target does.
    QRect visible = painter.worldTransform().inverted().mapRect(QRect(0, 0, painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect().toAlignedRect();
    // The one-pixel margin covers rounding in the inverse-mapped device rectangle.
    const QRect part = placed & visible.adjusted(-1, -1, 1, 1);
    if (part.isEmpty())
        return;
    QImage image(part.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return;
    image.fill(Qt::transparent);
    // The offset is zero or negative, because part lies inside placed. For example, placed at x
    // -50 with part at x -1 draws at x -49 in the temporary image.
    drawRLE8(picture, image, palette, false, placed.left() - part.left(), placed.top() - part.top());
    painter.drawImage(part.topLeft(), image);
}

void drawRLE8(const QByteArray& picture, Tbmpdata& target, const PaletteTable& palette, bool anchored, int x, int y)
{
    // Rows without a buffer in data are treated as lying below the target, so they end decoding.
    const int height = std::min<int>(target.height, int(target.data.size()));
    // Any format other than Indexed8, BGR888 or RGB888 is treated as 4 bytes per pixel; RGB888 is
    // also written in blue, green, red order.
    const int bytesPerPixel = target.pixelperbit == QImage::Format_Indexed8 ? 1
        : target.pixelperbit == QImage::Format_BGR888 || target.pixelperbit == QImage::Format_RGB888 ? 3
                                                                                                      : 4;
    // With the alpha byte cleared, the 4-byte pixels match the game's blue, green, red, 0 layout.
    const auto lut = paletteLut32(palette, false);
    decodeRLE8(picture.constData(), picture.size(), target.width, height, anchored, x, y,
               [&](int row, int col, const uint8_t* src, int n) {
                   QByteArray& line = target.data[size_t(row)];
                   // A short row buffer is a caller's slip; never write past it.
                   const int room = int(line.size() / bytesPerPixel) - col;
                   n = std::min(n, room);
                   if (n <= 0)
                       return;
                   uint8_t* d = reinterpret_cast<uint8_t*>(line.data()) + col * bytesPerPixel;
                   if (bytesPerPixel == 1)
                       std::memcpy(d, src, size_t(n));
                   else if (bytesPerPixel == 3)
                       storeBgr(d, src, n, palette);
                   else
                       for (int i = 0; i < n; ++i)
                           std::memcpy(d + i * 4, &lut[src[i]], 4);  // blue, green, red, 0 on little-endian
               });
}
