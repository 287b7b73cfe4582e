#pragma once
// What the instruction dialogs read and change besides the entry they edit:
// the shared context, the instruction table and the editor's dialogue and
// speaker-name lists (the dialogue and name buttons change those in place).

#include "core/events/talkfile.h"
#include "core/config/gamecontext.h"
#include "core/model/prompts.h"
#include "core/events/eventtypes.h"
#include "gui/common/editorloadstate.h"

struct InstructionEnvironment {
    GameContext& ctx;
    Prompts& prompts;
    const TKDEFini& table;
    const Tkdef50& names50;
    TalkList& talk;
    TalkList& names;
    /// Whether the name pair was read whole (or is absent altogether): names
    /// read in part, or half a pair, are not written back over the game's files.
    EditorLoadState namesLoad;
};
