#pragma once
// Picture groups: an index file of END offsets (entry i = total size of
// pictures 0..i, no leading zero) and a data file of the pictures' bytes back
// to back. The in-memory group is one Tgrppic per picture, numbered from 0.

#include "core/model/records.h"

#include <QByteArray>
#include <QString>
#include <vector>

using PictureGroup = std::vector<Tgrppic>;

enum class PictureGroupError {
    None,
    Missing,   // "idx或grp文件不存在！"
    BadIndex,  // "idx文件错误！": index length not a multiple of 4
    BadData,   // "grp文件错误！": unreadable data, or an index claiming far more than the data file holds
};

/// The user's message for an error ("" for None).
QString pictureGroupErrorText(PictureGroupError error);

/// Reads both files. Pictures are taken sequentially from the data file; an
/// entry below its predecessor gives an empty picture. Bytes the data file
/// lacks at its end are zero (within a small allowance; an index claiming
/// more is BadData, so a corrupt index never allocates beyond reason).
PictureGroupError ReadPictureGroup(const QString& idxPath, const QString& grpPath, PictureGroup& out);
/// The same on bytes already in memory.
PictureGroupError ReadPictureGroupBytes(const QByteArray& idx, const QByteArray& grp, PictureGroup& out);

/// Index and data bytes of a group (the exact inverse of reading a well-formed pair).
QByteArray pictureGroupIndexBytes(const PictureGroup& group);
QByteArray pictureGroupDataBytes(const PictureGroup& group);

/// Creates both files anew through temporary files; false and an English
/// reason when either cannot be written (the old files then stay whole).
bool WritePictureGroup(const QString& idxPath, const QString& grpPath, const PictureGroup& group,
                       QString* error = nullptr);

/// Rewrites both files with `picture` added as the last picture; the old
/// bytes are kept unchanged. Missing files count as an empty group.
bool AppendPictureToGroup(const QString& idxPath, const QString& grpPath, const QByteArray& picture,
                          QString* error = nullptr);

/// A picture made from bytes (size follows the bytes).
Tgrppic makePicture(const QByteArray& bytes);
