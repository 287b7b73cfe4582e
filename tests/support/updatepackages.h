#pragma once
// All-files update packages built byte by byte for the tests, from the
// layout: count, name byte lengths, UTF-16LE names, sizes, contents.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

using PackageFiles = std::vector<std::pair<QString, QByteArray>>;

/// Appends a little-endian int32.
void appendLe32(QByteArray& bytes, qint32 value);
/// The inflated package of `files` (names as given, in UTF-16LE).
QByteArray packageBytes(const PackageFiles& files);
/// zlib compression of `bytes` (what the server serves).
QByteArray zlibBytes(const QByteArray& bytes);
/// zlib compression of `size` zero bytes, made piece by piece.
QByteArray zlibZeros(qint64 size);
