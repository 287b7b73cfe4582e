#pragma once
// The folder form of a PNG pack: an index file of (x, y) pairs, 16-bit each,
// and per entry i either "<i>.png" (one frame) or "<i>_0.png", "<i>_1.png",
// ... numbered upward without a gap. "<i>.png" wins when both exist.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

/// [File] ImzIndexFileName of the ini, "index.ka" when absent or empty.
QString imzIndexFileName(const QString& iniPath);

/// Reads the index (N = length / 4, a trailing remainder ignored) and every
/// entry's frames. False and an empty Timz when the index file is missing or
/// a frame file cannot be read.
bool readImzFolder(const QString& folder, const QString& indexName, Timz& out, QString* error = nullptr);
/// Reads only the (x, y) pairs; entries get no frames.
bool readImzFolderIndex(const QString& folder, const QString& indexName, Timz& out, QString* error = nullptr);
/// The frame files of entry `entry`, by the folder rules (none is not a
/// failure); false when a frame file exists but cannot be read.
bool readImzFolderFrames(const QString& folder, int entry, std::vector<QByteArray>& frames, QString* error = nullptr);

/// The index file's bytes: (x, y) of every entry.
QByteArray imzFolderIndexBytes(const Timz& imz);
/// Where the index file of `folder` lives.
QString imzFolderIndexPath(const QString& folder, const QString& indexName);
/// Writes the index file anew (x, y of every entry); the PNG files are not touched.
bool writeImzFolderIndex(const Timz& imz, const QString& folder, const QString& indexName, QString* error = nullptr);
/// Writes the whole folder form (the index and every frame as a PNG file) as
/// one save; when it fails, a folder it had to make is removed again.
bool writeImzFolder(const Timz& imz, const QString& folder, const QString& indexName, QString* error = nullptr);
