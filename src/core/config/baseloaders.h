#pragma once
// The shared layouts and base data that start-up and a change of game folder
// load, in their fixed order. Each subsystem adds its loader here.

#include "core/model/gamecontext.h"

/// Loads layouts, memory list, palette, base battle data and base records.
/// Returns false when the base record file could not be read (throws on a
/// malformed layout number).
bool loadSharedLayoutsAndBaseData(GameContext& ctx);
/// After a new game folder: base records, base battle data and the palette.
void reloadGameFolderData(GameContext& ctx);
