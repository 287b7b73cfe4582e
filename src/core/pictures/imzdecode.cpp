#include "core/pictures/imzdecode.h"
#include "core/model/sharedhelpers.h"
#include "core/model/errorreason.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/pngdecode.h"

#include <QBuffer>
#include <QImageReader>

bool pngHasAlphaChannel(const QByteArray& png)
{
    // Signature (8), IHDR length and type (8), width, height, depth: colour type at 25.
    if (!isPngData(png) || png.size() < 26 || png.mid(12, 4) != "IHDR")
        return false;
    const int colourType = uchar(png[25]);
    return colourType == 4 || colourType == 6;
}

QImage loadPngFrame(const QByteArray& png)
{
    if (!isPngData(png) || pngDataHealth(png).damaged())
        return QImage();
    QByteArray copy = png;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

bool decodeImzFrame(const QByteArray& png, TPNGbuf& out, QString* error)
{
    out = TPNGbuf();
    if (!isPngData(png))
        return failWith(error, QStringLiteral("the frame is not a PNG"));
    QImage img;
    QString reason;
    if (!decodePng(png, img, &reason))
        return failWith(error, QStringLiteral("the frame's PNG cannot be decoded: %1").arg(reason));
    // Premultiplied pixels are the colours over black with the alpha as fourth byte
    // (255 in a PNG without an alpha channel, which the decoding made opaque).
    const QImage over = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = over.width();
    out.width = w;
    out.height = over.height();
    out.data.resize(size_t(out.height));
    out.alpha.resize(size_t(out.height));
    for (int r = 0; r < out.height; ++r) {
        const uchar* src = over.constScanLine(r);
        out.data[size_t(r)] = QByteArray(reinterpret_cast<const char*>(src), qsizetype(w) * 4);
        QByteArray& alpha = out.alpha[size_t(r)];
        alpha.resize(w);
        for (int c = 0; c < w; ++c)
            alpha[c] = char(src[4 * c + 3]);  // ARGB32 in memory: B, G, R, A
    }
    return true;
}
