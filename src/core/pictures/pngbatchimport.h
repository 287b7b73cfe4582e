#pragma once
// Batch import of PNG files into a picture group: each listed file becomes
// one picture appended at the end, either its bytes unchanged (a PNG picture)
// or RLE8 encoded with the file's alpha as the transparency mask. The whole
// list is encoded before anything is written; the pictures then go into the
// pair in one save (appendPicturesToGroup), so a stopped or failed batch
// leaves the files as they were.

#include "core/model/jobcontrol.h"
#include "core/pictures/palettetable.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct PngImportEntry {
    QString path;
    bool keepPng = false;          // store the file's bytes as a PNG picture
    int16_t xOffset = 0;           // anchor offsets of the RLE8 picture
    int16_t yOffset = 0;
    bool transparent = false;      // recorded with the entry; the alpha decides
    QRgb transparentColour = 0;
};

/// The list line of an entry: the path, two spaces, then "PNG" or
/// "RLE8  X偏移：x Y偏移：y".
QString pngImportListLine(const PngImportEntry& entry);

/// The picture an entry gives: the file's bytes (nothing when the file does
/// not exist) or the file's PNG encoded against the first 256 palette
/// colours, pixels of alpha 0 transparent and all others solid, drawn over
/// black (PNGs without an alpha channel are opaque).
bool encodePngImportEntry(const PngImportEntry& entry, const PaletteTable& palette, QByteArray& picture,
                          QString* error = nullptr);

/// Encodes every entry in list order, reporting after each entry the
/// percentage done, round((i + 1) * 100 / count), of 100. False and a reason
/// at the first entry that fails, or when a stop was asked for between
/// entries ("stopped").
bool encodePngImportEntries(const std::vector<PngImportEntry>& entries, const PaletteTable& palette,
                            JobControl& control, std::vector<QByteArray>& pictures, QString* error = nullptr);
