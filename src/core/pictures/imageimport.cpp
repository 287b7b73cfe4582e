/*
 * Turns a picture file into import frames, and frames into RLE8 pictures appended to a group.
 * readImportSource picks a reader by extension, and each reader also sets the key colour.
 * runImportJob draws each frame over its key, encodes it with encodeImportPicture and appends all
 * pictures in one call once every frame is done.
 */
#include "core/pictures/imageimport.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picops.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pngdecode.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <bit>
#include <cctype>

namespace {

// The frames of one GIF are all kept in memory; a file asking for more is refused.
constexpr qint64 kGifMemoryLimit = qint64(1) << 30;

QImage decodeStill(const QByteArray& bytes, QString* reason)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // the content decides, as a misnamed file still is a picture
    const QImage image = reader.read();
    if (image.isNull() && reason)
        *reason = imageErrorText(reader);
    return image;
}

bool readStill(const QString& path, const QByteArray& bytes, ImportSource& out, QString* error)
{
    QString reason;
    const QImage image = decodeStill(bytes, &reason);
    if (image.isNull())
        return failWith(error, QStringLiteral("%1 cannot be decoded: %2").arg(path, reason));
    out.frames.push_back(image.convertToFormat(QImage::Format_RGB32));
    // A still has no transparency of its own, so its top-left pixel stands for the background.
    out.keyColour = colorValue(out.frames.front().pixel(0, 0));
    return true;
}

bool readPng(const QString& path, const QByteArray& bytes, ImportSource& out, QString* error)
{
    QImage image;
    QString reason;
    // A picture's transparency counts however the PNG states it.
    if (!decodePng(bytes, image, &reason, PngAlphaRule::AnyTransparency))
        return failWith(error, QStringLiteral("%1: %2").arg(path, reason));
    // A colour no pixel has cannot be mistaken for picture content; with every colour used,
    // TransparentKeyColor is taken instead.
    if (!firstUnusedColour(image, out.keyColour))
        out.keyColour = colorValue(TransparentKeyColor);
    out.frames.push_back(image);
    return true;
}

bool readGif(const QString& path, const QByteArray& bytes, ImportSource& out, QString* error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    qint64 memory = 0;
    QImage frame;
    while (reader.canRead() && reader.read(&frame)) {
        // Every frame must match the first frame's size; the number in the message is the
        // zero-based index of the offending frame.
        if (!out.frames.empty() && frame.size() != out.frames.front().size())
            return failWith(error, QStringLiteral("%1: frame %2 has another size").arg(path).arg(out.frames.size()));
        memory += frame.sizeInBytes();
        if (memory > kGifMemoryLimit)
            return failWith(error, QStringLiteral("%1: the frames need more than 1 GB of memory").arg(path));
        out.frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
    }
    // Only a read that yields no frame at all fails here; a read failing after some frames just
    // ends the loop with those frames kept.
    if (out.frames.empty())
        return failWith(error, QStringLiteral("%1 is not a readable GIF: %2").arg(path, imageErrorText(reader)));
    out.keyColour = colorValue(gifBackground(bytes));
    return true;
}

} // namespace

ImportFileKind importFileKind(const QString& path)
{
    // QFileInfo::suffix is the part after the last dot, so archive.tar.gz gives gz and Other; case
    // is folded, so PHOTO.JPEG is Jpeg.
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("png"))
        return ImportFileKind::Png;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return ImportFileKind::Jpeg;
    if (ext == QLatin1String("bmp"))
        return ImportFileKind::Bmp;
    if (ext == QLatin1String("gif"))
        return ImportFileKind::Gif;
    return ImportFileKind::Other;
}

