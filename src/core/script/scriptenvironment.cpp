#include "core/script/scriptenvironment.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Windows finds "Lua.txt" as well; so does a mod moved over from there.
QString luaScriptIn(const QString& folder)
{
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(QStringLiteral("lua.txt"))).isFile())
        return dir.filePath(QStringLiteral("lua.txt"));
    const QStringList found = dir.entryList({QStringLiteral("lua.txt")}, QDir::Files, QDir::Name);
    return found.isEmpty() ? QString() : dir.filePath(found.first());
}

} // namespace

ScriptEnvironment scriptEnvironmentFrom(const GameContext& ctx, const QString& scriptPath)
{
    ScriptEnvironment env;
    env.baseRecords = ctx.BaseRFile;
    env.baseBattles = ctx.BaseWarFile;
    env.datacode = ctx.datacode;
    env.talkIdx = ctx.gameFile(ctx.talkidx);
    env.talkGrp = ctx.gameFile(ctx.talkgrp);
    env.kdefIdx = ctx.gameFile(ctx.kdefidx);
    env.kdefGrp = ctx.gameFile(ctx.kdefgrp);
    env.scriptPath = scriptPath;
    env.gameFolder = localPath(ctx.gamepath);
    return env;
}

QString findLuaScript(const GameContext& ctx)
{
    const QString besideIni = ctx.iniPath.isEmpty() ? QString() : luaScriptIn(QFileInfo(ctx.iniPath).absolutePath());
    return besideIni.isEmpty() ? luaScriptIn(ctx.programDir) : besideIni;
}
