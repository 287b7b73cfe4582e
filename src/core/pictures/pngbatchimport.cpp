/*
 * Turns a list of import entries into picture bytes, one per entry in order, without writing any
 * file. Each entry either keeps its file's bytes or is decoded with decodePng and RLE8 encoded.
 * The batch checks for a stop before each entry and reports progress after it.
 */
#include "core/pictures/pngbatchimport.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/pictures/pngdecode.h"
#include "core/pictures/rle8.h"

#include <QFileInfo>
#include <cmath>

QString pngImportListLine(const PngImportEntry& entry)
{
    if (entry.keepPng)
        return entry.path + QStringLiteral("  PNG");
    return entry.path + QStringLiteral("  RLE8  X偏移：%1 Y偏移：%2").arg(entry.xOffset).arg(entry.yOffset);
}

bool encodePngImportEntry(const PngImportEntry& entry, const PaletteTable& palette, QByteArray& picture,
                          QString* error)
{
    picture.clear();
    const bool exists = QFileInfo(entry.path).isFile();
    // A missing file is allowed only for a PNG entry; for an RLE8 entry it fails below.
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
    if (!decodePng(bytes, image, &reason))
        return failWith(error, QStringLiteral("%1: %2").arg(entry.path, reason));
    picture = encodeRLE8(image, image.rect(), RLE8Transparency::AlphaMask, 0, entry.xOffset, entry.yOffset, palette, 256);
    return true;
}

bool encodePngImportEntries(const std::vector<PngImportEntry>& entries, const PaletteTable& palette,
                            JobControl& control, std::vector<QByteArray>& pictures, QString* error)
{
    pictures.clear();
    pictures.reserve(entries.size());
    const double count = double(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        // The stop is checked before each entry, so an entry once begun always finishes.
        if (control.stopRequested())
            return failWith(error, QStringLiteral("stopped"));
        QByteArray picture;
        if (!encodePngImportEntry(entries[i], palette, picture, error))
            return false;
        pictures.push_back(std::move(picture));
        // With 3 entries the steps are 33, 67 and 100. count is used only inside the loop, so an
        // empty list never divides by zero.
        control.progress(std::lround(double(i + 1) * 100.0 / count), 100);
    }
    return true;
}
