#pragma once
// What the map verbs share: the picture set chosen by --mode (or the map
// editor's remembered mode) and the export verb.

#include "cli/clicontext.h"
#include "core/maps/mappictures.h"

/// The mode given by --mode, or the remembered mode key; false for an unknown mode.
bool chooseMapMode(CliContext& cli, const MapPictureKeys& keys, TMapEditMode& mode);
/// Loads the pictures of that mode; false (with the reason printed) when they cannot be read.
bool loadMapPictures(CliContext& cli, const MapPictureKeys& keys, MapPictures& pictures);

/// map export-main: the world map picture the export dialog writes.
int runMapExportMain(CliContext& cli);
