/*
 * Maps a save slot to its four scene files and moves scene maps and event tables between memory
 * and those files. Reading cuts each data file into fixed-size units and does not read the index
 * files. Writing produces both data files, each with an index of cumulative int32 end offsets. The
 * add… functions only queue files into a FileBatch, so a caller can commit them together with
 * other saves.
 */
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

SceneSlotPaths sceneSlotPaths(const GameConfig& config, int slot)
{
    // A negative or too-large slot yields four empty paths, which both the reader and the savers
    // below reject.
    if (slot < 0 || size_t(slot) >= config.files.saveSlots.size())
        return {};
    const SaveSlot& s = config.files.saveSlots[size_t(slot)];
    // A name the slot leaves empty stays empty, rather than naming the game folder.
    const auto file = [&config](const QString& name) { return name.isEmpty() ? QString() : config.gameFile(name); };
    return {file(s.SIDX), file(s.SGRP), file(s.DIDX), file(s.DGRP)};
}

bool readSceneSlot(const SceneSlotPaths& paths, Tmapstruct& scenes, TDfile& events, QString* error)
{
    QByteArray eventBytes, mapBytes;
    // Both files are read into local buffers before either output is touched, so any failure
    // leaves scenes and events as they were.
    if (paths.dgrp.isEmpty() || paths.sgrp.isEmpty())
        return failWith(error, QStringLiteral("the save slot names no scene map or scene event file"));
    if (!readWholeFile(paths.dgrp, eventBytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(paths.dgrp));
    if (!readWholeFile(paths.sgrp, mapBytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(paths.sgrp));
    // A shorter tail of either file is not a whole unit and is dropped.
    events.mapevent.assign(size_t(eventBytes.size() / Tmapevent::Size), Tmapevent{});
    // Each event entry takes the next Tmapevent::Size bytes; a file two and a half units long
    // gives two entries.
    for (size_t i = 0; i < events.mapevent.size(); ++i)
        events.mapevent[i].sceneevent = eventBytes.mid(qsizetype(i) * Tmapevent::Size, Tmapevent::Size);
    scenes.map.assign(size_t(mapBytes.size() / mapshape::SceneBytes), Tmap{});
    // readMapCells returns the offset where the next map starts, so the maps are read back to back
    // in file order.
    qsizetype at = 0;
    for (Tmap& m : scenes.map) {
        m = makeSceneMap();
        at = readMapCells(m, mapBytes, at);
    }
    return true;
}

void addSceneSlotFiles(FileBatch& batch, const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events)
{
    QByteArray mapBytes, mapIndex, eventBytes, eventIndex;
    // A big game's scenes are tens of megabytes: sized once, not grown row by row.
    qsizetype cells = 0;
    for (const Tmap& m : scenes.map)
        for (const Tmaplayer& layer : m.maplayer)
            for (const std::vector<int16_t>& row : layer.pic)
                cells += qsizetype(row.size());
    mapBytes.reserve(cells * 2);
    mapIndex.reserve(qsizetype(scenes.map.size()) * 4);
    for (const Tmap& m : scenes.map) {
        appendMapCells(m, mapBytes);
        // Each index entry is the end offset of the map just written, which is also where the next
        // map begins.
        appendInt32(mapIndex, int32_t(mapBytes.size()));
    }
    for (const Tmapevent& e : events.mapevent) {
        // Each table is cut or zero-padded to exactly Tmapevent::Size bytes, so for three tables
        // the event index reads Size, 2·Size, 3·Size.
        QByteArray table = e.sceneevent.left(Tmapevent::Size);
        table.append(QByteArray(Tmapevent::Size - table.size(), '\0'));
        eventBytes.append(table);
        appendInt32(eventIndex, int32_t(eventBytes.size()));
    }
    // Data files before the indexes that point into them.
    batch.add(paths.sgrp, mapBytes);
    batch.add(paths.dgrp, eventBytes);
    batch.add(paths.sidx, mapIndex);
    batch.add(paths.didx, eventIndex);
}

bool writeSceneSlot(const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events, QString* error)
{
    FileBatch batch;
    addSceneSlotFiles(batch, paths, scenes, events);
    return batch.commit(error);
}

bool loadSceneSlot(const GameConfig& config, int slot, Tmapstruct& scenes, TDfile& events, QString* error)
{
    // An out-of-range slot gives empty paths, so this returns false with the "names no scene map"
    // reason.
    return readSceneSlot(sceneSlotPaths(config, slot), scenes, events, error);
}

bool addSceneSlotSave(FileBatch& batch, const GameConfig& config, int slot, const Tmapstruct& scenes,
                      const TDfile& events, QString* error)
{
    const SceneSlotPaths paths = sceneSlotPaths(config, slot);
    // All four paths must be named here, because writing also produces both index files.
    if (paths.sidx.isEmpty() || paths.sgrp.isEmpty() || paths.didx.isEmpty() || paths.dgrp.isEmpty())
        return failWith(error, QStringLiteral("save slot %1 does not name all four scene files").arg(slot));
    addSceneSlotFiles(batch, paths, scenes, events);
    return true;
}

bool saveSceneSlot(const GameConfig& config, int slot, const Tmapstruct& scenes, const TDfile& events, QString* error)
{
    FileBatch batch;
    // Through the &&, a slot that does not name all four files commits nothing, and error holds
    // the reason.
    return addSceneSlotSave(batch, config, slot, scenes, events, error) && batch.commit(error);
}
