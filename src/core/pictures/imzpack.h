#pragma once
// The packed form of a PNG pack (".imz"): entry count, a table of absolute
// entry offsets, then per entry x, y, frame count, a frame table of
// (offset, length) pairs and the PNG files. Readers follow every stored
// offset; the writer lays the records out canonically, back to back.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QString>

/// Sets an entry's frames from whole PNG files (PNG cleared).
void setImzFrames(TimzPng& entry, const std::vector<QByteArray>& frames);

/// Parses pack bytes. On failure `out` is an empty Timz and `error` says why.
bool readImzPack(const QByteArray& bytes, Timz& out, QString* error = nullptr);
bool readImzPackFile(const QString& path, Timz& out, QString* error = nullptr);
/// The canonical bytes of a pack; frame counts and lengths come from the frames.
QByteArray imzPackBytes(const Timz& imz);
/// Writes the canonical form through a temporary file; an existing file stays whole on failure.
bool writeImzPackFile(const Timz& imz, const QString& path, QString* error = nullptr);
