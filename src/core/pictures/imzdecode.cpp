#include "core/pictures/imzdecode.h"
#include "core/model/sharedhelpers.h"
#include "core/model/errorreason.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

bool PngHasAlphaChannel(const QByteArray& png)
{
    // Signature (8), IHDR length and type (8), width, height, depth: colour type at 25.
    if (!IsPngData(png) || png.size() < 26 || png.mid(12, 4) != "IHDR")
        return false;
    const int colourType = uchar(png[25]);
    return colourType == 4 || colourType == 6;
}

QImage LoadPngFrame(const QByteArray& png)
{
    if (!IsPngData(png))
        return QImage();
    QByteArray copy = png;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

bool DecodeImzFrame(const QByteArray& png, TPNGbuf& out, QString* error)
{
    out = TPNGbuf();
    QImage img = LoadPngFrame(png);
    if (img.isNull())
        return failWith(error, IsPngData(png) ? QStringLiteral("the frame's PNG cannot be decoded")
                                              : QStringLiteral("the frame is not a PNG"));
    if (qint64(img.width()) * img.height() < 1)
        return true;
    img.convertTo(QImage::Format_ARGB32_Premultiplied);
    const bool hasAlpha = PngHasAlphaChannel(png);
    const int w = img.width();
    out.width = w;
    out.height = img.height();
    out.data.resize(size_t(out.height));
    out.alpha.resize(size_t(out.height));
    for (int r = 0; r < out.height; ++r) {
        const uchar* src = img.constScanLine(r);
        QByteArray& row = out.data[size_t(r)];
        row = QByteArray(reinterpret_cast<const char*>(src), qsizetype(w) * 4);
        QByteArray& alpha = out.alpha[size_t(r)];
        alpha = QByteArray(w, char(0xFF));
        char* rowData = row.data();
        char* alphaData = alpha.data();
        for (int c = 0; c < w; ++c) {
            if (hasAlpha)
                alphaData[c] = char(src[4 * c + 3]);  // ARGB32 in memory: B, G, R, A
            else
                rowData[4 * c + 3] = char(0xFF);
        }
    }
    return true;
}
