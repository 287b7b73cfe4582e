#include "core/records/rslots.h"
#include "core/model/errorreason.h"
#include "core/records/rfile.h"

bool ReadRSlot(const GameContext& ctx, int slot, TRFile& file, QString* error)
{
    if (slot < 0 || slot >= int(ctx.saveSlots.size()))
        return failWith(error, QStringLiteral("no save slot %1").arg(slot));
    const SaveSlot& s = ctx.saveSlots[size_t(slot)];
    if (!ReadRFile(ctx.gameFile(s.RIDX), ctx.gameFile(s.RGRP), ctx.RLayout, file, error))
        return false;
    LocateNameLines(ctx.RLayout, file);
    return true;
}

bool WriteRSlot(const GameContext& ctx, int slot, const TRFile& file, QString* error)
{
    if (slot < 0 || slot >= int(ctx.saveSlots.size()))
        return failWith(error, QStringLiteral("no save slot %1").arg(slot));
    const SaveSlot& s = ctx.saveSlots[size_t(slot)];
    return WriteRFile(ctx.gameFile(s.RIDX), ctx.gameFile(s.RGRP), file, error);
}

bool loadBaseRFile(GameContext& ctx, QString* error)
{
    // Read into a copy so a failed read leaves the shared names as they were.
    TRFile base;
    if (!ReadRSlot(ctx, 0, base, error))
        return false;
    ctx.BaseRFile = std::move(base);
    ctx.baseRFileLoaded = true;
    return true;
}
