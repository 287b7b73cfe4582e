/*
 * Converts between stored picture bytes and images. decodePicData screens bytes with picDataHealth
 * before decoding, and picOverWhite and makePicColourTransparent build on it.
 * picturesFromImageFile picks a path by extension: PNG and JPEG bytes are kept as read, BMP is
 * re-encoded as an opaque PNG, and GIF frames from readGifFrames, flattened onto the GIF
 * background, become PNGs with that colour made transparent again.
 */
#include "core/pictures/picops.h"
#include "core/model/fileio.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picturehealth.h"
#include "core/model/errorreason.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// QBuffer needs a writable array, so the const input is copied first; a null format lets
// QImageReader pick the decoder from the bytes' content.
QImage decodeBytes(const QByteArray& bytes, const char* format = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

} // namespace

QRgb gifBackground(const QByteArray& gif)
{
    // Each early return gives the fixed key colour: the bytes are too short for a logical screen
    // descriptor, lack the GIF signature, have no global colour table, or name an index outside
    // the table or the bytes.
    const QRgb key = qRgb(48, 112, 112);
    if (gif.size() < 13 || !gif.startsWith("GIF"))
        return key;
    const uchar flags = uchar(gif[10]);
    if (!(flags & 0x80))
        return key;
    // The low three bits N give 2^(N+1) table entries: flags 0x87 gives 2 << 7 = 256, and
    // background index 5 is then read at 13 + 3*5 = 28.
    const int entries = 2 << (flags & 7);
    const int index = uchar(gif[11]);
    const int at = 13 + 3 * index;
    if (index >= entries || at + 3 > gif.size())
        return key;
    return qRgb(uchar(gif[at]), uchar(gif[at + 1]), uchar(gif[at + 2]));
}

QImage decodePicData(const TPicdata& p)
{
    if (picDataHealth(p.data).damaged())
        return QImage();
    return decodeBytes(p.data);
}

QImage picOverWhite(const TPicdata& p)
{
    const QImage img = decodePicData(p);
    if (img.isNull())
        return img;
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, img);
    return out;
}

QByteArray imageToPngBytes(const QImage& img, std::optional<QRgb> transparent)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared: a pixel equal to the key keeps its RGB with alpha 0, so 0xFF123456
    // with key 0x123456 becomes 0x00123456; every other pixel is forced to alpha 255.
    if (transparent) {
        for (int y = 0; y < out.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x)
                row[x] = (row[x] & 0xFFFFFF) == (*transparent & 0xFFFFFF) ? (row[x] & 0xFFFFFF) : (row[x] | 0xFF000000);
        }
    } else {
        out = out.convertToFormat(QImage::Format_RGB32);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    out.save(&buffer, "PNG");
    return bytes;
}

TPicdata newPicData(const QByteArray& data)
{
    TPicdata p;
    p.data = data;
    p.pictype = picTypeOf(data);
    return p;
}

bool makePicColourTransparent(TPicdata& p, QRgb colour)
{
    QImage img = decodePicData(p);
    if (img.isNull())
        return false;
    // Unlike imageToPngBytes, non-matching pixels keep their own alpha here; only matching pixels
    // lose it.
    img.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (colour & 0xFFFFFF))
                row[x] &= 0xFFFFFF;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // On a failed encode p is left untouched; pictype 1 is the PNG type picTypeOf gives.
    if (!img.save(&buffer, "PNG"))
        return false;
    p.data = bytes;
    p.pictype = 1;
    return true;
}

int gifFrameCount(const QString& path)
{
    QImageReader reader(path, "gif");
    return reader.canRead() ? std::max(1, reader.imageCount()) : 0;
}

bool readGifFrames(const QString& path, GifFrames& out, QString* error)
{
    out = GifFrames();
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    // Taken from the raw bytes before they go to the reader; every frame is flattened onto this
    // colour, so its transparent pixels show it.
    out.background = gifBackground(bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage frame;
    while (reader.read(&frame)) {
        QImage over(frame.size(), QImage::Format_RGB32);
        over.fill(out.background);
        QPainter painter(&over);
        painter.drawImage(0, 0, frame);
        painter.end();
        out.frames.push_back(over);
        // Stops after the last frame instead of calling read once more on an exhausted reader.
        if (!reader.canRead())
            break;
    }
    if (out.frames.empty())
        return failWith(error, QStringLiteral("%1 is not a readable GIF: %2").arg(path, imageErrorText(reader)));
    return true;
}

namespace {

// One picture from a PNG or JPEG file (its bytes unchanged) or a BMP file (stored as an opaque PNG).
bool pictureFromStillImage(const QString& path, bool bmp, std::vector<TPicdata>& out, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes) || bytes.isEmpty())
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    // PNG and JPEG bytes are stored as read; picTypeOf then sorts them by content, not by
    // extension.
    if (!bmp) {
        out.push_back(newPicData(bytes));
        return true;
    }
    const QImage img = decodeBytes(bytes, "bmp");
    if (img.isNull())
        return failWith(error, QStringLiteral("%1 is not a readable BMP").arg(path));
    out.push_back(newPicData(imageToPngBytes(img)));
    return true;
}

} // namespace

bool picturesFromImageFile(const QString& path, std::vector<TPicdata>& out, QString* error)
{
    out.clear();
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("bmp"))
        return pictureFromStillImage(path, ext == QLatin1String("bmp"), out, error);
    if (ext != QLatin1String("gif"))
        return failWith(error, QStringLiteral("%1 is not a PNG, JPEG, BMP or GIF file").arg(path));
    GifFrames gif;
    if (!readGifFrames(path, gif, error))
        return false;
    // Each frame was flattened onto the background, so both its transparent pixels and any opaque
    // pixels of exactly that colour become transparent.
    for (const QImage& f : gif.frames)
        out.push_back(newPicData(imageToPngBytes(f, gif.background)));
    return true;
}

void setPicOffsets(std::vector<TPicdata>& pics, int from, int to, int xs, int ys)
{
    // An empty list makes to -1, so nothing changes; from 5 to 2 on a 4-item list becomes 2..3.
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, int(pics.size()) - 1);
    for (int i = from; i <= to; ++i) {
        pics[size_t(i)].xs = xs;
        pics[size_t(i)].ys = ys;
    }
}

QString picExportName(const TPicdata& p, int i)
{
    return QString::number(i) + (p.pictype == 1 ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}
