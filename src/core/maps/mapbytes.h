#pragma once
// Map cells to and from their stored bytes: layer by layer, row by row,
// each row column 0 first, every cell a little-endian int16.

#include "core/model/fileio.h"
#include "core/maps/maptypes.h"
#include <QByteArray>
#include <QString>

/// Fills the map's layers from `bytes` starting at `offset`; cells past the
/// end of the bytes are left as they are. Returns the offset after the map.
qsizetype readMapCells(Tmap& map, const QByteArray& bytes, qsizetype offset = 0);
/// Appends the map's layers to `out` in the stored layout.
void appendMapCells(const Tmap& map, QByteArray& out);
/// Fills one layer only (the main map keeps one layer per file).
void readLayerCells(Tmaplayer& layer, int columns, int rows, const QByteArray& bytes);
void appendLayerCells(const Tmaplayer& layer, QByteArray& out);
void appendInt32(QByteArray& out, int32_t value);
int32_t int32At(const QByteArray& bytes, qsizetype offset);

