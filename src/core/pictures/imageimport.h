#pragma once
// The image import: a PNG, JPEG, BMP or GIF file opened as frames with the
// key colour its kind gives, and frames encoded into RLE8 pictures appended
// to a picture group. Key colours are colour values (red in the low byte),
// the form the encoder compares pixels in.

#include "core/model/jobcontrol.h"
#include "core/pictures/palettetable.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

enum class ImportFileKind { Png, Jpeg, Bmp, Gif, Other };

/// The kind of a picture file by its extension, in any case.
ImportFileKind importFileKind(const QString& path);

/// An opened picture file. PNG frames keep their transparency, tRNS included;
/// GIF frames are whole pictures with their own transparency, read once.
struct ImportSource {
    ImportFileKind kind = ImportFileKind::Other;
    std::vector<QImage> frames;  // ARGB32 (RGB32 for JPEG and BMP), all the picture's size
    uint32_t keyColour = 0;      // PNG: first unused colour from white; JPEG, BMP: top-left pixel; GIF: background
};

/// Reads a picture file by its extension. False and an English reason when it
/// cannot be read or decoded, holds no pixel, or its GIF frames would need
/// more memory than is reasonable; `out` is then empty.
bool readImportSource(const QString& path, ImportSource& out, QString* error = nullptr);

/// The first colour value, counting down from 16777215 (white), that no pixel
/// of `image` has, its alpha ignored; false when every colour is used.
bool firstUnusedColour(const QImage& image, uint32_t& out);

/// An RGB32 picture of the frame's size filled with the key colour, the frame
/// drawn over it with its transparency: the working bitmap of that frame.
QImage frameOverKey(const QImage& frame, uint32_t keyColour);

/// A key colour as shown: upper-case hexadecimal, no prefix, no leading zeros.
QString keyColourText(uint32_t value);
/// Reads a shown key colour back; false unless it is 1 to 6 hexadecimal digits.
bool parseKeyColourText(const QString& text, uint32_t& value);

/// What one import takes from each bitmap.
struct ImportSettings {
    QRect selection;  // may reach past the picture; only what lies inside is taken
    int xOffset = 0, yOffset = 0;
    bool transparent = true;  // key-colour transparency, else every pixel solid
};

/// One RLE8 picture from `bitmap` (an opaque working bitmap), colours matched
/// against the first `paletteCount` entries of `palette`.
QByteArray encodeImportPicture(const QImage& bitmap, const ImportSettings& settings, uint32_t keyColour,
                               const PaletteTable& palette, int paletteCount);

/// A whole import: every frame drawn over its key colour and encoded with the
/// same settings, then appended to the group in one save of the pair.
struct ImportJob {
    QString idxPath, grpPath;
    std::vector<QImage> frames;
    std::vector<uint32_t> keys;  // one per frame
    ImportSettings settings;
    PaletteTable palette;
    int paletteCount = 256;
};

/// Runs the job, reporting n of the frames after n frames were encoded; a
/// stop is looked for before each frame and before the save. False and an
/// English reason when the group cannot be written or the import was
/// stopped. The group files change only on success.
bool runImportJob(const ImportJob& job, JobControl& control, QString* error = nullptr);
