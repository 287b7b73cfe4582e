/*
 * Checks a PNG's chunk structure before Qt decodes it: the signature, every chunk's length and CRC
 * up to IEND, the IHDR fields, palette order and, through pngPictureHealth, the size budget. The
 * walk fills a ChunkWalk that decodePng uses twice. First, a 16-bit truecolour tRNS chunk is
 * dropped from its copy before QImageReader sees it. Second, it chooses how alpha is treated after
 * decoding. readPngFile prefixes any reason with the file's path.
 */
#include "core/pictures/pngdecode.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/pictures/picturehealth.h"

#include <QBuffer>
#include <QImageReader>
#include <zlib.h>

namespace {

constexpr int kSignatureSize = 8;

quint32 bigEndian32(const uchar* p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

// Bit depths each colour type allows.
bool validDepth(int colourType, int depth)
{
    // Grey allows every depth, palette up to 8, and the multi-channel types only 8 or 16; colour
    // types other than 0, 2, 3, 4 and 6 are refused.
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

bool checkHeader(const uchar* ihdr, QString* error)
{
    const quint32 width = bigEndian32(ihdr), height = bigEndian32(ihdr + 4);
    const int depth = ihdr[8], colourType = ihdr[9];
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return failWith(error, QStringLiteral("the PNG header gives an impossible size %1 x %2").arg(width).arg(height));
    if (!validDepth(colourType, depth))
        return failWith(error, QStringLiteral("the PNG header gives colour type %1 with bit depth %2").arg(colourType).arg(depth));
    // Bytes 10, 11 and 12 are the compression, filter and interlace methods: only 0 is accepted
    // for the first two, and 0 or 1 for interlace.
    if (ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1)
        return failWith(error, QStringLiteral("the PNG header names an unknown compression, filter or interlace method"));
    return true;
}

// What the walk has seen: header gates the first chunk, palette and data enforce order, end stops
// the loop.
struct ChunkWalk {
    bool header = false, palette = false, data = false, end = false;
    int colourType = 0, depth = 0;
    QByteArray transparency;  // the tRNS chunk's data
    qsizetype transparencyAt = -1, transparencySize = 0;  // the whole chunk in the file
};

// One chunk at `at` (length, type, data, checksum); false at the first fault.
bool checkChunk(const QByteArray& png, qsizetype& at, ChunkWalk& walk, QString* error)
{
    const uchar* p = reinterpret_cast<const uchar*>(png.constData()) + at;
    if (png.size() - at < 12)
        return failWith(error, QStringLiteral("the PNG ends inside a chunk at byte %1").arg(at));
    const quint32 length = bigEndian32(p);
    // The length is checked against what remains, so the CRC and the data it covers lie inside the
    // bytes.
    if (length > 0x7FFFFFFFu || qint64(length) > png.size() - at - 12)
        return failWith(error, QStringLiteral("a PNG chunk at byte %1 runs past the end of the file").arg(at));
    const QByteArray type = png.mid(at + 4, 4);
    // The CRC covers the type and data but not the length field.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), p + 4, uInt(length + 4));
    if (crc != bigEndian32(p + 8 + length))
        return failWith(error, QStringLiteral("the PNG chunk %1 at byte %2 has a wrong checksum").arg(QLatin1String(type)).arg(at));
    if (!walk.header) {
        if (type != "IHDR" || length != 13)
            return failWith(error, QStringLiteral("the PNG does not start with its header chunk"));
        if (!checkHeader(p + 8, error))
            return false;
        walk.header = true;
        // p points at the chunk's length field, so the IHDR data starts at p + 8, and depth and
        // colour type are p[16] and p[17].
        walk.depth = p[16];
        walk.colourType = p[17];
    } else if (type == "tRNS") {
        // With several tRNS chunks, the last one is kept.
        walk.transparency = png.mid(at + 8, length);
        walk.transparencyAt = at;
        walk.transparencySize = 12 + qsizetype(length);
    } else if (type == "PLTE") {
        walk.palette = true;
    } else if (type == "IDAT") {
        // A palette picture's data must follow its PLTE; other colour types need no PLTE.
        if (walk.colourType == 3 && !walk.palette)
            return failWith(error, QStringLiteral("the PNG's image data comes before its palette"));
        walk.data = true;
    } else if (type == "IEND") {
        walk.end = true;
    }
    at += 12 + qsizetype(length);
    return true;
}

bool walkPng(const QByteArray& png, ChunkWalk& walk, QString* error)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", kSignatureSize);
    if (!png.startsWith(signature))
        return failWith(error, QStringLiteral("the bytes do not start with the PNG signature"));
    qsizetype at = kSignatureSize;
    // Stops at IEND, and later bytes are not read. A file without IEND fails once a chunk would
    // run past the end.
    while (!walk.end)
        if (!checkChunk(png, at, walk, error))
            return false;
    if (!walk.data)
        return failWith(error, QStringLiteral("the PNG holds no image data"));
    const PictureHealth health = pngPictureHealth(png.constData(), png.size());
    if (health.damaged())
        return failWith(error, health.reason);
    return true;
}

// Qt's reader garbles 16-bit truecolour PNGs that have a tRNS chunk: it reads
// them without the chunk, and the transparent colour is applied here.
bool truecolour16Transparency(const ChunkWalk& walk)
{
    return walk.colourType == 2 && walk.depth == 16 && walk.transparencyAt >= 0;
}

QImage withTruecolour16Transparency(const QImage& decoded, const ChunkWalk& walk)
{
    if (!truecolour16Transparency(walk) || walk.transparency.size() < 6)
        return decoded;
    const auto* t = reinterpret_cast<const uchar*>(walk.transparency.constData());
    // The tRNS data holds three 16-bit big-endian samples, red, green and blue, matched against
    // the decoded 16-bit channels.
    const quint16 key[3] = {quint16(t[0] << 8 | t[1]), quint16(t[2] << 8 | t[3]), quint16(t[4] << 8 | t[5])};
    QImage out = decoded.convertToFormat(QImage::Format_RGBA64);
    for (int y = 0; y < out.height(); ++y) {
        QRgba64* row = reinterpret_cast<QRgba64*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (row[x].red() == key[0] && row[x].green() == key[1] && row[x].blue() == key[2])
                row[x] = QRgba64::fromRgba64(0, 0, 0, 0);
    }
    return out;
}

// A decoded image with the chosen alpha rule applied.
QImage withAlphaRule(const QImage& decoded, const ChunkWalk& walk, PngAlphaRule rule)
{
    // Grey-alpha and RGBA pictures keep their own alpha whatever the rule.
    if (walk.colourType == 4 || walk.colourType == 6)
        return decoded.convertToFormat(QImage::Format_ARGB32);
    if (rule == PngAlphaRule::AnyTransparency)
        return withTruecolour16Transparency(decoded, walk).convertToFormat(QImage::Format_ARGB32);
    // Premultiplied colour is the colour over black; full alpha makes it opaque.
    QImage out = withTruecolour16Transparency(decoded, walk).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    // Only the format label changes; the pixels, now opaque, are read as plain ARGB32.
    out.reinterpretAsFormat(QImage::Format_ARGB32);
    return out;
}

} // namespace

bool checkPngStructure(const QByteArray& png, QString* error)
{
    ChunkWalk walk;
    return walkPng(png, walk, error);
}

bool decodePng(const QByteArray& png, QImage& out, QString* error, PngAlphaRule rule)
{
    out = QImage();
    ChunkWalk walk;
    if (!walkPng(png, walk, error))
        return false;
    // The caller's bytes stay unchanged; only the copy loses the tRNS chunk, at the offset and
    // size the walk recorded.
    QByteArray copy = png;
    if (truecolour16Transparency(walk))
        copy.remove(walk.transparencyAt, walk.transparencySize);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return failWith(error, QStringLiteral("the PNG's image data cannot be decoded: %1").arg(imageErrorText(reader)));
    out = withAlphaRule(decoded, walk, rule);
    return true;
}

bool readPngFile(const QString& path, QImage& out, QString* error, PngAlphaRule rule)
{
    out = QImage();
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    QString reason;
    if (!decodePng(bytes, out, &reason, rule))
        return failWith(error, QStringLiteral("%1: %2").arg(path, reason));
    return true;
}
