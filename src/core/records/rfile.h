#pragma once
// Reading and writing an R file pair (index of end offsets + group of items)
// byte for byte, by the layout of [R_Modify].

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QByteArray>
#include <QString>
#include <vector>

class FileBatch;

/// Reads a pair into `file`. Each category is read from its own start offset, so
/// surplus bytes and empty categories survive a write. False when a file is missing
/// (the tree is then untouched) or the layout cannot be read (item size 0); the
/// tree keeps what was read. `error` gets an English reason.
bool readRFile(const QString& idxPath, const QString& grpPath, const std::vector<TRini>& layout,
               TRFile& file, QString* error = nullptr);
/// The same from bytes in memory; never reads outside them.
bool readRFileBytes(const QByteArray& idx, const QByteArray& grp, const std::vector<TRini>& layout,
                    TRFile& file, QString* error = nullptr);

/// The bytes writeRFile stores: the group file and its index of end offsets.
void rFileBytes(const TRFile& file, QByteArray& idx, QByteArray& grp);
/// Adds both files to a save, the group file before its index.
void addRFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const TRFile& file);
/// Writes both files through temporary files; on failure the old files stay whole
/// and `error` holds the reason (the editor shows "保存失败！").
bool writeRFile(const QString& idxPath, const QString& grpPath, const TRFile& file,
                QString* error = nullptr);

/// Sets `namepos` of every category: the line of the first definition marked as name.
void locateNameLines(const std::vector<TRini>& layout, TRFile& file);
/// The name line of one category's layout, -1 when it has none.
int rNameLine(const TRini& layout);
