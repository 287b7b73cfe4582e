#include "core/pictures/rle8.h"

#include <algorithm>
#include <vector>

namespace {

// Above this width a row may need more than the 255 bytes its length byte
// can count; at or below it even alternating pixels fit.
constexpr int kAlwaysFits = 168;
// A row holds one length byte of 255 at most: skip 0, count 253, 253 indexes.
constexpr int kMaxOpaqueWidth = 253;

inline bool isTransparent(QRgb pixel, RLE8Transparency mode, QRgb key)
{
    switch (mode) {
    case RLE8Transparency::KeyColor:
        return ((pixel ^ key) & 0xFFFFFFu) == 0;
    case RLE8Transparency::AlphaMask:
        return qAlpha(pixel) == 0;
    case RLE8Transparency::None:
        break;
    }
    return false;
}

// The colour a solid pixel is matched with: in alpha mode the pixel drawn over black.
inline QRgb solidColor(QRgb pixel, RLE8Transparency mode)
{
    if (mode != RLE8Transparency::AlphaMask || qAlpha(pixel) == 255)
        return pixel;
    const int a = qAlpha(pixel);
    return qRgb(qRed(pixel) * a / 255, qGreen(pixel) * a / 255, qBlue(pixel) * a / 255);
}

struct Region {
    QImage image;   // ARGB32 or RGB32 rows
    QPoint origin;  // where the rectangle starts in `image`
};

// The rectangle as 32-bit rows; a 32-bit source inside its bounds is used as
// it is. Pixels outside the source read as transparent (the key colour in key mode).
Region sourceRegion(const QImage& source, const QRect& rect, RLE8Transparency mode, QRgb key)
{
    const bool direct = source.rect().contains(rect)
        && (source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32);
    if (direct)
        return {source, rect.topLeft()};
    QImage region(rect.size(), QImage::Format_ARGB32);
    region.fill(mode == RLE8Transparency::KeyColor ? key : 0u);
    const QRect inside = source.rect().intersected(rect);
    if (inside.isEmpty())
        return {region, QPoint(0, 0)};
    const QImage part = source.copy(inside).convertToFormat(QImage::Format_ARGB32);
    const int dx = inside.left() - rect.left();
    for (int y = 0; y < part.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        std::copy(s, s + part.width(), reinterpret_cast<QRgb*>(region.scanLine(inside.top() - rect.top() + y)) + dx);
    }
    return {region, QPoint(0, 0)};
}

char* writeHeader(char* out, int width, int height, int xOffset, int yOffset)
{
    for (int v : {width, height, xOffset, yOffset}) {
        *out++ = char(v & 0xFF);
        *out++ = char((v >> 8) & 0xFF);
    }
    return out;
}

char* encodeOpaqueRow(char* out, const QRgb* px, int width, PaletteMatcher& matcher)
{
    *out++ = char(width + 2);
    *out++ = char(0);
    *out++ = char(width);
    for (int i = 0; i < width; ++i)
        *out++ = char(matcher.match(px[i]));
    return out;
}

char* encodeMaskedRow(char* out, const QRgb* px, int width, RLE8Transparency mode, QRgb key, PaletteMatcher& matcher)
{
    char* const length = out++;
    int skip = 0;
    int i = 0;
    while (i < width) {
        if (isTransparent(px[i], mode, key)) {
            if (skip == 255) {  // a longer gap is 255 transparent pixels and an empty run
                *out++ = char(255);
                *out++ = char(0);
                skip = 0;
            }
            ++skip;
            ++i;
            continue;
        }
        int end = i;
        while (end < width && end - i < 255 && !isTransparent(px[end], mode, key))
            ++end;
        *out++ = char(skip);
        *out++ = char(end - i);
        for (; i < end; ++i)
            *out++ = char(matcher.match(solidColor(px[i], mode)));
        skip = 0;
    }
    *length = char(std::min<qsizetype>(out - length - 1, 255));
    return out;
}

} // namespace

int fitRLE8Width(const QRgb* row, int width, RLE8Transparency mode, QRgb key)
{
    if (width <= kAlwaysFits)
        return width;
    enum { Start, Transparent, Solid } state = Start;
    int bytes = 0;
    int run = 0;
    for (int i = 0; i < width; ++i) {
        const bool clear = isTransparent(row[i], mode, key);
        if (state == Start) {
            bytes += clear ? 1 : 3;
            run = 1;
        } else if (clear && state == Transparent) {
            bytes += run == 255 ? 2 : 0;
            run = run == 255 ? 1 : run + 1;
        } else if (!clear && state == Solid) {
            bytes += run == 255 ? 3 : 1;
            run = run == 255 ? 1 : run + 1;
        } else {
            bytes += clear ? 1 : 2;
            run = 1;
        }
        state = clear ? Transparent : Solid;
        // The walk of a shorter width is a prefix of this one, so the first
        // overflow at pixel i means width i is the largest that fits.
        if (bytes > 255)
            return std::max(i, kAlwaysFits);
    }
    return width;
}

QByteArray encodeRLE8(const QImage& source, const QRect& rect, RLE8Transparency mode, QRgb key, int xOffset,
                      int yOffset, const PaletteTable& palette, int paletteCount)
{
    QByteArray out(8, Qt::Uninitialized);
    if (rect.width() <= 0 || rect.height() <= 0 || source.isNull()) {
        writeHeader(out.data(), rect.width(), rect.height(), xOffset, yOffset);
        return out;
    }
    const Region region = sourceRegion(source, rect, mode, key);
    auto row = [&](int r) {
        return reinterpret_cast<const QRgb*>(region.image.constScanLine(region.origin.y() + r)) + region.origin.x();
    };
    int width = rect.width();
    if (mode == RLE8Transparency::None) {
        width = std::min(width, kMaxOpaqueWidth);
    } else {
        for (int r = 0; r < rect.height() && width > kAlwaysFits; ++r)
            width = std::min(width, fitRLE8Width(row(r), width, mode, key));
    }
    // Room for any row: a length byte, and at most three bytes per pixel
    // plus two per 255-pixel gap; the picture is cut to its length after.
    const qsizetype rowRoom = 1 + 3 * qsizetype(width) + 2 * (width / 255 + 1);
    out.resize(8 + rowRoom * rect.height());
    char* at = writeHeader(out.data(), width, rect.height(), xOffset, yOffset);
    PaletteMatcher matcher(palette, paletteCount);
    for (int r = 0; r < rect.height(); ++r)
        at = mode == RLE8Transparency::None ? encodeOpaqueRow(at, row(r), width, matcher)
                                            : encodeMaskedRow(at, row(r), width, mode, key, matcher);
    out.resize(at - out.constData());
    return out;
}
