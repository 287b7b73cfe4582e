#pragma once
// Edits of a Timz in memory for the pack editor windows: entries and frames
// added, inserted and removed, thumbnail sizes, and where a pack is saved.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QSize>
#include <QString>

/// Scroll maximum of the grid for n entries in rows of ten (never below 0).
int imzScrollMax(int n);
/// A size that fits `box` keeping the aspect ratio (each side at least 1);
/// a size that already fits is kept.
QSize fitImzThumbnail(QSize size, QSize box);

/// A new entry (x 0, y 0) whose one frame is `png`, inserted at `at` (clamped to 0..entry count).
void insertImzEntry(Timz& imz, int at, const QByteArray& png);
void appendImzEntry(Timz& imz, const QByteArray& png);
/// Removes entry `at`; out of range does nothing.
void deleteImzEntry(Timz& imz, int at);
void deleteLastImzEntry(Timz& imz);
/// Deep copy of an entry's offsets and frames.
void copyImzPNG(TimzPng& dest, const TimzPng& ori);

/// Frame edits; `index` is 0-based. Insert at index (clamped), replace makes a
/// first frame when there is none, delete refuses to remove the last frame.
void insertImzFrame(TimzPng& e, int index, const QByteArray& png);
void appendImzFrame(TimzPng& e, const QByteArray& png);
void replaceImzFrame(TimzPng& e, int index, const QByteArray& png);
bool deleteImzFrame(TimzPng& e, int index);

/// Where "保存" writes a pack named `name`: empty for an invalid (empty)
/// name; a bare name or a relative name whose folder is missing goes to
/// `gameFolder` (never the program's folder, read-only once installed); an
/// absolute name gets its missing folder created.
QString resolveImzSavePath(const QString& name, const QString& gameFolder);
