// Every verb refuses an option it does not know, and an option without its
// value, before it does anything: exit 2, its usage on standard error, and
// not one file written or changed.

#include "support/clirun.h"
#include "support/testgame.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file below `dir` with a digest of its bytes.
QStringList listing(const QString& dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        // Each entry is the path, a space and the MD5 hex of the file's bytes, so any change to
        // any file changes the list.
        out << path + QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
    }
    // Sorting makes the compare independent of the order in which the iterator visits files.
    out.sort();
    return out;
}

// The args string is split on single spaces after substitution, so no path used in it may contain
// a space.
struct Case {
    const char* args;   // OUT stands for a file in an empty folder, GAME for the game folder
    const char* fault;  // what standard error names
    const char* usage;  // a piece of the verb's usage line
};

// The rows cover misspelled options, an option at the end with no value, an option whose value
// slot holds the next option (the "--slot --category" row names --slot), and --scale values that
// are zero, negative, non-numeric, fractional or 1000.
const Case kCases[] = {
    {"map export-main --out OUT/w.bmp --scal 25", "--scal", "export-main --out FILE.bmp"},
    {"map export-main --out OUT/w.bmp --scale", "--scale", "export-main --out FILE.bmp"},
    {"map export-main --scale 25 --out", "--out", "export-main --out FILE.bmp"},
    {"map render --slot 1 --scene 0 --out OUT/s.png --gird", "--gird", "map render"},
    {"make-demo OUT/demo --bogus", "--bogus", "make-demo DIR"},
    {"make-demo OUT/demo --encoding", "--encoding", "make-demo DIR"},
    {"make-demo OUT/demo --scale", "--scale", "[--scale N]"},
    {"make-demo OUT/demo --scale 0", "--scale", "[--scale N]"},
    {"make-demo OUT/demo --scale -2", "--scale", "[--scale N]"},
    {"make-demo OUT/demo --scale twenty", "--scale", "[--scale N]"},
    {"make-demo OUT/demo --scale 2.5", "--scale", "[--scale N]"},
    {"make-demo OUT/demo --scale 1000", "--scale", "[--scale N]"},
    {"roundtrip --frobnicate", "--frobnicate", "roundtrip"},
    {"config --verbose", "--verbose", "config"},
    {"r dump --slot 0 --categry 1", "--categry", "r dump --slot K"},
    {"r dump --slot --category 1", "--slot", "r dump --slot K"},
    {"r dump --slot 0 --force", "--force", "r dump --slot K"},
    {"r export --slot 1 OUT/r.xlsx --force", "--force", "r export --slot K"},
    {"war export OUT/w.xlsx --force", "--force", "war export"},
    {"grp render GAME/hdgrp.idx GAME/hdgrp.grp --palette GAME/mmap.col --index 0 --out OUT/h.png --al", "--al", "grp render"},
    {"grp export GAME/hdgrp.idx GAME/hdgrp.grp --palette GAME/mmap.col OUT --force", "--force", "grp export"},
    {"events list --evnt 1", "--evnt", "events list"},
    {"talk list --all", "--all", "talk list"},
    {"imz pack GAME OUT/p.imz --force", "--force", "imz pack"},
    {"import-script OUT/s.txt --lua", "--lua", "import-script FILE.txt"},
    {"update --zip OUT --program-dri OUT", "--program-dri", "update (--check"},
    {"associate --al", "--al", "associate"},
};

} // namespace

TEST(VerbOptions, UnknownOptionsAndMissingValuesStopBeforeAnythingIsDone)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    // A digest listing of the whole game folder, taken before any case runs.
    const QStringList before = listing(game.dir());
    for (const Case& c : kCases) {
        // Each case gets a fresh empty folder, so the entry check below sees only what this one
        // run wrote.
        QTemporaryDir out;
        QString text = QString::fromUtf8(c.args);
        // "GAME/" is replaced before bare "GAME", so a path such as GAME/hdgrp.idx becomes the
        // game folder joined with hdgrp.idx. Bare GAME, as in imz pack, is handled after.
        text.replace(QStringLiteral("OUT"), out.path()).replace(QStringLiteral("GAME/"), game.dir());
        text.replace(QStringLiteral("GAME"), game.dir());
        const CliRun run = runCliWithIni(game.iniPath(), text.split(QLatin1Char(' ')));
        EXPECT_EQ(run.code, 2) << c.args << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.fault))) << c.args << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: vastor-cli"))) << c.args;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.usage))) << c.args << ": " << run.err.toStdString();
        // A refused option prints nothing on standard output.
        EXPECT_TRUE(run.out.isEmpty()) << c.args;
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList())
            << c.args;
    }
    // The game folder must hold the same files with the same bytes after all the cases.
    EXPECT_EQ(listing(game.dir()), before);
}

// The options each verb does know still pass, values and all (a value may
// start with one '-').
TEST(VerbOptions, KnownOptionsWithTheirValuesRun)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("s.png"));
    const CliRun render = runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--slot"),
                                                         QStringLiteral("1"), QStringLiteral("--scene"), QStringLiteral("0"),
                                                         QStringLiteral("--grid"), QStringLiteral("--out"), png});
    EXPECT_EQ(render.code, 0) << render.err.toStdString();
    EXPECT_TRUE(QFile::exists(png));
    const CliRun dump = runCliWithIni(game.iniPath(), {QStringLiteral("r"), QStringLiteral("dump"), QStringLiteral("--slot"),
                                                       QStringLiteral("0"), QStringLiteral("--category"), QStringLiteral("-1")});
    // A value that begins with a single '-', as in -1, must be taken as the value of --category
    // and not reported as a missing value. The exit code is not checked here.
    EXPECT_NE(dump.err.contains(QStringLiteral("needs a value")), true) << dump.err.toStdString();
    EXPECT_NE(dump.err.contains(QStringLiteral("unknown option")), true) << dump.err.toStdString();
}
