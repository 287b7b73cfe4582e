/*
 * Reads the parts of a game that references live in, as a RefGameScope asks, and tells how many
 * targets of each kind exist. A LoadPlan turns the scope and configuration into an ordered list of
 * steps, each with the files it reads and a closure that fills the RefGame. loadRefGame runs those
 * steps, while refGameFiles builds the same plan only to list its files and runs none. A failing
 * step adds one line to game.problems and leaves its optional part empty, which targetCount then
 * reports as no count. The closures capture the plan and the game by reference, so both must
 * outlive the steps.
 */
#include "core/refs/refgame.h"

#include "core/events/headportraits.h"
#include "core/events/instructiontable.h"
#include "core/maps/mapfiles.h"
#include "core/pictures/picturegroup.h"
#include "core/records/ritemnames.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/jobcontrol.h"
#include "core/records/rslots.h"

#include <QFile>
#include <functional>

namespace {

void noteProblem(RefGame& game, const QString& what, const QString& reason)
{
    // Each problem reads as what could not be read, followed by the reason in parentheses.
    game.problems << QStringLiteral("%1: cannot be read (%2)").arg(what, reason);
}

void loadEventFiles(const GameContext& ctx, RefGame& game)
{
    const GameConfig& c = ctx.config;
    QString error;
    // Fills both the instruction table and names50 from the ini file.
    if (!readKdefIni(c.iniPath, game.table, game.names50, &error)) {
        noteProblem(game, QStringLiteral("instruction table in %1").arg(c.iniPath), error);
        return;  // without the table no event can be split into instructions
    }
    // Events are read only when an event index is configured; otherwise they stay empty, and no
    // problem is noted.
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
    // An unconfigured file yields nothing and notes no problem.
    if (idx.isEmpty())
        return std::nullopt;
    TalkList list;
    QString error;
    if (readTalkFile(c.gameFile(idx), c.gameFile(grp), c.run.talkinvert, list, &error))
        return list;
    noteProblem(game, QStringLiteral("%1 %2").arg(QLatin1String(what), grp), error);
    return std::nullopt;
}

// A search for event scripts needs a slot's scene event tables only; the
// scene maps beside them must still be there, so that a slot is read or
// reported alike whichever part of it is asked for.
bool loadSceneEventTables(const SceneSlotPaths& paths, TDfile& events, QString* error)
{
    QByteArray eventBytes;
    // Both the scene event and scene map file names are required, even though only the event
    // file's bytes are used.
    if (paths.dgrp.isEmpty() || paths.sgrp.isEmpty())
        return failWith(error, QStringLiteral("the save slot names no scene map or scene event file"));
    if (!readWholeFile(paths.dgrp, eventBytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(paths.dgrp));
    // The scene map file is only opened, never read, to confirm that it can be read.
    if (QFile maps(paths.sgrp); !maps.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot read %1").arg(paths.sgrp));
    // A shorter tail is not a whole table and is dropped.
    events.mapevent.assign(size_t(eventBytes.size() / Tmapevent::Size), Tmapevent{});
    for (size_t i = 0; i < events.mapevent.size(); ++i)
        events.mapevent[i].sceneevent = eventBytes.mid(qsizetype(i) * Tmapevent::Size, Tmapevent::Size);
    return true;
}

// One part of the game: the files it reads and how it fills the game.
struct LoadStep {
    // May be empty for a step that reads no file and only notes a problem.
    QStringList files;
    std::function<void()> load;
};

class LoadPlan {
public:
    // The order of the plan calls fixes the order of the steps, and so the order of progress
    // reports and of the file list. countTargets adds the dialogue, name, picture and portrait
    // steps.
    LoadPlan(const GameContext& ctx, RefGame& game, const RefGameScope& scope)
        : m_ctx(ctx), m_c(ctx.config), m_game(game), m_scope(scope)
    {
        planEvents();
        if (scope.countTargets) {
            planTalk(m_c.files.talkidx, m_c.files.talkgrp, "dialogue file", m_game.talk);
            planTalk(m_c.files.nameidx, m_c.files.namegrp, "name file", m_game.names);
        }
        planSlots();
        planBattleData();
        planMaps();
        if (scope.countTargets) {
            planPictureCount(m_c.files.SMAPIDX, PictureSet::Scene);
            planPictureCount(m_c.files.MMAPIDX, PictureSet::World);
            planPictureCount(m_c.files.WarMAPIDX, PictureSet::Battle);
            planPortraits();
        }
    }

    const std::vector<LoadStep>& steps() const { return m_steps; }

private:
    bool wanted(RefSource source) const { return m_scope.sources.testFlag(source); }
    QString file(const QString& name) const { return m_c.gameFile(name); }
    void add(QStringList files, std::function<void()> load) { m_steps.push_back({std::move(files), std::move(load)}); }

    // A check counts the events even when it walks none.
    void planEvents()
    {
        // Events are read when they are walked or when targets are counted.
        if (!wanted(RefSource::Events) && !m_scope.countTargets)
            return;
        // The ini file is listed even when no event file is configured, since it is always read.
        QStringList files = {m_c.iniPath};
        if (!m_c.files.kdefidx.isEmpty())
            files << file(m_c.files.kdefidx) << file(m_c.files.kdefgrp);
        add(files, [this] { loadEventFiles(m_ctx, m_game); });
    }

    void planTalk(const QString& idx, const QString& grp, const char* what, std::optional<TalkList>& into)
    {
        if (idx.isEmpty())
            return;
        // idx, grp and what are captured by value; into is a field of the game, captured by
        // reference.
        add({file(idx), file(grp)}, [this, idx, grp, what, &into] { into = loadTalk(m_c, idx, grp, what, m_game); });
    }

    void planSlots()
    {
        const int slotCount = int(m_c.files.saveSlots.size());
        // Both vectors are sized to the configured slot count, so each index matches a slot number
        // even when that slot is not read.
        m_game.rSlots.resize(size_t(slotCount));
        m_game.sceneSlots.resize(size_t(slotCount));
        const bool sceneEvents = wanted(RefSource::SceneEvents), sceneMaps = wanted(RefSource::SceneMaps);
        for (int k = 0; k < slotCount; ++k) {
            const SaveSlot& s = m_c.files.saveSlots[size_t(k)];
            // A slot without records names nothing.
            if (!s.RGRP.isEmpty() && wanted(RefSource::RFiles) && (m_scope.rSlot < 0 || m_scope.rSlot == k))
                add({file(s.RIDX), file(s.RGRP)}, [this, k] { loadRSlot(k); });
            // A slot without a scene file, or a scope that wants neither scene part, adds no scene
            // step.
            if (s.SGRP.isEmpty() || (!sceneEvents && !sceneMaps))
                continue;
            const SceneSlotPaths paths = sceneSlotPaths(m_c, k);
            // When scene maps are wanted the whole slot is read; otherwise only the event tables
            // are, and only the event file is listed.
            if (sceneMaps)
                add({paths.dgrp, paths.sgrp}, [this, k] { loadScenes(k, false); });
            else
                add({paths.dgrp}, [this, k] { loadScenes(k, true); });
        }
    }

    void loadRSlot(int k)
    {
        QString error;
        TRFile file;
        if (readRSlot(m_c, m_ctx.records.RLayout, k, file, &error))
            m_game.rSlots[size_t(k)] = std::move(file);
        else
            noteProblem(m_game, QStringLiteral("slot %1 R file %2").arg(k).arg(m_c.files.saveSlots[size_t(k)].RGRP), error);
    }

    void loadScenes(int k, bool eventTablesOnly)
    {
        QString error;
        SceneSlotData scenes;
        // Either way, a slot is stored only when its read succeeds; on failure, it stays empty and
        // one problem is noted.
        const bool read = eventTablesOnly ? loadSceneEventTables(sceneSlotPaths(m_c, k), scenes.events, &error)
                                          : loadSceneSlot(m_c, k, scenes.scenes, scenes.events, &error);
        if (read)
            m_game.sceneSlots[size_t(k)] = std::move(scenes);
        else
            noteProblem(m_game, QStringLiteral("slot %1 scene file %2").arg(k).arg(m_c.files.saveSlots[size_t(k)].SGRP), error);
    }

    // The battle data came with the configuration; only its failure is told here.
    void planBattleData()
    {
        // This step is added only when battle data is configured but failed to load with the
        // configuration; it reads nothing and only notes the problem.
        if ((wanted(RefSource::Battles) || m_scope.countTargets) && !m_c.files.WarDefine.isEmpty() &&
            !m_ctx.events.baseWarFileLoaded)
            add({}, [this] {
                noteProblem(m_game, QStringLiteral("battle data %1").arg(m_c.files.WarDefine), QStringLiteral("it did not load"));
            });
    }

    void planMaps()
    {
        // No world map step is added when no world map files are configured.
        const QStringList worldFiles = mainMapPaths(m_c);
        if (wanted(RefSource::WorldMap) && !worldFiles.isEmpty())
            add(worldFiles, [this] {
                QString error;
                Tmap world;
                if (loadMainMap(m_c, world, &error))
                    m_game.world = std::move(world);
                else
                    noteProblem(m_game, QStringLiteral("world map files %1").arg(m_c.files.MMAPStruct.join(QLatin1Char(','))), error);
            });
        // Battle fields are also read when targets are counted, even if they are not walked.
        if ((wanted(RefSource::BattleFields) || m_scope.countTargets) && !m_c.files.WarMAPDefIDX.isEmpty())
            add({file(m_c.files.WarMAPDefIDX), file(m_c.files.WarMAPDefGRP)}, [this] {
                QString error;
                Tmapstruct fields;
                if (loadWarFields(m_c, fields, &error))
                    m_game.battleFields = std::move(fields);
                else
                    noteProblem(m_game, QStringLiteral("battle field file %1").arg(m_c.files.WarMAPDefGRP), error);
            });
    }

    // Only the index is needed: it holds one end offset per picture.
    void planPictureCount(const QString& idx, PictureSet set)
    {
        if (idx.isEmpty())
            return;
        add({file(idx)}, [this, idx, set] {
            QByteArray index;
            QString error;
            if (readPictureIndex(m_c.gameFile(idx), index, &error))
                m_game.pictureCounts[int(set)] = int(index.size() / 4);
            else
                noteProblem(m_game, QStringLiteral("picture index %1").arg(idx), error);
        });
    }

    void planPortraits()
    {
        if (m_c.files.headpicname.isEmpty())
            return;
        add({file(m_c.files.headpicname)}, [this] {
            int count = 0;
            QString error;
            if (headPortraitCount(m_c, count, &error))
                m_game.portraits = count;
            else
                noteProblem(m_game, QStringLiteral("head portraits %1").arg(m_c.files.headpicname), error);
        });
    }

    const GameContext& m_ctx;
    const GameConfig& m_c;
    RefGame& m_game;
    // Held by value, so the plan does not depend on how long the caller's scope lives.
    const RefGameScope m_scope;
    std::vector<LoadStep> m_steps;
};

}  // namespace

bool loadRefGame(const GameContext& ctx, RefGame& game, const RefGameScope& scope, JobControl* control)
{
    // Set before the plan is built, so the walkers and targetCount can reach the configuration and
    // battle data.
    game.ctx = &ctx;
    const LoadPlan plan(ctx, game, scope);
    const std::vector<LoadStep>& steps = plan.steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (control) {
            // Checked before each step, so a stop leaves that step and every later one unread.
            // Progress is reported as the index of the step about to run.
            if (control->stopRequested())
                return false;
            control->progress(qint64(i), qint64(steps.size()));
        }
        steps[i].load();
    }
    return true;
}

QStringList refGameFiles(const GameContext& ctx, const RefGameScope& scope)
{
    // A throwaway game: building the plan resizes its slot vectors, but no step runs.
    RefGame game;
    const LoadPlan plan(ctx, game, scope);
    QStringList files;
    for (const LoadStep& step : plan.steps())
        files << step.files;
    return files;
}

namespace {

template <typename T>
std::optional<int> sizeOf(const std::optional<T>& list)
{
    // A list that was not read gives no count.
    return list ? std::optional<int>(int(list->size())) : std::nullopt;
}

std::optional<int> rItems(const RefGame& game, int slot, int category)
{
    // An out-of-range or unread slot gives no count.
    if (slot < 0 || slot >= int(game.rSlots.size()) || !game.rSlots[size_t(slot)])
        return std::nullopt;
    return rItemCount(*game.rSlots[size_t(slot)], category);
}

std::optional<int> sceneEvents(const RefGame& game, int slot, int scene)
{
    if (slot < 0 || slot >= int(game.sceneSlots.size()) || !game.sceneSlots[size_t(slot)])
        return std::nullopt;
    const TDfile& tables = game.sceneSlots[size_t(slot)]->events;
    // A valid scene has a fixed Size / 22 entries. A scene out of range in a read slot gives 0, so
    // every entry number there is out of range, not unjudged.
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
        // The battle count needs the context and battle data that loaded with the configuration.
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
    // Reached only for a kind the switch does not list.
    return std::nullopt;
}
