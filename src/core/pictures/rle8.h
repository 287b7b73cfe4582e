#pragma once
// The RLE8 picture codec. A picture is an 8-byte header (see pictureinfo.h)
// then `height` rows; a row is one length byte n and n bytes read as repeated
// (skip, count, count palette indexes). Transparent pixels are never written,
// so whatever a target held shows through.
//
// Decoding never fails and never touches memory outside the picture bytes or
// the target: runs are clipped to the target's rows and columns. Pictures of
// 8 bytes or fewer draw nothing. `anchored` places the anchor (x offset,
// y offset of the header) at (x, y); otherwise the top-left corner is (x, y).
// The raw targets allocate nothing; they are the map drawing hot path.

#include "core/pictures/palettetable.h"
#include "core/pictures/picturetypes.h"
#include "core/pictures/palettematch.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>

class QPainter;

/// Rows of one byte per pixel; a drawn pixel stores its palette index.
struct RLE8Surface8 {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;  // bytes from one row to the next
};

/// An 8-bit target that stands for a larger picture shrunk to the nearest
/// pixel: pictures are placed and clipped at the larger picture's
/// coordinates, and only the pixels the shrink keeps are stored, each at its
/// place in `target`. Every target pixel then holds what the larger picture
/// would hold at its sampled pixel, without the larger picture existing.
struct RLE8SampledSurface8 {
    RLE8Surface8 target;  // the shrunk picture
    int fullWidth = 0;    // the larger picture
    int fullHeight = 0;
    const int* targetRow = nullptr;     // per full row: the target row that samples it, or -1
    const int* firstColumn = nullptr;   // per full column, and one past the last: the first target column sampling it or one right of it
    const int* sourceColumn = nullptr;  // per target column: the full column it samples
};

/// Rows of three bytes per pixel; a drawn pixel stores blue, green, red.
struct RLE8Surface24 {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;
};

/// Rows of 32-bit pixels; a drawn pixel stores lut[index] (see paletteLut32).
struct RLE8Surface32 {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    qsizetype stride = 0;  // in bytes
};

/// 32-bit values of a palette for RLE8Surface32: alpha 255 with `opaque`
/// (QImage RGB32/ARGB32 pixels), else blue, green, red, 0 as the game stores them.
std::array<uint32_t, 256> paletteLut32(const PaletteTable& palette, bool opaque = true);

/// Surfaces over a QImage (Indexed8/Grayscale8, BGR888, RGB32/ARGB32 formats).
RLE8Surface8 surface8(QImage& image);
RLE8Surface24 surface24(QImage& image);
RLE8Surface32 surface32(QImage& image);

void drawRLE8(const char* picture, qsizetype size, const RLE8Surface8& target, bool anchored, int x, int y);
void drawRLE8(const char* picture, qsizetype size, const RLE8SampledSurface8& target, bool anchored, int x, int y);
void drawRLE8(const char* picture, qsizetype size, const RLE8Surface24& target, const PaletteTable& palette,
              bool anchored, int x, int y);
void drawRLE8(const char* picture, qsizetype size, const RLE8Surface32& target, const uint32_t* lut,
              bool anchored, int x, int y);

/// Any QImage: the raw targets for the formats above, a painter for others.
void drawRLE8(const QByteArray& picture, QImage& target, const PaletteTable& palette, bool anchored, int x, int y);
/// A painter (per-pixel colour): draws the picture's solid pixels in palette colours.
void drawRLE8(const QByteArray& picture, QPainter& painter, const PaletteTable& palette, bool anchored, int x, int y);
/// A Tbmpdata buffer: 8-bit stores the index, 24-bit blue, green, red, 32-bit blue, green, red, 0.
void drawRLE8(const QByteArray& picture, Tbmpdata& target, const PaletteTable& palette, bool anchored, int x, int y);

/// The picture alone as an ARGB32 image of its own size: drawn pixels opaque,
/// transparent pixels alpha 0. Null for pictures that draw nothing and for
/// damaged ones (picturehealth.h).
QImage renderRLE8(const QByteArray& picture, const PaletteTable& palette);

enum class RLE8Transparency {
    KeyColor,   // pixels of exactly the key colour (red, green, blue) are transparent
    AlphaMask,  // pixels of alpha 0 are transparent; others count as drawn over black
    None,       // every pixel is drawn; the width is cut to 253
};

/// Largest width (at most `width`) whose row encodes in 255 bytes; rows of
/// 168 pixels or fewer always fit. `row` holds at least `width` pixels.
int fitRLE8Width(const QRgb* row, int width, RLE8Transparency mode, QRgb key);

/// Encodes `rect` of `source` (any format; read as ARGB32) into an RLE8
/// picture with the given anchor offsets, matching colours against the first
/// `paletteCount` palette entries. The width shrinks until every row fits a
/// length byte (the picture is cut on the right). An empty rectangle gives
/// the 8-byte header with that width and height.
QByteArray encodeRLE8(const QImage& source, const QRect& rect, RLE8Transparency mode, QRgb key,
                      int xOffset, int yOffset, const PaletteTable& palette, int paletteCount);
