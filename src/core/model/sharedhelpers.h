#pragma once
// Small helpers every subsystem uses: file digests and the PNG signature test.

#include <QByteArray>
#include <QString>

/// MD5 of the running program, 32 upper-case hexadecimal digits.
QString ExeMd5Hex();
/// MD5 of a file, 32 upper-case hexadecimal digits; empty when it cannot be read.
QString FileMd5Hex(const QString& path);
/// True when the block starts with the eight PNG signature bytes.
bool IsPngData(const char* data, qsizetype size);
inline bool IsPngData(const QByteArray& data) { return IsPngData(data.constData(), data.size()); }
