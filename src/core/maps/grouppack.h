#pragma once
// A PNG pack made from an RLE8 picture group with the same picture numbers
// and anchors, the way the remakes' packs mirror the original groups. Lets
// a map be checked in the pack modes against the pictures of the RLE mode.

#include "core/model/gamecontext.h"
#include "core/model/records.h"

#include <QString>
#include <vector>

/// Entry i shows picture i: RLE pictures as PNG frames anchored at their
/// offsets, PNG pictures as they are, empty pictures with no frame.
Timz packFromPictureGroup(const std::vector<Tgrppic>& group, const PaletteTable& palette);
/// Reads an idx/grp pair and writes the pack file; false when either fails.
bool writePackFromGroupFiles(const QString& idxPath, const QString& grpPath, const PaletteTable& palette,
                             const QString& packPath);
