#pragma once
// Everything a reference can point into or be kept in, loaded once as the
// editors load it. A file that cannot be read is noted as one problem and
// what it holds is neither walked nor checked.

#include "core/config/gamecontext.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/maps/maptypes.h"
#include "core/refs/referencetypes.h"

#include <QFlags>
#include <QStringList>
#include <optional>
#include <vector>

class JobControl;

/// The parts of a game that hold references, each walked by one walker.
enum class RefSource : unsigned {
    Events = 1u << 0,        // the instructions of the event scripts
    RFiles = 1u << 1,        // the R items of each save slot
    Battles = 1u << 2,       // the battle data (read with the configuration)
    SceneEvents = 1u << 3,   // the scene event tables of each save slot
    SceneMaps = 1u << 4,     // the scene map cells of each save slot
    WorldMap = 1u << 5,      // the world map's cells
    BattleFields = 1u << 6,  // the battle fields' cells
};
Q_DECLARE_FLAGS(RefSources, RefSource)
Q_DECLARE_OPERATORS_FOR_FLAGS(RefSources)
inline constexpr RefSources allRefSources()
{
    return RefSources(0x7f);
}

/// Which parts of a game loadRefGame reads.
struct RefGameScope {
    RefSources sources = allRefSources();  // the parts whose references are walked
    int rSlot = -1;                        // RFiles: only this save slot's records (-1: every slot)
    /// Also what a check reads to count the targets: the dialogue and name
    /// files, the picture and portrait counts, the events and battle fields.
    /// A usage search judges nothing and leaves them out.
    bool countTargets = true;
};

struct SceneSlotData {
    Tmapstruct scenes;
    TDfile events;
};

struct RefGame {
    const GameContext* ctx = nullptr;  // configuration, layouts, battle data
    TKDEFini table;
    Tkdef50 names50;
    std::optional<EventList> events;
    std::optional<TalkList> talk;
    std::optional<TalkList> names;
    std::vector<std::optional<TRFile>> rSlots;  // slot 0 holds the base records
    std::vector<std::optional<SceneSlotData>> sceneSlots;
    std::optional<Tmap> world;
    std::optional<Tmapstruct> battleFields;
    std::optional<int> pictureCounts[3];  // by PictureSet
    std::optional<int> portraits;
    QStringList problems;  // one line per file that could not be read
};

/// Reads the game files the references live in, on top of a context that
/// loadEditorConfig filled; `scope` says which (all of them by default).
/// Files that are not configured are left out silently; files that fail add
/// one line each to `game.problems`. With a `control`, it reports each part
/// it reads and returns false, leaving the rest unread, once a stop was asked for.
bool loadRefGame(const GameContext& ctx, RefGame& game, const RefGameScope& scope = {},
                 JobControl* control = nullptr);

/// The files loadRefGame reads for `scope`, whether they exist or not.
QStringList refGameFiles(const GameContext& ctx, const RefGameScope& scope = {});

/// How many things of `target`'s kind exist, or nothing when the file that
/// holds them could not be read (its references are then not judged).
std::optional<int> targetCount(const RefGame& game, const RefTarget& target);
