#include "support/testgame.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code = -1;
    QStringList lines;
    QString err;
};

CliRun cli(const QString& ini, const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vastor-cli"),
            QStringList{QStringLiteral("--ini"), ini} + args);
    p.waitForFinished(60000);
    CliRun r;
    r.code = p.exitCode();
    const QByteArray out = p.readAllStandardOutput();
    r.lines = QString::fromUtf8(out).split(QLatin1Char('\n'));
    if (r.lines.last().isEmpty())
        r.lines.removeLast();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(EventVerbs, ListingsAsTheEditorShowsThem)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);

    const CliRun one = cli(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("3")});
    EXPECT_EQ(one.code, 0);
    ASSERT_FALSE(one.lines.isEmpty());
    EXPECT_TRUE(one.lines.contains(QStringLiteral(";Label0")));
    EXPECT_EQ(one.lines.last(), QStringLiteral("   -1(FFFF):事件结束"));

    const CliRun all = cli(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list")});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.lines.value(0), QStringLiteral("事件文件——总数：320"));
    const int at = int(all.lines.indexOf(QStringLiteral("事件:3")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(all.lines.mid(at + 1, one.lines.size()), one.lines);
    EXPECT_FALSE(all.lines.value(0).startsWith(QChar(0xFEFF)));

    const CliRun talk = cli(game.iniPath(), {QStringLiteral("talk"), QStringLiteral("list")});
    EXPECT_EQ(talk.code, 0);
    EXPECT_TRUE(talk.lines.value(0).startsWith(QStringLiteral("0:")));
    EXPECT_TRUE(talk.lines.value(1).startsWith(QStringLiteral("1:")));
}

TEST(EventVerbs, BadInputIsReported)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const CliRun far = cli(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("5000")});
    EXPECT_EQ(far.code, 1);
    EXPECT_EQ(cli(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list"), QStringLiteral("--event"), QStringLiteral("x")}).code, 2);

    QFile::remove(game.file(QStringLiteral("data/kdef.grp")));
    const CliRun missing = cli(game.iniPath(), {QStringLiteral("events"), QStringLiteral("list")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("事件文件不存在！")));

    QFile::remove(game.file(QStringLiteral("data/talk.idx")));
    const CliRun noTalk = cli(game.iniPath(), {QStringLiteral("talk"), QStringLiteral("list")});
    EXPECT_EQ(noTalk.code, 1);
    EXPECT_TRUE(noTalk.err.contains(QStringLiteral("对话文件不存在！")));
}
