/*
 * Ties the save slots listed in the game config to reading and writing R files. readRSlot and
 * addRSlotFiles both check the slot index first, then use that slot's RIDX and RGRP paths.
 * writeRSlot stages both files in a FileBatch and commits it. loadBaseRFile reads slot 0 with the
 * shared layout and stores the result in RecordsState.
 */
#include "core/records/rslots.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/records/rfile.h"

bool readRSlot(const GameConfig& config, const std::vector<TRini>& layout, int slot, TRFile& file, QString* error)
{
    if (slot < 0 || slot >= int(config.files.saveSlots.size()))
        return failWith(error, QStringLiteral("no save slot %1").arg(slot));
    const SaveSlot& s = config.files.saveSlots[size_t(slot)];
    if (!readRFile(config.gameFile(s.RIDX), config.gameFile(s.RGRP), layout, file, error))
        return false;
    // Runs only after a successful read, using the same layout the file was read with.
    locateNameLines(layout, file);
    return true;
}

bool addRSlotFiles(FileBatch& batch, const GameConfig& config, int slot, const TRFile& file, QString* error)
{
    if (slot < 0 || slot >= int(config.files.saveSlots.size()))
        return failWith(error, QStringLiteral("no save slot %1").arg(slot));
    const SaveSlot& s = config.files.saveSlots[size_t(slot)];
    addRFiles(batch, config.gameFile(s.RIDX), config.gameFile(s.RGRP), file);
    return true;
}

bool writeRSlot(const GameConfig& config, int slot, const TRFile& file, QString* error)
{
    FileBatch batch;
    // The batch is committed only when the slot exists; otherwise the slot error is returned.
    return addRSlotFiles(batch, config, slot, file, error) && batch.commit(error);
}

bool loadBaseRFile(const GameConfig& config, RecordsState& records, QString* error)
{
    // Read into a copy so a failed read leaves the shared names as they were.
    TRFile base;
    if (!readRSlot(config, records.RLayout, 0, base, error))
        return false;
    records.BaseRFile = std::move(base);
    // The flag is set only here, so a failed reload keeps its earlier value.
    records.baseRFileLoaded = true;
    return true;
}
