#include "core/pictures/picops.h"
#include "core/pictures/picfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

QImage decodeBytes(const QByteArray& bytes, const char* format = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The background colour of a GIF from its logical screen descriptor.
QRgb gifBackground(const QByteArray& gif)
{
    const QRgb key = qRgb(48, 112, 112);
    if (gif.size() < 13 || !gif.startsWith("GIF"))
        return key;
    const uchar flags = uchar(gif[10]);
    if (!(flags & 0x80))
        return key;
    const int entries = 2 << (flags & 7);
    const int index = uchar(gif[11]);
    const int at = 13 + 3 * index;
    if (index >= entries || at + 3 > gif.size())
        return key;
    return qRgb(uchar(gif[at]), uchar(gif[at + 1]), uchar(gif[at + 2]));
}

} // namespace

QImage DecodePicData(const TPicdata& p)
{
    return decodeBytes(p.data);
}

QImage PicOverWhite(const TPicdata& p)
{
    const QImage img = DecodePicData(p);
    if (img.isNull())
        return img;
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, img);
    return out;
}

QByteArray ImageToPngBytes(const QImage& img, std::optional<QRgb> transparent)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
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

TPicdata NewPicData(const QByteArray& data)
{
    TPicdata p;
    p.data = data;
    p.datasize = qint32(data.size());
    p.pictype = PicTypeOf(data);
    return p;
}

bool MakePicColourTransparent(TPicdata& p, QRgb colour)
{
    QImage img = DecodePicData(p);
    if (img.isNull())
        return false;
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
    if (!img.save(&buffer, "PNG"))
        return false;
    p.data = bytes;
    p.datasize = qint32(bytes.size());
    p.pictype = 1;
    return true;
}

int GifFrameCount(const QString& path)
{
    QImageReader reader(path, "gif");
    return reader.canRead() ? std::max(1, reader.imageCount()) : 0;
}

GifFrames ReadGifFrames(const QString& path)
{
    GifFrames out;
    const QByteArray bytes = readAll(path);
    out.background = gifBackground(bytes);
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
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
        if (!reader.canRead())
            break;
    }
    return out;
}

std::vector<TPicdata> PicturesFromImageFile(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    std::vector<TPicdata> out;
    if (ext == QLatin1String("png") || ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        const QByteArray bytes = readAll(path);
        if (!bytes.isEmpty())
            out.push_back(NewPicData(bytes));
    } else if (ext == QLatin1String("bmp")) {
        const QImage img = decodeBytes(readAll(path), "bmp");
        if (!img.isNull())
            out.push_back(NewPicData(ImageToPngBytes(img)));
    } else if (ext == QLatin1String("gif")) {
        const GifFrames gif = ReadGifFrames(path);
        for (const QImage& f : gif.frames)
            out.push_back(NewPicData(ImageToPngBytes(f, gif.background)));
    }
    return out;
}

void SetPicOffsets(std::vector<TPicdata>& pics, int from, int to, int xs, int ys)
{
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, int(pics.size()) - 1);
    for (int i = from; i <= to; ++i) {
        pics[size_t(i)].xs = xs;
        pics[size_t(i)].ys = ys;
    }
}

QString PicExportName(const TPicdata& p, int i)
{
    return QString::number(i) + (p.pictype == 1 ? QStringLiteral(".png") : QStringLiteral(".jpg"));
}
