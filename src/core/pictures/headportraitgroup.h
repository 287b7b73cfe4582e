#pragma once
// The head portrait group of the zu remake (hdgrp, atm or atmb .idx/.grp):
// an ordinary picture group whose pictures are PNG files or RLE8 pictures.
// The portrait editor pages through it one portrait at a time, numbered
// from 1.

#include "core/pictures/palettetable.h"
#include "core/pictures/picturegroup.h"

#include <QImage>
#include <QSize>
#include <QString>

/// Reads the pair as the group reader does, except that an index whose
/// length is not a multiple of 4 loses its last 1..3 bytes instead of being
/// refused (the count is the number of whole entries). Decreasing entries
/// give empty portraits. False, a reason and an empty group when a file is
/// missing or unreadable, or the index claims far more than the data holds.
bool readHeadPortraitGroup(const QString& idxPath, const QString& grpPath, PictureGroup& out,
                           QString* error = nullptr);

/// The portrait number after moving `current` by `step` within 1..count;
/// 0 when the group is empty.
int pagedPortraitNumber(int current, int step, int count);

/// The portrait as the editor shows it on a white surface of `size`: a PNG
/// at its own size at the top-left, an RLE8 picture from (0, 0) without its
/// anchor, nothing for a portrait under 8 bytes, the damaged mark for a
/// damaged one (picturehealth.h). False, a reason and the white surface
/// (marked when damaged) when a PNG portrait cannot be decoded.
bool drawHeadPortrait(const QByteArray& portrait, const PaletteTable& palette, QSize size, QImage& out,
                      QString* error = nullptr);
