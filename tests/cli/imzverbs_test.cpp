/*
 * Drives the imz verbs of the command-line program through runCli against a fresh test game. An
 * unpack followed by a pack must reproduce the original pack byte for byte. Bad inputs must fail
 * with exit 1 or 2. The roundtrip verb must report each pack, folder index and pic file as
 * unchanged. Each test builds its own TestGame, so files written by one test are not seen by
 * another.
 */
#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ImzVerbs, UnpackThenPackGivesTheSamePack)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString pack = game.file(QStringLiteral("data/smap.imz"));
    const QString folder = game.file(QStringLiteral("unpacked"));
    const QString repacked = game.file(QStringLiteral("repacked.imz"));
    // Unpack must succeed before anything else is checked, because the pack step below reads this
    // folder; --ini points the program at the test game's ini.
    ASSERT_EQ(runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("imz"), QStringLiteral("unpack"), pack, folder}).code, 0);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/index.ka")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/9_3.png")));  // rippling water
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/0.png")));
    ASSERT_EQ(runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("imz"), QStringLiteral("pack"), folder, repacked}).code, 0);
    // Comparing whole file bytes means any difference in the repacked layout fails the test, not
    // only differences in the pictures.
    EXPECT_EQ(fileBytes(repacked), fileBytes(pack));
}

TEST(ImzVerbs, BadInputFailsWithAReason)
{
    TestGame game;
    const CliRun noIndex = runCli({QStringLiteral("imz"), QStringLiteral("pack"), game.file(QStringLiteral("none")), game.file(QStringLiteral("x.imz"))});
    // A folder with no index is a failure of the run (exit 1) whose standard error names the index
    // file. An unknown subverb further down is a usage error instead (exit 2).
    EXPECT_EQ(noIndex.code, 1);
    EXPECT_TRUE(noIndex.err.contains(QStringLiteral("index file"))) << noIndex.err.toStdString();
    // This file is not a pack, so unpacking it must fail with exit 1.
    EXPECT_EQ(runCli({QStringLiteral("imz"), QStringLiteral("unpack"), game.file(QStringLiteral("Vastor.ini")), game.file(QStringLiteral("o"))}).code, 1);
    EXPECT_EQ(runCli({QStringLiteral("imz"), QStringLiteral("frobnicate")}).code, 2);
}

TEST(ImzVerbs, RoundtripCoversPacksFolderIndexesAndPicFiles)
{
    TestGame game;
    const QString out = QString::fromUtf8(runCli({QStringLiteral("--ini"), game.iniPath(), QStringLiteral("roundtrip")}).out);
    // Roundtrip prints "same <path>" for each file that reads and writes back unchanged, and each
    // listed path is looked for in that output.
    for (const char* file : {"data/smap.imz", "data/mmap.imz", "data/wmap.imz", "data/smappng/index.ka", "data/head.pic"})
        EXPECT_TRUE(out.contains(QStringLiteral("same ") + QString::fromLatin1(file))) << file << "\n" << out.toStdString();
}
