// What the verbs that write outputs (renders, exports, unpacked packs) leave
// when writing fails: nothing under the final name, no folder they made, a
// non-zero exit with the system's reason; and a device given as the output
// is written into, never replaced.

#include "cli/clicontext.h"
#include "support/clirun.h"
#include "support/savefaults.h"
#include "support/smalldisk.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <span>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct VerbRun {
    int code = -1;
    QString out, err;
};

// Runs a verb in this process, so that a failing disk step can be installed.
VerbRun runVerb(VerbFn verb, const QString& ini, const QStringList& args)
{
    CliContext cli;
    cli.iniPath = ini;
    cli.args = args;
    VerbRun run;
    cli.out.setString(&run.out);
    cli.err.setString(&run.err);
    run.code = verb(cli);
    cli.out.flush();
    cli.err.flush();
    return run;
}

// The verbs' arguments with OUT standing for the output (a file or a folder).
struct OutputVerb {
    const char* name;
    const char* args;
    bool folder;  // the output is a folder the verb makes
};

const OutputVerb kFileOutputs[] = {
    {"grp render", "grp render data/hdgrp.idx data/hdgrp.grp --palette data/mmap.col --index 0 --out OUT", false},
    {"map render", "map render --slot 1 --scene 0 --out OUT", false},
    {"map export-main", "map export-main --scale 20 --out OUT", false},
};

const OutputVerb kFolderOutputs[] = {
    {"grp render --all", "grp render data/hdgrp.idx data/hdgrp.grp --palette data/mmap.col --all --out OUT", true},
    {"grp export", "grp export data/hdgrp.idx data/hdgrp.grp --palette data/mmap.col OUT", true},
    {"imz unpack", "imz unpack data/smap.imz OUT", true},
};

// The arguments for vastor-cli: game files by their full path, OUT replaced.
QStringList argsFor(const TestGame& game, const OutputVerb& v, const QString& out)
{
    QStringList args{QStringLiteral("--ini"), game.iniPath()};
    for (const QString& a : QString::fromLatin1(v.args).split(QLatin1Char(' ')))
        args << (a == QLatin1String("OUT") ? out : a.startsWith(QLatin1String("data/")) ? game.file(a) : a);
    return args;
}

VerbFn verbNamed(const QString& name)
{
    if (name == QLatin1String("grp"))
        return runGrp;
    if (name == QLatin1String("imz"))
        return runImz;
    return runMap;
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

bool isCharacterDevice(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

} // namespace

TEST(OutputFiles, AFullDiskLeavesNothingAtTheOutput)
{
    SmallDisk disk("4m");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a size-limited tmpfs here (needs root): " << std::strerror(errno);
    TestGame game;
    ASSERT_TRUE(game.ok());
    disk.fill();
    for (const std::span<const OutputVerb> verbs : {std::span<const OutputVerb>(kFileOutputs), std::span<const OutputVerb>(kFolderOutputs)})
        for (const OutputVerb& v : verbs) {
            const QString out = disk.dir() + (v.folder ? QStringLiteral("new/inner") : QStringLiteral("out.png"));
            const CliRun run = runCli(argsFor(game, v, out));
            EXPECT_NE(run.code, 0) << v.name;
            EXPECT_TRUE(run.err.contains(QStringLiteral("No space left on device"))) << v.name << ": " << run.err.toStdString();
            EXPECT_EQ(entries(disk.dir()), QStringList{QStringLiteral("filler")}) << v.name;
        }
}

TEST(OutputFiles, ADeviceIsWrittenIntoAndNeverReplaced)
{
    // As root a device node of our own stands in for /dev/full and /dev/null,
    // so that a fault here could never replace the system's.
    QTemporaryDir tmp;
    QString full = QStringLiteral("/dev/full"), null = QStringLiteral("/dev/null");
    if (::geteuid() == 0) {
        full = tmp.filePath(QStringLiteral("full"));
        null = tmp.filePath(QStringLiteral("null"));
        if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0
            || ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
    }
    TestGame game;
    ASSERT_TRUE(game.ok());
    for (const OutputVerb& v : kFileOutputs) {
        const CliRun toFull = runCli(argsFor(game, v, full));
        EXPECT_NE(toFull.code, 0) << v.name;
        EXPECT_TRUE(toFull.err.contains(QStringLiteral("No space left on device"))) << v.name << ": " << toFull.err.toStdString();
        const CliRun toNull = runCli(argsFor(game, v, null));
        EXPECT_EQ(toNull.code, 0) << v.name << ": " << toNull.err.toStdString();
        EXPECT_TRUE(isCharacterDevice(full) && isCharacterDevice(null)) << v.name;
        EXPECT_EQ(entries(QFileInfo(full).absolutePath()).filter(QStringLiteral("vastor-new")), QStringList()) << v.name;
    }
}

// The third file fails to be put in place: a folder the verb made is gone,
// one that was there before stays with what it held.
TEST(OutputFiles, AFolderOutputFailingPartWayRemovesOnlyAFolderItMade)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    for (const OutputVerb& v : kFolderOutputs)
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(std::string(v.name) + (existed ? " into an existing folder" : " into a new folder"));
            QTemporaryDir tmp;
            const QString out = tmp.filePath(existed ? QStringLiteral("old") : QStringLiteral("new/inner"));
            if (existed)
                ASSERT_TRUE(QDir().mkpath(out) && putFile(out + QStringLiteral("/keep.txt"), "kept"));
            QStringList args = argsFor(game, v, out).mid(2);
            const VerbFn verb = verbNamed(args.takeFirst());
            VerbRun run;
            {
                const FailNthSaveStep fault(3, SaveStep::Rename);
                run = runVerb(verb, game.iniPath(), args);
            }
            EXPECT_EQ(run.code, 1);
            EXPECT_TRUE(run.err.contains(QStringLiteral("refused"))) << run.err.toStdString();
            if (existed)
                EXPECT_TRUE(entries(out).contains(QStringLiteral("keep.txt")));
            EXPECT_EQ(entries(tmp.path()), existed ? QStringList{QStringLiteral("old")} : QStringList());
        }
}
