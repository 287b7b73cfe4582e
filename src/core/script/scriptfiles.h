#pragma once
// The file functions of the script bridge: length, reading into a block and
// writing from one, at a byte offset. A script reaches only files inside the
// game folder and the play script itself, so a converter passed around
// between modders cannot read or change the rest of the user's files.

#include "core/script/scriptenvironment.h"

#include <QString>
#include <cstdint>
#include <span>

/// True when `path` names an existing file the script may use: inside the
/// game folder (symbolic links resolved) or the play script. A missing file
/// counts as allowed: it simply cannot be opened.
bool scriptMayAccess(const ScriptEnvironment& env, const QString& path);

/// getFileLen: the size of a readable file, -1 when it cannot be opened.
int64_t scriptFileLength(const QString& path);
/// loadFile: reads up to into.size() bytes from `offset`; a shorter file fills
/// what it has. False + reason when the file cannot be opened or read.
bool scriptReadFile(const QString& path, int64_t offset, std::span<uint8_t> into, QString* error = nullptr);
/// saveFile: writes `bytes` at `offset` into an existing file (never created);
/// a write past the end grows it (a gap of zeros up to 16 MiB). The file is saved
/// whole, as every save. False + reason when it cannot be read or written.
bool scriptWriteFile(const QString& path, int64_t offset, std::span<const uint8_t> bytes, QString* error = nullptr);
/// The change saveFile makes to the bytes of `path`: `bytes` put at `offset`,
/// a gap past the end filled with zeros (up to 16 MiB). False + reason for an
/// offset outside that.
bool patchScriptFileBytes(QByteArray& content, const QString& path, int64_t offset, std::span<const uint8_t> bytes,
                          QString* error = nullptr);
