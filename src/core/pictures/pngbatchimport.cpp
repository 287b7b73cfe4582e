#include "core/pictures/pngbatchimport.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/rle8.h"

#include <QFileInfo>
#include <cmath>
#include <cstring>

QString pngImportListLine(const PngImportEntry& entry)
{
    if (entry.keepPng)
        return entry.path + QStringLiteral("  PNG");
    return entry.path + QStringLiteral("  RLE8  X偏移：%1 Y偏移：%2").arg(entry.xOffset).arg(entry.yOffset);
}

bool PngAlphaMaskImage(const QByteArray& png, QImage& out, QString* error)
{
    out = QImage();
    TPNGbuf frame;
    if (!DecodeImzFrame(png, frame, error))
        return false;
    if (frame.width <= 0 || frame.height <= 0)
        return failWith(error, QStringLiteral("the PNG has no pixels"));
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    if (image.isNull())
        return failWith(error, QStringLiteral("no memory for a %1 x %2 picture").arg(frame.width).arg(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        // The decoded rows already hold the colours drawn over black.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::memcpy(row, frame.data[size_t(y)].constData(), size_t(frame.width) * 4);
        const char* alpha = frame.alpha[size_t(y)].constData();
        for (int x = 0; x < frame.width; ++x)
            row[x] = alpha[x] == 0 ? 0u : (row[x] | 0xFF000000u);
    }
    out = std::move(image);
    return true;
}

bool EncodePngImportEntry(const PngImportEntry& entry, const PaletteTable& palette, QByteArray& picture,
                          QString* error)
{
    picture.clear();
    const bool exists = QFileInfo(entry.path).isFile();
    if (entry.keepPng && !exists)
        return true;  // an empty picture keeps the numbering of the list
    QByteArray bytes;
    if (!exists || !readWholeFile(entry.path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(entry.path));
    if (entry.keepPng) {
        picture = bytes;
        return true;
    }
    QImage image;
    QString reason;
    if (!PngAlphaMaskImage(bytes, image, &reason))
        return failWith(error, QStringLiteral("%1: %2").arg(entry.path, reason));
    picture = EncodeRLE8(image, image.rect(), RLE8Transparency::AlphaMask, 0, entry.xOffset, entry.yOffset, palette, 256);
    return true;
}

bool EncodePngImportEntries(const std::vector<PngImportEntry>& entries, const PaletteTable& palette,
                            const std::atomic_bool& stop, const PngImportProgress& progress,
                            std::vector<QByteArray>& pictures, QString* error)
{
    pictures.clear();
    pictures.reserve(entries.size());
    const double count = double(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (stop)
            return failWith(error, QStringLiteral("stopped"));
        QByteArray picture;
        if (!EncodePngImportEntry(entries[i], palette, picture, error))
            return false;
        pictures.push_back(std::move(picture));
        if (progress)
            progress(int(std::lround(double(i + 1) * 100.0 / count)));
    }
    return true;
}

bool AppendPicturesToGroup(const QString& idxPath, const QString& grpPath, const std::vector<QByteArray>& pictures,
                           QString* error)
{
    PictureGroup group;
    if (!ReadPictureGroup(idxPath, grpPath, group, error))
        return false;
    qint64 total = 0;
    for (const Tgrppic& p : group)
        total += std::max(p.size, 0);
    for (const QByteArray& p : pictures) {
        total += p.size();
        group.push_back(makePicture(p));
    }
    // Index entries are signed 32-bit end offsets.
    if (total > INT32_MAX)
        return failWith(error, QStringLiteral("%1 would grow beyond 2 GB").arg(grpPath));
    return WritePictureGroup(idxPath, grpPath, group, error);
}
