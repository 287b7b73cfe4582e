#pragma once
// Reading the few numbers a picture carries: the RLE8 header (width, height,
// anchor offsets) or a PNG picture's pixel size.

#include "core/model/sharedhelpers.h"

#include <QByteArray>
#include <QSize>
#include <cstdint>

/// The 8-byte RLE8 header: signed 16-bit width, height, x offset, y offset.
struct RLE8Header {
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int yOffset = 0;
};

/// Header of an RLE8 picture; false (and a zero header) when under 8 bytes.
bool readRLE8Header(const char* data, qsizetype size, RLE8Header& header);
inline bool readRLE8Header(const QByteArray& picture, RLE8Header& header)
{
    return readRLE8Header(picture.constData(), picture.size(), header);
}

/// Rows of an RLE8 picture that its data holds whole, at most `height`: each
/// row starts with its byte count, so a picture of n bytes holds fewer than n
/// rows. A damaged header can claim 32767 rows for a picture of a few bytes.
int rle8RowsHeld(const char* data, qsizetype size, int height);

/// The most pixels a picture may claim: 8192 x 8192, a 256 MB canvas at four
/// bytes a pixel. The game's largest pictures (full-screen backgrounds, world
/// maps) are a small part of it, while the 16-bit RLE8 header and the 32-bit
/// PNG and JPEG headers allow far more; a header past it is a damaged one.
constexpr qint64 kMaxPicturePixels = qint64(8192) * 8192;

/// The size an RLE8 picture is drawn at on its own: the header's width and its
/// height cut to the rows the data holds (the same for any whole picture). An
/// empty size when the header is missing or not positive.
QSize rle8DrawnSize(const QByteArray& picture);

/// PNG pixel size from the header: big-endian unsigned 32-bit at bytes 16 and 20.
struct PngSize {
    uint32_t width = 0;
    uint32_t height = 0;
};
/// False when the bytes are not a PNG or are too short to hold the size.
bool readPngSize(const char* data, qsizetype size, PngSize& out);
inline bool readPngSize(const QByteArray& picture, PngSize& out)
{
    return readPngSize(picture.constData(), picture.size(), out);
}

/// True when the picture is drawn as a PNG (8 bytes or more with the signature).
inline bool isPngPicture(const QByteArray& picture) { return picture.size() > 7 && isPngData(picture); }

/// Pixel size of a picture of either kind (an RLE8 picture's drawn size); an
/// empty size for pictures under 8 bytes, PNG sizes beyond int, or
/// non-positive RLE8 sizes.
QSize pictureSize(const QByteArray& picture);

/// Sets the RLE8 anchor offsets (bytes 4..7, stored as 16-bit). False and no
/// change for pictures under 8 bytes or PNG pictures.
bool setPictureOffsets(QByteArray& picture, int xOffset, int yOffset);
