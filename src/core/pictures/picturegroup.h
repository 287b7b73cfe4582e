#pragma once
// Picture groups: an index file of END offsets (entry i = total size of
// pictures 0..i, no leading zero) and a data file of the pictures' bytes back
// to back. The in-memory group is one Tgrppic per picture, numbered from 0.

#include "core/pictures/picturetypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

class FileBatch;
class LoadCheck;

using PictureGroup = std::vector<Tgrppic>;

/// Reads the index file; false when it cannot be read or its length is not a
/// multiple of 4 (the viewer says "idx文件错误！" then).
bool readPictureIndex(const QString& idxPath, QByteArray& index, QString* error = nullptr);
/// Reads the pictures an index names from the data file. Pictures are taken
/// sequentially; an entry below its predecessor gives an empty picture. Bytes
/// the data file lacks at its end are zero (within a small allowance; an
/// index claiming more is refused, so a corrupt index never allocates beyond
/// reason).
bool readPictureData(const QByteArray& index, const QString& grpPath, PictureGroup& out, QString* error = nullptr);
/// Both steps; false and an English reason when either file is missing or bad.
bool readPictureGroup(const QString& idxPath, const QString& grpPath, PictureGroup& out, QString* error = nullptr);
/// The same on bytes already in memory.
bool readPictureGroupBytes(const QByteArray& idx, const QByteArray& grp, PictureGroup& out, QString* error = nullptr);

/// Index and data bytes of a group (the exact inverse of reading a well-formed pair).
QByteArray pictureGroupIndexBytes(const PictureGroup& group);
QByteArray pictureGroupDataBytes(const PictureGroup& group);

/// Adds both files of a group to a save, the data file before its index.
void addPictureGroupFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const PictureGroup& group);
/// Reads an existing pair as the viewer does and compares what saving it
/// unchanged would write with the files (a missing pair is no change); false
/// and a reason when the pair cannot be read at all.
bool checkPictureGroupFiles(const QString& idxPath, const QString& grpPath, LoadCheck& check, QString* error = nullptr);
/// Creates both files anew through temporary files; false and an English
/// reason when either cannot be written (the old files then stay whole).
bool writePictureGroup(const QString& idxPath, const QString& grpPath, const PictureGroup& group,
                       QString* error = nullptr);

/// Rewrites both files with `picture` added as the last picture; the old
/// bytes are kept unchanged. Missing files count as an empty group.
bool appendPictureToGroup(const QString& idxPath, const QString& grpPath, const QByteArray& picture,
                          QString* error = nullptr);
/// The same for several pictures, appended in order in one save of the pair:
/// on failure both files stay as they were.
bool appendPicturesToGroup(const QString& idxPath, const QString& grpPath, const std::vector<QByteArray>& pictures,
                           QString* error = nullptr);

/// A picture made from its bytes.
Tgrppic makePicture(const QByteArray& bytes);

/// The other file of the pair of a ".grp" or ".idx" path: the other extension
/// written in the given extension's case ("x.Grp" -> "x.Idx", "X.GRP" ->
/// "X.IDX"); when no such file exists but the folder holds one whose name
/// differs only in case, that one (one whose base name is as given first).
QString pictureGroupPartner(const QString& path);
