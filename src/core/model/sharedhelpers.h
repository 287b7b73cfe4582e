#pragma once
// Small helpers every subsystem uses: file digests and the PNG signature test.

#include <QByteArray>
#include <QString>

/// MD5 of the running program, 32 upper-case hexadecimal digits.
QString exeMd5Hex();
/// MD5 of a file, 32 upper-case hexadecimal digits; empty when it cannot be read.
QString fileMd5Hex(const QString& path);
/// True when the block starts with the eight PNG signature bytes.
bool isPngData(const char* data, qsizetype size);
inline bool isPngData(const QByteArray& data) { return isPngData(data.constData(), data.size()); }
