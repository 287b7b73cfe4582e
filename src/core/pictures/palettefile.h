#pragma once
// A window's own palette copy, read from a ".col" file: 256 triples of the
// game's 0..63 levels, scaled to 0..252.

#include "core/model/gamecontext.h"

#include <QString>

/// Fills `out` (count 256; missing entries black). False when the file cannot
/// be read; `entries` receives the number of whole triples the file held.
bool ReadPaletteFile(const QString& path, PaletteTable& out, int* entries = nullptr);
