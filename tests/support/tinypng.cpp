/*
 * Builds PNG files by hand: tinyPng writes the IHDR fields and filters and deflates the rows into
 * one IDAT, while putChunk frames each chunk with its big-endian length and a CRC-32.
 */
#include "support/tinypng.h"

#include <QtEndian>
#include <zlib.h>

namespace {

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void putChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    put32(out, quint32(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    // The CRC covers the type and the data but not the length.
    put32(out, quint32(crc32(0L, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
}

} // namespace

QByteArray tinyPng(const TinyPng& png)
{
    QByteArray header;
    put32(header, quint32(png.width));
    put32(header, quint32(png.height));
    header.append(char(8)).append(char(png.colourType)).append(3, '\0');  // depth, type, compression, filter, interlace

    // The row width in bytes comes from the buffer: 18 bytes over a height of 3 give 6-byte rows,
    // for example two truecolour pixels.
    const qsizetype stride = png.height > 0 ? png.rows.size() / png.height : 0;
    QByteArray filtered;
    for (int y = 0; y < png.height; ++y)
        filtered.append('\0').append(png.rows.mid(y * stride, stride));
    QByteArray data(qsizetype(compressBound(uLong(filtered.size()))), '\0');
    uLongf packed = uLongf(data.size());
    compress(reinterpret_cast<Bytef*>(data.data()), &packed, reinterpret_cast<const Bytef*>(filtered.constData()),
             uLong(filtered.size()));
    data.resize(qsizetype(packed));

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    putChunk(out, "IHDR", header);
    if (!png.palette.isEmpty())
        putChunk(out, "PLTE", png.palette);
    if (!png.transparency.isEmpty())
        putChunk(out, "tRNS", png.transparency);
    putChunk(out, "IDAT", data);
    putChunk(out, "IEND", {});
    return out;
}
