/*
 * Builds the environment a play-script import reads, copying each value out of the config and the
 * loaded state. It also finds the converter lua.txt by searching the ini's folder, then the
 * program's folder, then the installed data folder, and takes the first folder that holds one.
 */
#include "core/script/scriptenvironment.h"
#include "core/model/programplace.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Windows finds "Lua.txt" as well; so does a mod moved over from there.
QString luaScriptIn(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    // The exact lower-case name is tried first. Otherwise the folder is listed with that name as a
    // filter, which matches any case because QDir::CaseSensitive is not among the filters, and the
    // first entry in name order is taken.
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(QStringLiteral("lua.txt"))).isFile())
        return dir.filePath(QStringLiteral("lua.txt"));
    const QStringList found = dir.entryList({QStringLiteral("lua.txt")}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

ScriptEnvironment scriptEnvironmentFrom(const GameConfig& config, const RecordsState& records, const EventsState& events, const QString& scriptPath)
{
    ScriptEnvironment env;
    env.baseRecords = records.BaseRFile;
    env.baseBattles = events.BaseWarFile;
    env.datacode = config.run.datacode;
    env.talkIdx = config.gameFile(config.files.talkidx);
    env.talkGrp = config.gameFile(config.files.talkgrp);
    env.kdefIdx = config.gameFile(config.files.kdefidx);
    env.kdefGrp = config.gameFile(config.files.kdefgrp);
    env.scriptPath = scriptPath;
    env.gameFolder = localPath(config.run.gamepath);
    return env;
}

QString findLuaScript(const GameConfig& config)
{
    const QString besideIni = config.iniPath.isEmpty() ? QString() : luaScriptIn(QFileInfo(config.iniPath).absolutePath());
    if (!besideIni.isEmpty())
        return besideIni;
    const QString besideProgram = luaScriptIn(config.programDir);
    // An empty program folder ends the search here with an empty result, so installedDataDir is
    // never asked for a folder relative to nothing.
    if (!besideProgram.isEmpty() || config.programDir.isEmpty())
        return besideProgram;
    // An installed program keeps its data in PREFIX/share/vastor, beside PREFIX/bin.
    return luaScriptIn(installedDataDir(config.programDir));
}
