#pragma once
// The demo game's ".pic" files: a prequel picture file of PNG sprites and
// JPEG scenes with offsets, and the head portrait pack ([file] headpicname).

#include "core/pictures/picturetypes.h"
#include <vector>

struct DemoWriter;

/// Writes data\qzpic.pic and data\head.pic and sets headpicname.
bool writeDemoPicFiles(DemoWriter& w);
/// The portraits of the head portrait pack, as PNG pictures.
std::vector<TPicdata> demoHeadPortraits();
/// The head portrait a character speaks with in the new-style dialogue: the
/// hero has his own, everyone else shares a face of the same sex.
int demoHeadPortraitFor(int person, bool female);
/// The prequel picture file's pictures.
std::vector<TPicdata> demoPrequelPictures();
