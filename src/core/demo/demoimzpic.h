#pragma once
// The demo game's ".pic" files: a prequel picture file of PNG sprites and
// JPEG scenes with offsets, and the head portrait pack ([file] headpicname).

#include "core/model/records.h"
#include <vector>

struct DemoWriter;

/// Writes data\qzpic.pic and data\head.pic and sets headpicname.
bool writeDemoPicFiles(DemoWriter& w);
/// The portraits of the head portrait pack, as PNG pictures.
std::vector<TPicdata> demoHeadPortraits();
/// The prequel picture file's pictures.
std::vector<TPicdata> demoPrequelPictures();
