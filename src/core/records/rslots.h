#pragma once
// The R file of a save slot, and the base records (slot 0) every editor uses.

#include "core/model/gameconfig.h"
#include "core/records/recordsstate.h"
#include "core/records/rlayout.h"
#include "core/records/recordtree.h"

#include <QString>

class FileBatch;

/// Reads slot `slot` (its RIDX and RGRP) into `file` and locates the name lines.
/// False when the slot does not exist or its files cannot be read.
bool readRSlot(const GameConfig& config, const std::vector<TRini>& layout, int slot, TRFile& file, QString* error = nullptr);
/// Adds the slot's two files, holding `file`, to a save; false when there is no such slot.
bool addRSlotFiles(FileBatch& batch, const GameConfig& config, int slot, const TRFile& file, QString* error = nullptr);
/// Writes `file` to slot `slot`; false and a reason when it could not be saved.
bool writeRSlot(const GameConfig& config, int slot, const TRFile& file, QString* error = nullptr);
/// Rereads slot 0 into records.BaseRFile; on failure BaseRFile stays as it was and
/// `error` gets the reason.
bool loadBaseRFile(const GameConfig& config, RecordsState& records, QString* error = nullptr);
