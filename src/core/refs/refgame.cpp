#include "core/refs/refgame.h"

#include "core/events/headportraits.h"
#include "core/events/instructiontable.h"
#include "core/maps/mapfiles.h"
#include "core/pictures/picturegroup.h"
#include "core/records/ritemnames.h"
#include "core/records/rslots.h"

namespace {

void noteProblem(RefGame& game, const QString& what, const QString& reason)
{
    game.problems << QStringLiteral("%1: cannot be read (%2)").arg(what, reason);
}

void loadEventFiles(const GameContext& ctx, RefGame& game)
{
    const GameConfig& c = ctx.config;
    QString error;
    if (!readKdefIni(c.iniPath, game.table, game.names50, &error)) {
        noteProblem(game, QStringLiteral("instruction table in %1").arg(c.iniPath), error);
        return;  // without the table no event can be split into instructions
    }
    if (!c.files.kdefidx.isEmpty()) {
        EventList events;
        if (readKdef(c.gameFile(c.files.kdefidx), c.gameFile(c.files.kdefgrp), events, &error))
            game.events = std::move(events);
        else
            noteProblem(game, QStringLiteral("event file %1").arg(c.files.kdefgrp), error);
    }
}

std::optional<TalkList> loadTalk(const GameConfig& c, const QString& idx, const QString& grp, const char* what,
                                 RefGame& game)
{
    if (idx.isEmpty())
        return std::nullopt;
    TalkList list;
    QString error;
    if (readTalkFile(c.gameFile(idx), c.gameFile(grp), c.run.talkinvert, list, &error))
        return list;
    noteProblem(game, QStringLiteral("%1 %2").arg(QLatin1String(what), grp), error);
    return std::nullopt;
}

void loadSlots(const GameContext& ctx, RefGame& game)
{
    const GameConfig& c = ctx.config;
    const int slotCount = int(c.files.saveSlots.size());
    game.rSlots.resize(size_t(slotCount));
    game.sceneSlots.resize(size_t(slotCount));
    for (int k = 0; k < slotCount; ++k) {
        const SaveSlot& s = c.files.saveSlots[size_t(k)];
        QString error;
        TRFile file;
        const bool hasRecords = !s.RGRP.isEmpty();  // a slot without records names nothing
        if (hasRecords && readRSlot(c, ctx.records.RLayout, k, file, &error))
            game.rSlots[size_t(k)] = std::move(file);
        else if (hasRecords)
            noteProblem(game, QStringLiteral("slot %1 R file %2").arg(k).arg(s.RGRP), error);
        if (s.SGRP.isEmpty())
            continue;
        SceneSlotData scenes;
        if (loadSceneSlot(c, k, scenes.scenes, scenes.events, &error))
            game.sceneSlots[size_t(k)] = std::move(scenes);
        else
            noteProblem(game, QStringLiteral("slot %1 scene file %2").arg(k).arg(s.SGRP), error);
    }
}

void loadMaps(const GameConfig& c, RefGame& game)
{
    QString error;
    if (!mainMapPaths(c).isEmpty()) {
        Tmap world;
        if (loadMainMap(c, world, &error))
            game.world = std::move(world);
        else
            noteProblem(game, QStringLiteral("world map files %1").arg(c.files.MMAPStruct.join(QLatin1Char(','))), error);
    }
    if (!c.files.WarMAPDefIDX.isEmpty()) {
        Tmapstruct fields;
        if (loadWarFields(c, fields, &error))
            game.battleFields = std::move(fields);
        else
            noteProblem(game, QStringLiteral("battle field file %1").arg(c.files.WarMAPDefGRP), error);
    }
}

// Only the index is needed: it holds one end offset per picture.
void countPictures(const GameConfig& c, const QString& idx, PictureSet set, RefGame& game)
{
    if (idx.isEmpty())
        return;
    QByteArray index;
    QString error;
    if (readPictureIndex(c.gameFile(idx), index, &error))
        game.pictureCounts[int(set)] = int(index.size() / 4);
    else
        noteProblem(game, QStringLiteral("picture index %1").arg(idx), error);
}

}  // namespace

void loadRefGame(const GameContext& ctx, RefGame& game)
{
    game.ctx = &ctx;
    const GameConfig& c = ctx.config;
    loadEventFiles(ctx, game);
    game.talk = loadTalk(c, c.files.talkidx, c.files.talkgrp, "dialogue file", game);
    game.names = loadTalk(c, c.files.nameidx, c.files.namegrp, "name file", game);
    loadSlots(ctx, game);
    if (!c.files.WarDefine.isEmpty() && !ctx.events.baseWarFileLoaded)
        noteProblem(game, QStringLiteral("battle data %1").arg(c.files.WarDefine), QStringLiteral("it did not load"));
    loadMaps(c, game);
    countPictures(c, c.files.SMAPIDX, PictureSet::Scene, game);
    countPictures(c, c.files.MMAPIDX, PictureSet::World, game);
    countPictures(c, c.files.WarMAPIDX, PictureSet::Battle, game);
    if (!c.files.headpicname.isEmpty()) {
        int count = 0;
        QString error;
        if (headPortraitCount(c, count, &error))
            game.portraits = count;
        else
            noteProblem(game, QStringLiteral("head portraits %1").arg(c.files.headpicname), error);
    }
}

namespace {

template <typename T>
std::optional<int> sizeOf(const std::optional<T>& list)
{
    return list ? std::optional<int>(int(list->size())) : std::nullopt;
}

std::optional<int> rItems(const RefGame& game, int slot, int category)
{
    if (slot < 0 || slot >= int(game.rSlots.size()) || !game.rSlots[size_t(slot)])
        return std::nullopt;
    return rItemCount(*game.rSlots[size_t(slot)], category);
}

std::optional<int> sceneEvents(const RefGame& game, int slot, int scene)
{
    if (slot < 0 || slot >= int(game.sceneSlots.size()) || !game.sceneSlots[size_t(slot)])
        return std::nullopt;
    const TDfile& tables = game.sceneSlots[size_t(slot)]->events;
    return scene >= 0 && scene < int(tables.mapevent.size()) ? Tmapevent::Size / 22 : 0;
}

}  // namespace

std::optional<int> targetCount(const RefGame& game, const RefTarget& target)
{
    switch (target.kind) {
    case TargetKind::Dialogue: return sizeOf(game.talk);
    case TargetKind::Name: return sizeOf(game.names);
    case TargetKind::RItem: return rItems(game, target.slot, target.category);
    case TargetKind::Battle:
        if (!game.ctx || !game.ctx->events.baseWarFileLoaded)
            return std::nullopt;
        return int(game.ctx->events.BaseWarFile.Wtype.Rdata.size());
    case TargetKind::BattleField:
        return game.battleFields ? std::optional<int>(int(game.battleFields->map.size())) : std::nullopt;
    case TargetKind::Event: return sizeOf(game.events);
    case TargetKind::SceneEvent: return sceneEvents(game, target.slot, target.scene);
    case TargetKind::Picture: return game.pictureCounts[int(target.pictures)];
    case TargetKind::Portrait: return game.portraits;
    }
    return std::nullopt;
}
