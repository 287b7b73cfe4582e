#pragma once
// The R file of a save slot, and the base records (slot 0) every editor uses.

#include "core/model/gamecontext.h"
#include "core/model/records.h"

#include <QString>

/// Reads slot `slot` (its RIDX and RGRP) into `file` and locates the name lines.
/// False when the slot does not exist or its files cannot be read.
bool ReadRSlot(const GameContext& ctx, int slot, TRFile& file, QString* error = nullptr);
/// Writes `file` to slot `slot`; false and a reason when it could not be saved.
bool WriteRSlot(const GameContext& ctx, int slot, const TRFile& file, QString* error = nullptr);
/// Rereads slot 0 into ctx.BaseRFile; on failure BaseRFile stays as it was and
/// `error` gets the reason.
bool loadBaseRFile(GameContext& ctx, QString* error = nullptr);
