#pragma once
// A window's own palette copy, read from a ".col" file: 256 triples of the
// game's 0..63 levels, scaled to 0..252.

#include "core/model/gameconfig.h"
#include "core/pictures/palettetable.h"

#include <QString>

/// Fills `out`: `count` is the number of whole colours the file holds (at
/// most 256), entries a short file lacks are black. False and an English
/// reason when the file cannot be read.
bool readPaletteFile(const QString& path, PaletteTable& out, QString* error = nullptr);
/// Fills `table` from gamepath + [file] palette; entries the file does not
/// hold are 0. False and a reason when the file is missing or short (the table is
/// filled all the same; start-up goes on without a message).
bool loadPalette(const GameConfig& config, PaletteTable& table, QString* error = nullptr);
