#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

SceneSlotPaths sceneSlotPaths(const GameContext& ctx, int slot)
{
    if (slot < 0 || size_t(slot) >= ctx.saveSlots.size())
        return {};
    const SaveSlot& s = ctx.saveSlots[size_t(slot)];
    return {ctx.gameFile(s.SIDX), ctx.gameFile(s.SGRP), ctx.gameFile(s.DIDX), ctx.gameFile(s.DGRP)};
}

bool readSceneSlot(const SceneSlotPaths& paths, Tmapstruct& scenes, TDfile& events)
{
    QByteArray eventBytes, mapBytes;
    if (paths.dgrp.isEmpty() || paths.sgrp.isEmpty())
        return false;
    if (!readWholeFile(paths.dgrp, eventBytes) || !readWholeFile(paths.sgrp, mapBytes))
        return false;
    // A shorter tail of either file is not a whole unit and is dropped.
    events.mapnum = int32_t(eventBytes.size() / Tmapevent::Size);
    events.mapevent.assign(size_t(events.mapnum), Tmapevent{});
    for (int i = 0; i < events.mapnum; ++i)
        events.mapevent[size_t(i)].sceneevent = eventBytes.mid(qsizetype(i) * Tmapevent::Size, Tmapevent::Size);
    scenes.num = int32_t(mapBytes.size() / mapshape::SceneBytes);
    scenes.map.assign(size_t(scenes.num), Tmap{});
    qsizetype at = 0;
    for (Tmap& m : scenes.map) {
        m = makeSceneMap();
        at = readMapCells(m, mapBytes, at);
    }
    return true;
}

bool writeSceneSlot(const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events, QString* error)
{
    QByteArray mapBytes, mapIndex, eventBytes, eventIndex;
    for (const Tmap& m : scenes.map) {
        appendMapCells(m, mapBytes);
        appendInt32(mapIndex, int32_t(mapBytes.size()));
    }
    for (const Tmapevent& e : events.mapevent) {
        QByteArray table = e.sceneevent.left(Tmapevent::Size);
        table.append(QByteArray(Tmapevent::Size - table.size(), '\0'));
        eventBytes.append(table);
        appendInt32(eventIndex, int32_t(eventBytes.size()));
    }
    FileBatch batch;
    batch.add(paths.sidx, mapIndex);
    batch.add(paths.sgrp, mapBytes);
    batch.add(paths.didx, eventIndex);
    batch.add(paths.dgrp, eventBytes);
    return batch.commit(error);
}

bool LoadSceneSlot(const GameContext& ctx, int slot, Tmapstruct& scenes, TDfile& events)
{
    return readSceneSlot(sceneSlotPaths(ctx, slot), scenes, events);
}

bool SaveSceneSlot(const GameContext& ctx, int slot, const Tmapstruct& scenes, const TDfile& events, Prompts& prompts)
{
    const SceneSlotPaths paths = sceneSlotPaths(ctx, slot);
    const bool named = !paths.sidx.isEmpty() && !paths.sgrp.isEmpty() && !paths.didx.isEmpty() && !paths.dgrp.isEmpty();
    const bool ok = named && writeSceneSlot(paths, scenes, events);
    prompts.message(ok ? QStringLiteral("保存成功！") : QStringLiteral("保存失败！"));
    return ok;
}
