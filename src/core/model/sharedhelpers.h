#pragma once
// Small helpers every subsystem uses: palette, the instruction-50 memory
// list, file digests and the PNG signature test.

#include "core/model/gamecontext.h"
#include <QByteArray>
#include <QString>

/// Fills the palette table from gamepath + [file] palette; unreadable entries are 0.
void LoadPalette(GameContext& ctx);
/// Fills the memory list from [50memory]; throws ValueConversionError on a bad address.
void Load50MemoryList(GameContext& ctx);
/// MD5 of the running program, 32 upper-case hexadecimal digits.
QString ExeMd5Hex();
/// MD5 of a file, 32 upper-case hexadecimal digits; empty when it cannot be read.
QString FileMd5Hex(const QString& path);
/// True when the block starts with the eight PNG signature bytes.
bool IsPngData(const char* data, qsizetype size);
inline bool IsPngData(const QByteArray& data) { return IsPngData(data.constData(), data.size()); }
