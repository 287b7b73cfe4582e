#pragma once
// Whole-file helpers for tests: what a file holds, and a file put in place
// with given bytes (plain writes, so a test never depends on the code it checks).

#include <QByteArray>
#include <QString>

/// The file's bytes; empty when it is missing or unreadable.
QByteArray fileBytes(const QString& path);
/// Creates (or truncates) the file with exactly `bytes`; false when it could not.
bool putFile(const QString& path, const QByteArray& bytes);
