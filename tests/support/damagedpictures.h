#pragma once
// Whole, well-formed PNG and JPEG files whose size headers are then made to
// claim another size: only the size gives them away.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

inline QByteArray encodedImage(const QImage& image, const char* format)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

/// A 1 x 1 PNG whose IHDR claims width x height (its checksum fixed).
inline QByteArray pngClaiming(quint32 width, quint32 height, int depth = 8, int colourType = 6)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::red);
    QByteArray png = encodedImage(pixel, "PNG");
    qToBigEndian<quint32>(width, png.data() + 16);
    qToBigEndian<quint32>(height, png.data() + 20);
    png[24] = char(depth);
    png[25] = char(colourType);
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.constData() + 12), 17);  // type and data
    qToBigEndian<quint32>(quint32(crc), png.data() + 29);
    return png;
}

/// An 8 x 8 baseline JPEG whose frame header claims width x height; empty
/// when the encoder wrote no baseline frame header.
inline QByteArray jpegClaiming(int width, int height)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg = encodedImage(image, "JPEG");
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return QByteArray();
    qToBigEndian<quint16>(quint16(height), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + sof + 7);
    return jpeg;
}
