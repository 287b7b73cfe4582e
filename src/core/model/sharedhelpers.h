#pragma once
// Small helpers every subsystem uses: palette, the instruction-50 memory
// list, file digests and the PNG signature test.

#include "core/model/gamecontext.h"
#include <QByteArray>
#include <QString>

/// Fills the palette table from gamepath + [file] palette; entries the file does not
/// hold are 0. False and a reason when the file is missing or short (the table is
/// filled all the same; start-up goes on without a message).
bool LoadPalette(GameContext& ctx, QString* error = nullptr);
/// Fills the memory list from [50memory]. False and a reason at the first address
/// that is not hexadecimal; the entries before it stay.
bool Load50MemoryList(GameContext& ctx, QString* error = nullptr);
/// MD5 of the running program, 32 upper-case hexadecimal digits.
QString ExeMd5Hex();
/// MD5 of a file, 32 upper-case hexadecimal digits; empty when it cannot be read.
QString FileMd5Hex(const QString& path);
/// True when the block starts with the eight PNG signature bytes.
bool IsPngData(const char* data, qsizetype size);
inline bool IsPngData(const QByteArray& data) { return IsPngData(data.constData(), data.size()); }
