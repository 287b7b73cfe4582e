/*
 * Checks that events list and talk list print their listings, and that a single event's lines
 * appear unchanged under its header in the full listing. It also checks that an out-of-range event
 * or a missing file gives exit 1 with a message, and a non-numeric option gives exit 2.
 */
#include "support/clirun.h"
#include "support/testgame.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(EventVerbs, ListingsAsTheEditorShowsThem)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);

    const CliRun one = runCliWithIni(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("3")});
    EXPECT_EQ(one.code, 0);
    ASSERT_FALSE(one.lines().isEmpty());
    EXPECT_TRUE(one.lines().contains(QStringLiteral(";Label0")));
    // A single event's listing must end on the line for code FFFF numbered -1.
    EXPECT_EQ(one.lines().last(), QStringLiteral("   -1(FFFF):事件结束"));

    const CliRun all = runCliWithIni(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list")});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.lines().value(0), QStringLiteral("事件文件——总数：320"));
    // Finds event 3's header; the lines right after it must equal the single-event listing, line
    // for line.
    const int at = int(all.lines().indexOf(QStringLiteral("事件:3")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(all.lines().mid(at + 1, one.lines().size()), one.lines());
    // The output must not start with a byte order mark.
    EXPECT_FALSE(all.lines().value(0).startsWith(QChar(0xFEFF)));

    const CliRun talk = runCliWithIni(game.iniPath(), {QStringLiteral("talk"), QStringLiteral("list")});
    EXPECT_EQ(talk.code, 0);
    EXPECT_TRUE(talk.lines().value(0).startsWith(QStringLiteral("0:")));
    EXPECT_TRUE(talk.lines().value(1).startsWith(QStringLiteral("1:")));
}

TEST(EventVerbs, BadInputIsReported)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    // Event 5000 is beyond the demo's 320 events and gives exit 1; a non-numeric --event is a
    // command-line error and gives exit 2.
    const CliRun far = runCliWithIni(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("5000")});
    EXPECT_EQ(far.code, 1);
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("x")}).code, 2);

    // Removing the file after the good runs makes the same verb fail and name the cause on
    // standard error.
    QFile::remove(game.file(QStringLiteral("data/kdef.grp")));
    const CliRun missing = runCliWithIni(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("事件文件不存在！")));

    QFile::remove(game.file(QStringLiteral("data/talk.idx")));
    const CliRun noTalk = runCliWithIni(game.iniPath(), {QStringLiteral("talk"), QStringLiteral("list")});
    EXPECT_EQ(noTalk.code, 1);
    EXPECT_TRUE(noTalk.err.contains(QStringLiteral("对话文件不存在！")));
}
