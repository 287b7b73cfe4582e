#pragma once
// The shared layouts and base data that start-up and a change of game folder
// load, in their fixed order. Each subsystem adds its loader here.

#include "core/config/gamecontext.h"

/// Loads layouts, memory list, palette, base battle data and base records.
/// False and a reason when the loader must report "读取ini文件失败": a memory
/// address that is not hexadecimal, or no save slot to take the base records
/// from. Any other failure is logged and leaves its shared table as it was.
bool loadSharedLayoutsAndBaseData(GameContext& ctx, QString* error = nullptr);
/// After a new game folder: base records, base battle data and the palette.
/// What cannot be read stays as it was (logged); false and the first reason then.
bool reloadGameFolderData(GameContext& ctx, QString* error = nullptr);
