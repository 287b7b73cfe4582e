/*
 * Judges whether a picture's header can be believed before anything is sized from it. The result
 * is a PictureHealth: its damage kind picks the Chinese text, and its English reason goes to the
 * log. The RLE8 check reads the 8-byte header through pictureinfo and counts whole rows. The PNG
 * check reads IHDR and compares the scanline bytes it implies with what the file's length could
 * inflate to. The JPEG check walks marker segments to the first frame header. pngDataHealth and
 * picDataHealth report bytes they do not recognise as healthy.
 */
#include "core/pictures/picturehealth.h"
#include "core/model/sharedhelpers.h"
#include "core/pictures/pictureinfo.h"

#include <algorithm>

namespace {

// Deflate codes a 258-byte match in 2 bits at best, so no zlib stream
// inflates to more than 1032 times its own length.
constexpr qint64 kMaxInflateRatio = 1032;

// The smallest PNG with a whole header: signature, IHDR length and type, 13 data bytes.
constexpr qsizetype kPngHeaderEnd = 8 + 8 + 13;

PictureHealth healthy() { return {}; }

PictureHealth damagedBy(PictureDamage damage, const QString& reason) { return {damage, reason}; }

// Each byte goes through uint8_t first, so a signed char above 0x7F cannot sign-extend into the
// higher bits of the big-endian result.
uint32_t bigEndian32(const char* p)
{
    return (uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) | (uint32_t(uint8_t(p[2])) << 8)
        | uint32_t(uint8_t(p[3]));
}

int bigEndian16(const char* p) { return (int(uint8_t(p[0])) << 8) | int(uint8_t(p[1])); }

PictureHealth tooManyPixels(qint64 width, qint64 height)
{
    return damagedBy(PictureDamage::TooLarge, QStringLiteral("the header claims %1 x %2 pixels, more than the %3 any picture may have")
                                                  .arg(width).arg(height).arg(kMaxPicturePixels));
}

// Channels of a PNG colour type; unknown types count as one, the lowest bound.
int pngChannels(int colourType)
{
    // Colour type 2 is RGB, 4 is grey with alpha and 6 is RGBA; grey (0) and palette (3) pictures
    // have one sample per pixel.
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// Filtered scanlines the decoder must inflate: a filter byte and the packed
// pixels per row (an interlaced picture needs a few more, so this is a floor).
qint64 pngRawBytes(uint32_t width, uint32_t height, int depth, int colourType)
{
    // Example: width 100, depth 8, colour type 6 gives 100 * 8 * 4 = 3200 bits. A depth of 0
    // counts as 1. The product fits qint64 for any width up to 0x7FFFFFFF and any 8-bit depth.
    const qint64 bits = qint64(width) * std::max(depth, 1) * pngChannels(colourType);
    // Rounds up to whole bytes and adds the filter byte: 3200 bits is 400 bytes, so 401 per row
    // and 20050 bytes for 50 rows.
    return qint64(height) * (1 + (bits + 7) / 8);
}

// Start-of-frame markers carry the size; DHT (C4), JPG (C8) and DAC (CC) share the range.
bool isJpegFrameMarker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM, RST0..7, SOI, EOI.
bool isStandaloneMarker(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9); }

PictureHealth jpegNoHeader(const QString& why)
{
    return damagedBy(PictureDamage::NoHeader, QStringLiteral("the JPEG %1 before its frame header").arg(why));
}

PictureHealth jpegFrameHealth(const char* frame)
{
    // `frame` points past the segment length: byte 0 is the sample precision, then come height and
    // width, each 16-bit big-endian, so neither is ever negative.
    const int height = bigEndian16(frame + 1), width = bigEndian16(frame + 3);
    if (width == 0 || height == 0)
        return damagedBy(PictureDamage::ZeroSize, QStringLiteral("the JPEG frame header gives a size of %1 x %2").arg(width).arg(height));
    if (qint64(width) * height > kMaxPicturePixels)
        return tooManyPixels(width, height);
    return healthy();
}

} // namespace

// Under 8 bytes there is no header to doubt, so the picture is empty and healthy.
PictureHealth rle8PictureHealth(const char* data, qsizetype size)
{
    RLE8Header h;
    if (!readRLE8Header(data, size, h))
        return healthy();
    // The header fields are signed 16-bit, so the bytes 0xFF 0xFF read as -1 and are caught here.
    if (h.width < 0 || h.height < 0)
        return damagedBy(PictureDamage::NegativeSize, QStringLiteral("the header gives a negative size %1 x %2").arg(h.width).arg(h.height));
    if (qint64(h.width) * h.height > kMaxPicturePixels)
        return tooManyPixels(h.width, h.height);
    // Counting stops at h.height, so rows is smaller only when a row's length byte runs past the
    // data.
    const int rows = rle8RowsHeld(data, size, h.height);
    if (rows < h.height)
        return damagedBy(PictureDamage::MissingRows, QStringLiteral("the header claims %1 rows but the %2 bytes hold %3")
                                                         .arg(h.height).arg(size).arg(rows));
    return healthy();
}

