/*
 * Reads and writes the numbers at the front of a picture: the RLE8 header's four little-endian
 * signed 16-bit fields and a PNG's big-endian IHDR size. rle8RowsHeld walks the row length bytes,
 * so rle8DrawnSize, and through it pictureSize, never report more rows than the data holds.
 */
#include "core/pictures/pictureinfo.h"

namespace {

int readInt16(const char* p)
{
    // Little-endian, then cast to int16_t, so the bytes 0xFF 0xFF read as -1.
    return int16_t(uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8)));
}

void writeInt16(char* p, int value)
{
    // Only the low 16 bits are stored, so 40000 reads back as -25536.
    p[0] = char(value & 0xFF);
    p[1] = char((value >> 8) & 0xFF);
}

uint32_t readBigEndian32(const char* p)
{
    return (uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) | (uint32_t(uint8_t(p[2])) << 8)
        | uint32_t(uint8_t(p[3]));
}

} // namespace

bool readRLE8Header(const char* data, qsizetype size, RLE8Header& header)
{
    header = RLE8Header{};
    if (!data || size < 8)
        return false;
    header.width = readInt16(data);
    header.height = readInt16(data + 2);
    header.xOffset = readInt16(data + 4);
    header.yOffset = readInt16(data + 6);
    return true;
}

int rle8RowsHeld(const char* data, qsizetype size, int height)
{
    int rows = 0;
    // Rows start at byte 8, and each begins with a byte n counting the n bytes that follow.
    // Example: 12 bytes with 3 at byte 8 hold one row ending at byte 12.
    for (qsizetype q = 8; rows < height && q < size; ++rows) {
        const int n = uint8_t(data[q]);
        if (n > size - q - 1)
            break;  // the decoder stops at a row whose bytes run past the end
        q += 1 + n;
    }
    return rows;
}

QSize rle8DrawnSize(const QByteArray& picture)
{
    RLE8Header h;
    if (!readRLE8Header(picture, h) || h.width <= 0 || h.height <= 0)
        return QSize();
    const int rows = rle8RowsHeld(picture.constData(), picture.size(), h.height);
    // A header whose first row is already cut off gives an empty size rather than a width with no
    // rows.
    return rows > 0 ? QSize(h.width, rows) : QSize();
}

bool readPngSize(const char* data, qsizetype size, PngSize& out)
{
    out = PngSize{};
    if (!data || size < 24 || !isPngData(data, size))
        return false;
    out.width = readBigEndian32(data + 16);
    out.height = readBigEndian32(data + 20);
    return true;
}

QSize pictureSize(const QByteArray& picture)
{
    if (picture.size() < 8)
        return QSize();
    if (isPngData(picture)) {
        PngSize png;
        // Sizes above 0x7FFFFFFF would not fit QSize's int, so they give an empty size.
        if (!readPngSize(picture, png) || png.width == 0 || png.height == 0 || png.width > 0x7FFFFFFFu
            || png.height > 0x7FFFFFFFu)
            return QSize();
        return QSize(int(png.width), int(png.height));
    }
    return rle8DrawnSize(picture);
}

bool setPictureOffsets(QByteArray& picture, int xOffset, int yOffset)
{
    if (picture.size() < 8 || isPngData(picture))
        return false;
    char* p = picture.data();
    writeInt16(p + 4, xOffset);
    writeInt16(p + 6, yOffset);
    return true;
}
