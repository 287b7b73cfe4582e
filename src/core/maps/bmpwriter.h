#pragma once
// Windows bitmap files of 8 bits a pixel with a 256-colour palette, written
// row by row from the picture itself so no second copy of it is made.

#include "core/maps/indexedbitmap.h"
#include "core/pictures/palettetable.h"

#include <QByteArray>
#include <QString>
#include <functional>

/// The 1078 bytes before the pixels: file header, info header (bottom-up
/// rows, no compression) and the palette as blue, green, red, 0.
QByteArray indexedBmpHeader(int width, int height, const PaletteTable& palette);

/// Writes the bitmap through a temporary file that replaces `path` only when
/// every byte was written. `rowsDone` is told the progress and cancels the
/// save by returning false; then no file appears and an existing one stays.
bool writeIndexedBmp(const QString& path, const IndexedBitmap& bitmap, const PaletteTable& palette,
                     const std::function<bool(int done, int total)>& rowsDone = {}, QString* error = nullptr);