PictureHealth pngPictureHealth(const char* data, qsizetype size)
{
    // IHDR must directly follow the 8-byte signature: its length at byte 8 must be 13 and its type
    // at byte 12. Width at 16, height at 20, depth at 24 and colour type at 25 all lie inside the
    // 29 bytes checked.
    if (size < kPngHeaderEnd || bigEndian32(data + 8) != 13 || QByteArray::fromRawData(data + 12, 4) != "IHDR")
        return damagedBy(PictureDamage::NoHeader, QStringLiteral("the PNG of %1 bytes has no whole header chunk").arg(size));
    const uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
    if (width == 0 || height == 0)
        return damagedBy(PictureDamage::ZeroSize, QStringLiteral("the PNG header gives a size of %1 x %2").arg(width).arg(height));
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || qint64(width) * height > kMaxPicturePixels)
        return tooManyPixels(width, height);
    const qint64 raw = pngRawBytes(width, height, uint8_t(data[24]), uint8_t(data[25]));
    // The whole file length bounds the compressed data. A 100-byte file inflates to at most 103200
    // bytes, far short of the roughly 268 million bytes of rows that 8192 x 8192 RGBA at depth 8
    // needs.
    if (raw > qint64(size) * kMaxInflateRatio)
        return damagedBy(PictureDamage::DataTooShort, QStringLiteral("the PNG claims %1 x %2 pixels (%3 bytes of rows) but its %4 bytes cannot inflate to that")
                                                          .arg(width).arg(height).arg(raw).arg(size));
    return healthy();
}

PictureHealth jpegPictureHealth(const char* data, qsizetype size)
{
    // Marker segments from after the start-of-image marker up to the frame header.
    qsizetype at = 2;
    while (at < size) {
        if (uint8_t(data[at]) != 0xFF)
            return jpegNoHeader(QStringLiteral("has stray bytes at %1").arg(at));
        while (at < size && uint8_t(data[at]) == 0xFF)
            ++at;  // fill bytes
        if (at >= size)
            break;
        const int marker = uint8_t(data[at++]);
        // EOI (D9) or SOS (DA) before any frame header means the end or the image data comes
        // without a size.
        if (marker == 0xD9 || marker == 0xDA)
            return jpegNoHeader(QStringLiteral("reaches its image data"));
        if (isStandaloneMarker(marker))
            continue;
        // Other markers carry a 16-bit length that counts its own two bytes. A length under 2 or
        // past the end stops the walk as cut off, and the picture is reported as one that ends.
        if (size - at < 2)
            break;
        const int length = bigEndian16(data + at);
        if (length < 2 || length > size - at)
            break;
        // A frame segment under 8 bytes cannot hold its length, precision, height, width and
        // component count, so jpegFrameHealth reads only whole frame headers.
        if (isJpegFrameMarker(marker))
            return length < 8 ? jpegNoHeader(QStringLiteral("has a short frame header")) : jpegFrameHealth(data + at + 2);
        at += length;
    }
    return jpegNoHeader(QStringLiteral("ends"));
}

PictureHealth groupPictureHealth(const QByteArray& picture)
{
    // Only a PNG signature with at least 8 bytes counts as PNG; every other byte string, empty
    // included, is judged as RLE8.
    if (isPngPicture(picture))
        return pngPictureHealth(picture.constData(), picture.size());
    return rle8PictureHealth(picture.constData(), picture.size());
}

PictureHealth pngDataHealth(const QByteArray& png)
{
    return isPngData(png) ? pngPictureHealth(png.constData(), png.size()) : healthy();
}

PictureHealth picDataHealth(const QByteArray& data)
{
    if (isPngData(data))
        return pngPictureHealth(data.constData(), data.size());
    if (data.size() >= 2 && uint8_t(data[0]) == 0xFF && uint8_t(data[1]) == 0xD8)
        return jpegPictureHealth(data.constData(), data.size());
    return healthy();
}

QString pictureDamageText(PictureDamage damage)
{
    // Every enum value has a case; the return after the switch covers a value cast from outside
    // the enum.
    switch (damage) {
    case PictureDamage::None: return QString();
    case PictureDamage::NegativeSize: return QStringLiteral("宽或高为负数");
    case PictureDamage::MissingRows: return QStringLiteral("高度超过数据所含的行数");
    case PictureDamage::TooLarge: return QStringLiteral("尺寸超出上限");
    case PictureDamage::NoHeader: return QStringLiteral("缺少图片头");
    case PictureDamage::ZeroSize: return QStringLiteral("宽或高为0");
    case PictureDamage::DataTooShort: return QStringLiteral("数据不足以构成所标尺寸");
    }
    return QString();
}

QString damagedPictureText(int number, const PictureHealth& health)
{
    // Only the damage kind appears here; the English reason stays in the log.
    return QStringLiteral("第 %1 号贴图已损坏（%2）").arg(number).arg(pictureDamageText(health.damage));
}