bool readImportSource(const QString& path, ImportSource& out, QString* error)
{
    out = ImportSource();
    const ImportFileKind kind = importFileKind(path);
    if (kind == ImportFileKind::Other)
        return failWith(error, QStringLiteral("%1 is not a PNG, JPEG, BMP or GIF file").arg(path));
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    bool ok = false;
    if (kind == ImportFileKind::Png)
        ok = readPng(path, bytes, out, error);
    else if (kind == ImportFileKind::Gif)
        ok = readGif(path, bytes, out, error);
    else
        ok = readStill(path, bytes, out, error);
    // A reader may have pushed frames before failing, so the source is emptied again; kind is set
    // only on success.
    if (!ok) {
        out = ImportSource();
        return false;
    }
    out.kind = kind;
    return true;
}

bool firstUnusedColour(const QImage& image, uint32_t& out)
{
    // 2^18 words of 64 bits, one bit for each of the 2^24 colour values.
    std::vector<uint64_t> used(size_t(1) << 18, 0);  // one bit per colour value
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const uint32_t v = colorValue(row[x]);
            used[v >> 6] |= uint64_t(1) << (v & 63);
        }
    }
    for (size_t word = used.size(); word-- > 0;) {
        if (used[word] == ~uint64_t(0))
            continue;
        // countl_one counts set bits from the top, so a word with its top three bits set and the
        // fourth clear gives 60; scanning words from the last down yields the highest unused value
        // overall.
        const int highestFree = 63 - std::countl_one(used[word]);
        out = uint32_t(word * 64 + size_t(highestFree));
        return true;
    }
    return false;
}

QImage frameOverKey(const QImage& frame, uint32_t keyColour)
{
    QImage out(frame.size(), QImage::Format_RGB32);
    // Where the frame is transparent the key colour shows through, which the encoder later treats
    // as transparent.
    out.fill(colorFromValue(keyColour));
    QPainter painter(&out);
    painter.drawImage(0, 0, frame);
    return out;
}

QString keyColourText(uint32_t value)
{
    // For example 0x00FF00 is shown as FF00.
    return QString::number(value, 16).toUpper();
}

bool parseKeyColourText(const QString& text, uint32_t& value)
{
    // At most six digits, so the value never exceeds 0xFFFFFF.
    if (text.isEmpty() || text.size() > 6)
        return false;
    for (const QChar c : text)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return false;
    value = text.toUInt(nullptr, 16);
    return true;
}

QByteArray encodeImportPicture(const QImage& bitmap, const ImportSettings& settings, uint32_t keyColour,
                               const PaletteTable& palette, int paletteCount)
{
    // A selection partly outside the bitmap is cut to it: (-5, 0, 20, 10) on a 10 x 10 bitmap
    // takes (0, 0, 10, 10).
    const QRect taken = settings.selection.intersected(bitmap.rect());
    const RLE8Transparency mode = settings.transparent ? RLE8Transparency::KeyColor : RLE8Transparency::None;
    return encodeRLE8(bitmap, taken, mode, colorFromValue(keyColour), settings.xOffset, settings.yOffset, palette,
                      paletteCount);
}

bool runImportJob(const ImportJob& job, JobControl& control, QString* error)
{
    if (job.frames.empty() || job.keys.size() != job.frames.size())
        return failWith(error, QStringLiteral("an import needs at least one frame and one key colour per frame"));
    // Every picture is encoded in memory before the group is touched, so a stop before the append
    // leaves the files as they were.
    std::vector<QByteArray> pictures;
    pictures.reserve(job.frames.size());
    for (size_t i = 0; i < job.frames.size(); ++i) {
        if (control.stopRequested())
            return failWith(error, QStringLiteral("the import was stopped before frame %1").arg(i));
        const uint32_t key = job.keys[i];
        pictures.push_back(encodeImportPicture(frameOverKey(job.frames[i], key), job.settings, key, job.palette,
                                               job.paletteCount));
        // Reported after the frame is encoded, so the last call is n of n.
        control.progress(qint64(i + 1), qint64(job.frames.size()));
    }
    if (control.stopRequested())
        return failWith(error, QStringLiteral("the import was stopped before the group was saved"));
    return appendPicturesToGroup(job.idxPath, job.grpPath, pictures, error);
}
