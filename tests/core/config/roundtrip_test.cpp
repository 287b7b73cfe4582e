#include "core/config/roundtrip.h"
#include "support/testgame.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// A configured name may climb out of the game folder. Reading it is the user's
// business, but the check must never write outside its own output folder.
TEST(Roundtrip, ConfiguredNamesNeverLeadTheOutputOutOfItsFolder)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext loaded = game.load(prompts);
    // "..\<game folder>\x" reads the game's own file but would write beside the output folder.
    const QString climb = QStringLiteral("..\\") + QFileInfo(QDir::cleanPath(game.dir())).fileName() + QLatin1Char('\\');
    const struct {
        const char* what;
        std::function<QString(GameContext&)> reconfigure;  // returns the climbing name
    } cases[] = {
        {"scene map", [&](GameContext& c) { return c.config.files.saveSlots[1].SIDX = climb + c.config.files.saveSlots[1].SIDX; }},
        {"main map layer", [&](GameContext& c) { return c.config.files.MMAPStruct[2] = climb + c.config.files.MMAPStruct[2]; }},
        {"battle fields", [&](GameContext& c) { return c.config.files.WarMAPDefGRP = climb + c.config.files.WarMAPDefGRP; }},
        {"record file", [&](GameContext& c) { return c.config.files.saveSlots[2].RGRP = climb + c.config.files.saveSlots[2].RGRP; }},
        {"remake list", [&](GameContext& c) { return c.config.files.Exp = climb + c.config.files.Exp; }},
        {"event file", [&](GameContext& c) { return c.config.files.kdefgrp = climb + c.config.files.kdefgrp; }},
        {"pack", [&](GameContext& c) { return c.config.files.SMAPIMZ = climb + c.config.files.SMAPIMZ; }},
    };
    for (const auto& c : cases) {
        GameContext ctx = loaded;
        const QString name = c.reconfigure(ctx);
        QTemporaryDir work;
        const QString outDir = work.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(outDir));
        bool refused = false;
        for (const RoundtripResult& r : runRoundtripInto(ctx, outDir))
            if (r.file == localPath(name))
                refused = r.verdict == QLatin1String("unreadable") && r.reason.contains(QStringLiteral("leads out"));
        EXPECT_TRUE(refused) << c.what;
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("out")})
            << c.what << ": something was written beside the output folder";
    }
}
