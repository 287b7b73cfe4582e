// What every verb says: a normal run prints its output and nothing else; a
// failure exits non-zero and says why on standard error.

#include "support/clirun.h"
#include "support/testgame.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs vastor-cli as a script would, without a session's runtime folder and
// with `tmp` as the only temporary folder it may use.
CliRun runCliIn(const QString& tmp, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    return runCli(args, env);
}

QStringList withIni(const TestGame& game, const char* verbAndArgs)
{
    return QStringList{QStringLiteral("--ini"), game.iniPath()}
        + QString::fromLatin1(verbAndArgs).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(CliOutput, NormalRunsPrintOnlyTheirOutputAndLeaveNoRuntimeFolder)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    QTemporaryDir tmp;
    const QString png = tmp.filePath(QStringLiteral("scene.png"));
    for (const char* verb : {"config", "roundtrip", "r dump --slot 0", "events list --event 1", "talk list",
                             "map render --slot 1 --scene 0 --out "}) {
        QStringList args = withIni(game, verb);
        if (args.last() == QLatin1String("--out"))
            args << png;
        const CliRun run = runCliIn(tmp.path(), args);
        EXPECT_EQ(run.code, 0) << verb << ": " << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << verb;
        EXPECT_TRUE(!run.out.isEmpty() || QFileInfo::exists(png)) << verb;
    }
    // Nothing but the picture is left behind: no runtime folder, no private one.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("scene.png")});
}

TEST(CliOutput, FailuresExitNonZeroAndSayWhy)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    QTemporaryDir tmp;
    const QString missingIni = tmp.filePath(QStringLiteral("none/Vastor.ini"));
    const struct {
        QStringList args;
        const char* reason;  // a piece of what standard error must say
    } cases[] = {
        {{QStringLiteral("--ini"), missingIni, QStringLiteral("roundtrip")}, "none/Vastor.ini"},
        {{QStringLiteral("--ini"), missingIni, QStringLiteral("config")}, "none/Vastor.ini"},
        {{QStringLiteral("--ini"), missingIni, QStringLiteral("events"), QStringLiteral("list")}, "none/Vastor.ini"},
        {{QStringLiteral("--ini"), missingIni, QStringLiteral("r"), QStringLiteral("export"), QStringLiteral("--slot"),
          QStringLiteral("1"), tmp.filePath(QStringLiteral("r.xlsx"))},
         "none/Vastor.ini"},
        {{QStringLiteral("--ini"), missingIni, QStringLiteral("war"), QStringLiteral("import"), tmp.filePath(QStringLiteral("w.xlsx"))},
         "none/Vastor.ini"},
        {withIni(game, "r dump --slot 9"), "no save slot 9"},
        {withIni(game, "r dump"), "usage"},
        {withIni(game, "frobnicate"), "usage"},
        {{QStringLiteral("imz"), QStringLiteral("unpack"), tmp.filePath(QStringLiteral("none.imz")), tmp.filePath(QStringLiteral("out"))},
         "none.imz"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCliIn(tmp.path(), c.args);
        EXPECT_NE(run.code, 0) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.reason))) << c.args.join(QLatin1Char(' ')).toStdString()
                                                                    << " said: " << run.err.toStdString();
    }
}

TEST(CliOutput, HelpAndVersionGoToStandardOutputWithoutADisplay)
{
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());

    const CliRun help = runCli({QStringLiteral("--help")}, env);
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, QString());
    const QString text = QString::fromUtf8(help.out);
    // Every verb the usage names, the options and the exit statuses the man page is made of.
    for (const char* part : {"Usage: vastor-cli", "\n  make-demo DIR", "\n  grp encode FILE.png", "\n  map export-main",
                             "\n  import-script FILE.txt", "\n  associate", "\n  usages", "--ini PATH", "VASTOR_INI",
                             "Exit status:", "  2  a wrong command line"})
        EXPECT_TRUE(text.contains(QLatin1String(part))) << part;

    const CliRun version = runCli({QStringLiteral("--version")}, env);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.err, QString());
    EXPECT_TRUE(version.out.startsWith("vastor-cli ")) << version.out.constData();

    // A wrong command line still gets the usage on standard error and exit 2.
    const CliRun wrong = runCli({QStringLiteral("--helpme")}, env);
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.startsWith(QLatin1String("usage: vastor-cli")));
}
