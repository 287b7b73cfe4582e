#pragma once
// A demo game made once per test program; each session works on its own
// plain copy of it (making the demo takes seconds, copying it does not).

#include "support/testgame.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"

#include <QTemporaryDir>
#include <filesystem>

inline const TestGame& templateGame()
{
    static const TestGame game;
    return game;
}

// A plain copy: QFile::copy syncs every file to disk, which costs seconds.
inline void copyFolder(const QString& from, const QString& to)
{
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

struct GameCopy {
    QTemporaryDir tmp;
    GameCopy()
    {
        copyFolder(templateGame().dir(), tmp.path());
        IniFile::writeKey(iniPath(), QStringLiteral("run"), QStringLiteral("gamepath"), dir());
    }
    QString dir() const { return tmp.path() + QLatin1Char('/'); }
    QString file(const QString& relative) const { return dir() + relative; }
    QString iniPath() const { return file(QStringLiteral("Vastor.ini")); }
    GameContext load(ScriptedPrompts& prompts) const
    {
        GameContext ctx;
        ctx.config.iniPath = iniPath();
        ctx.config.programDir = dir();
        loadEditorConfig(ctx, prompts);
        return ctx;
    }
};
