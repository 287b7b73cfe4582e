#pragma once
// A window's own palette copy, read from a ".col" file: 256 triples of the
// game's 0..63 levels, scaled to 0..252.

#include "core/model/gamecontext.h"

#include <QString>

/// Fills `out`: `count` is the number of whole colours the file holds (at
/// most 256), entries a short file lacks are black. False and an English
/// reason when the file cannot be read.
bool ReadPaletteFile(const QString& path, PaletteTable& out, QString* error = nullptr);
