#pragma once
// Files of an export (one PNG per picture, an offset index): each is written
// to a temporary file beside its place and renamed over it, so a file is
// either whole or not there. Unlike a game file's save, it is not flushed to
// the disk one by one: an export of thousands of pictures would otherwise
// wait on the disk for every picture.

#include <QByteArray>
#include <QString>

/// Writes `bytes` to `path` through a temporary file in the same folder;
/// false and an English reason when it cannot be written or put in place.
bool writeExportFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
