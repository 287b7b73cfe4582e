// make-demo --scale: scale 1 is the demo itself, byte for byte; a scaled game
// is a game the readers take whole (every file reads and writes back the same).
#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MakeDemoVerb, ScaleOneWritesTheDemoItself)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The same folder both times: the ini names it as the game folder.
    const QString dir = tmp.path() + QStringLiteral("/game");
    const CliRun plain = runCli({QStringLiteral("make-demo"), dir});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    const FolderSnapshot demo = folderSnapshot(dir);
    ASSERT_TRUE(QDir(dir).removeRecursively());
    const CliRun scaled = runCli({QStringLiteral("make-demo"), dir, QStringLiteral("--scale"), QStringLiteral("1")});
    ASSERT_EQ(scaled.code, 0) << scaled.err.toStdString();
    EXPECT_GT(demo.size(), size_t(100));
    EXPECT_TRUE(folderSnapshot(dir) == demo);
}

TEST(MakeDemoVerb, ScaledGameRoundTripsEveryFile)
{
    DemoOptions options;
    options.scale = 3;
    const TestGame game(options);
    ASSERT_TRUE(game.ok());
    const CliRun run = runCliWithIni(game.iniPath(), {QStringLiteral("roundtrip")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const QStringList lines = run.lines();
    EXPECT_GT(lines.size(), 50);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("same "))) << line.toStdString();
    for (const char* file : {"data/kdef.grp", "data/talk.grp", "data/war.sta", "save/r2.grp", "save/s1.grp", "data/smap.grp"})
        EXPECT_TRUE(lines.contains(QStringLiteral("same ") + QString::fromLatin1(file))) << file;
}
