#pragma once
// Whole-file helpers for tests: what a file holds, and a file put in place
// with given bytes (plain writes, so a test never depends on the code it checks).

#include <QByteArray>
#include <QString>
#include <map>

/// The file's bytes; empty when it is missing or unreadable.
QByteArray fileBytes(const QString& path);
/// Creates (or truncates) the file with exactly `bytes`; false when it could not.
bool putFile(const QString& path, const QByteArray& bytes);

/// Every file below `dir` (hidden ones too, by their path after `dir`) with its bytes,
/// leaving out files whose name ends in `except` (e.g. the ini an editor may
/// write settings to); two snapshots compare equal when no byte changed.
using FolderSnapshot = std::map<QString, QByteArray>;
FolderSnapshot folderSnapshot(const QString& dir, const QString& except = QString());
