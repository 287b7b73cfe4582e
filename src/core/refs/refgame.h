#pragma once
// Everything a reference can point into or be kept in, loaded once as the
// editors load it. A file that cannot be read is noted as one problem and
// what it holds is neither walked nor checked.

#include "core/config/gamecontext.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"
#include "core/maps/maptypes.h"
#include "core/refs/referencetypes.h"

#include <QStringList>
#include <optional>
#include <vector>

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

/// Reads every game file the references live in, on top of a context that
/// loadEditorConfig filled. Files that are not configured are left out
/// silently; files that fail add one line each to `game.problems`.
void loadRefGame(const GameContext& ctx, RefGame& game);

/// How many things of `target`'s kind exist, or nothing when the file that
/// holds them could not be read (its references are then not judged).
std::optional<int> targetCount(const RefGame& game, const RefTarget& target);
