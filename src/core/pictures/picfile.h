#pragma once
// The ".pic" file of the prequel (and the head portrait pack named by
// [file] headpicname): N, N end offsets counted from the start of the file,
// then per picture xs, ys, blackground (32-bit each) and a whole PNG or JPEG.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

/// Parses a whole file. Records are read one after another; each data size is
/// the difference of consecutive end offsets less 12 (negative gives 0).
/// False and an empty list when the bytes do not hold what the table names.
bool readPicBytes(const QByteArray& bytes, std::vector<TPicdata>& out, QString* error = nullptr);
bool readPicFile(const QString& path, std::vector<TPicdata>& out, QString* error = nullptr);

/// The file bytes for a list; each record's length is taken from its data.
QByteArray picFileBytes(const std::vector<TPicdata>& pics);
/// Writes the file anew through a temporary file; an old file stays whole on failure.
bool writePicFile(const QString& path, const std::vector<TPicdata>& pics, QString* error = nullptr);

/// The image data of picture n, positioned by the end offsets, without
/// reading the rest of the file (empty for a record without data). False
/// when n or the offsets are out of range.
bool readPicEntry(const QString& path, int n, QByteArray& out, QString* error = nullptr);

/// 1 for PNG data, 0 otherwise (taken as JPEG).
int picTypeOf(const QByteArray& data);
