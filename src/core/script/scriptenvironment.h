#pragma once
// What a play-script import sees of the game: the base names, the encoding,
// the event and dialogue files and the play script's path. Built from the
// application context in one place, copied, so the import can run on a
// worker thread while the window thread keeps the context.

#include "core/events/eventsstate.h"
#include "core/model/gameconfig.h"
#include "core/records/recordsstate.h"
#include "core/events/battletypes.h"
#include "core/records/recordtree.h"

#include <QString>

struct ScriptEnvironment {
    TRFile baseRecords;   // getRName, getRNamePos
    TWfile baseBattles;   // getWName, getWNamePos
    int datacode = 0;     // getGameCode, and how the base names are decoded
    QString talkIdx, talkGrp, kdefIdx, kdefGrp;  // absolute local paths
    QString scriptPath;   // getTxtName: the play script chosen by the user
    QString gameFolder;   // the file functions reach only files in here and the play script
};

/// The environment of an import of the play script `scriptPath`.
ScriptEnvironment scriptEnvironmentFrom(const GameConfig& config, const RecordsState& records, const EventsState& events, const QString& scriptPath);

/// "lua.txt" beside the ini in use (a mod ships its own), else beside the
/// program (a build tree or a portable copy), else in the installed data
/// folder ../share/vastor from the program's; the name is matched without
/// regard to case. Empty when none exists.
QString findLuaScript(const GameConfig& config);
