// The replacement script, judged by a real POSIX shell: quoting survives any
// path, a written script waits for the program, replaces, restarts and
// deletes itself, and a failing step leaves the old files and no restart.
#include "core/update/updatescript.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace {

// printf %s prints its argument with no added newline. The output therefore equals the word only
// if shellQuote made it one literal argument, with no expansion, splitting or globbing.
QString shellEcho(const QString& word)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + shellQuote(word)});
    // The wait is capped at 10 seconds; whatever was printed by then is compared.
    sh.waitForFinished(10000);
    return QString::fromUtf8(sh.readAllStandardOutput());
}

// Creates missing parent folders first and reports a short write as failure. The owner-execute bit
// is added only after the file is closed, and only when asked for.
bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFile::ExeOwner);
}

// A missing file reads as "<missing>" instead of as empty bytes, so an absent file never matches
// an expected empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Polls every 50 ms and checks the condition before the clock, so a condition that is already true
// returns at once. After ms has passed it returns false without a final check.
bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// A program that only notes its arguments beside itself and exits.
QByteArray dummyProgram(const char* tag)
{
    // Uses dirname "$0" to find its own folder, so the line lands beside the program wherever it
    // runs. The append means two starts would leave two lines.
    return QByteArray("#!/bin/sh\necho ") + tag + " \"$@\" >> \"$(dirname \"$0\")/started.txt\"\n";
}

} // namespace

TEST(UpdateScript, QuotingSurvivesEveryPath)
{
    // The words cover quotes, $ and backquote substitution, a separator, a backslash, a newline, a
    // glob, a leading dash and non-ASCII path text.
    for (const char* word : {"plain", "with space", "it's", "$HOME", "`id`", "a\"b", "semi;colon", "back\\slash",
                             "new\nline", "*", "-rf", "游戏 目录/文件"})
        EXPECT_EQ(shellEcho(QString::fromUtf8(word)), QString::fromUtf8(word)) << word;
}

TEST(UpdateScript, WaitsForTheProgramThenReplacesRestartsAndDeletesItself)
{
    QTemporaryDir tmp;
    // The folder name holds a quote, a $ and backquotes, so every path in the script breaks unless
    // it is quoted.
    const QString dir = tmp.filePath(QStringLiteral("Vastor's $dir `x`"));
    const QString program = dir + QStringLiteral("/vastor");
    ASSERT_TRUE(writeFile(program, dummyProgram("old"), true));
    // The new program is written without the execute bit; the script has to make the replaced
    // program executable.
    ASSERT_TRUE(writeFile(program + ".tmp", dummyProgram("new")));
    ASSERT_TRUE(writeFile(dir + "/Vastor.ini", "mine"));
    ASSERT_TRUE(writeFile(dir + "/Vastor.ini.tmp", "theirs"));
    ASSERT_TRUE(writeFile(dir + "/data/new file.grp.tmp", "added"));

    // The program still runs when the script starts.
    QProcess running;
    // The script receives this process's pid and must wait for it. The process ends about two
    // seconds after it starts.
    running.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 2")});
    ASSERT_TRUE(running.waitForStarted());

    ReplacementScript s;
    s.pid = running.processId();
    s.programDir = dir + '/';
    s.program = program;
    s.programArgs = {QStringLiteral("--ini"), dir + "/Vastor.ini"};
    s.scriptPath = dir + "/UpdateVastor.sh";
    // The third field decides whether the target is overwritten: Vastor.ini is marked false and
    // must keep "mine", while its .tmp must still disappear.
    s.files = {{program + ".tmp", program, true},
               {dir + "/Vastor.ini.tmp", dir + "/Vastor.ini", false},
               {dir + "/data/new file.grp.tmp", dir + "/data/new file.grp", true}};
    ASSERT_TRUE(writeFile(s.scriptPath, replacementScriptText(s).toUtf8()));
    // Started detached, so the test does not wait on the script and can look at the folder while
    // the script waits.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"), {s.scriptPath}));

    // After 600 ms the sleep still runs, so the program file must still be the old one.
    QThread::msleep(600);
    EXPECT_EQ(readFile(program), dummyProgram("old")) << "replaced while the program still ran";
    ASSERT_TRUE(running.waitForFinished(5000));

    // The restarted program may still be writing its line.
    ASSERT_TRUE(waitFor([&] { return readFile(dir + "/started.txt").endsWith('\n'); }, 10000));
    EXPECT_EQ(readFile(program), dummyProgram("new"));
    // The execute bit must be set even though the .tmp file never had it.
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_EQ(readFile(dir + "/Vastor.ini"), QByteArray("mine"));
    EXPECT_EQ(readFile(dir + "/data/new file.grp"), QByteArray("added"));
    // The script deletes itself after restarting the program, so the test polls for the file to
    // go.
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(s.scriptPath); }, 5000));
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(dir + "/data/new file.grp.tmp"));
    // Exactly one line: the new program ran once and got programArgs, including a path with quote
    // characters, intact.
    EXPECT_EQ(readFile(dir + "/started.txt"), "new --ini " + (dir + "/Vastor.ini").toUtf8() + "\n");
}

TEST(UpdateScript, GivesUpWhenTheProgramNeverEnds)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    ASSERT_TRUE(writeFile(dir + "/vastor", dummyProgram("old"), true));
    ASSERT_TRUE(writeFile(dir + "/vastor.tmp", dummyProgram("new")));
    QProcess running;
    running.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 10")});
    ASSERT_TRUE(running.waitForStarted());
    ReplacementScript s;
    s.pid = running.processId();
    s.programDir = dir + '/';
    s.program = dir + "/vastor";
    s.scriptPath = dir + "/UpdateVastor.sh";
    s.files = {{dir + "/vastor.tmp", dir + "/vastor", true}};
    // With a one-second wait against a ten-second sleep, the script must give up before the
    // program ends.
    s.waitSeconds = 1;
    ASSERT_TRUE(writeFile(s.scriptPath, replacementScriptText(s).toUtf8()));
    QProcess script;
    script.start(QStringLiteral("/bin/sh"), {s.scriptPath});
    // The eight-second cap is well above the one-second wait, so a finish here means the script
    // stopped waiting by itself.
    ASSERT_TRUE(script.waitForFinished(8000));
    EXPECT_NE(script.exitCode(), 0);
    EXPECT_EQ(readFile(dir + "/vastor"), dummyProgram("old"));
    EXPECT_TRUE(QFile::exists(dir + "/vastor.tmp"));
    EXPECT_FALSE(QFile::exists(dir + "/started.txt"));
    // The sleep is killed so it does not outlive the test.
    running.kill();
    running.waitForFinished();
}

// A step that fails stops the script: the program is whole and old, nothing
// restarts, the downloaded files wait for a copy by hand and a note says why.
TEST(UpdateScript, AFailedReplacementKeepsTheOldProgramAndDoesNotRestart)
{
    enum class Fault { MissingDownload, TargetIsAFolder, FullDisk };
    const struct {
        const char* name;
        Fault fault;
    } rows[] = {
        {"downloaded program missing", Fault::MissingDownload},
        {"an earlier file's target is a folder", Fault::TargetIsAFolder},
        {"disk full during the copy", Fault::FullDisk},
    };
    for (const auto& row : rows) {
        QTemporaryDir tmp;
        // A disk is made only for the full-disk row; the other rows work in the temporary folder.
        std::unique_ptr<SmallDisk> disk;
        QString dir = tmp.filePath(QStringLiteral("it's $HOME"));
        if (row.fault == Fault::FullDisk) {
            disk = std::make_unique<SmallDisk>("1m");
            // Without the mount only this row is skipped, and the other rows still run.
            if (!disk->mounted()) {
                std::cout << "skipped row \"" << row.name << "\": no size-limited tmpfs here (needs root)\n";
                continue;
            }
            dir = disk->dir() + QStringLiteral("it's $HOME");
        }
        const QString program = dir + QStringLiteral("/vastor");
        // The '#' lines pad the old program to about 100 KiB and the new one to about 600 KiB,
        // enough to run a small disk out mid-copy. As shell comments they do not change what
        // either program does.
        const QByteArray oldProgram = dummyProgram("old") + QByteArray(100 << 10, '#') + '\n';
        ASSERT_TRUE(writeFile(program, oldProgram, true)) << row.name;
        if (row.fault != Fault::MissingDownload)
            ASSERT_TRUE(writeFile(program + ".tmp", dummyProgram("new") + QByteArray(600 << 10, '#') + '\n')) << row.name;
        ReplacementScript s;
        s.programDir = dir + '/';
        s.program = program;
        s.scriptPath = dir + "/UpdateVastor.sh";
        // A folder sitting at an earlier entry's target makes the first step fail before the
        // program's own entry is reached.
        if (row.fault == Fault::TargetIsAFolder) {
            ASSERT_TRUE(QDir().mkpath(dir + "/data/x.grp")) << row.name;
            ASSERT_TRUE(writeFile(dir + "/data/x.grp.tmp", "grp")) << row.name;
            s.files.push_back({dir + "/data/x.grp.tmp", dir + "/data/x.grp", true});
        }
        // The program's entry is always last, so every fault happens before or during its
        // replacement.
        s.files.push_back({program + ".tmp", program, true});
        ASSERT_TRUE(writeFile(s.scriptPath, replacementScriptText(s).toUtf8())) << row.name;
        // The disk is filled only after the script is written, so the script itself is in place.
        if (disk)
            disk->fill();
        // This listing is taken after all setup, so the later comparison sees only what the script
        // added or removed.
        const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        QProcess script;
        script.start(QStringLiteral("/bin/sh"), {s.scriptPath});
        ASSERT_TRUE(script.waitForFinished(10000)) << row.name;
        const QString err = QString::fromUtf8(script.readAllStandardError());
        EXPECT_NE(script.exitCode(), 0) << row.name;
        EXPECT_TRUE(err.contains(QStringLiteral("未完成更新！"))) << row.name << ": " << err.toStdString();
        EXPECT_EQ(readFile(program), oldProgram) << row.name;
        EXPECT_TRUE(QFileInfo(program).isExecutable()) << row.name;
        // The restart would have been started before the script ended.
        EXPECT_FALSE(waitFor([&] { return QFile::exists(dir + "/started.txt"); }, 1000)) << row.name;
        QStringList after = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The script goes; the note stays where a full disk leaves room for it.
        QStringList expected = before;
        expected.removeAll(QStringLiteral("UpdateVastor.sh"));
        // removeAll returns how many entries it removed; 1 means the note existed, and its text
        // must begin with the failure message.
        if (after.removeAll(QStringLiteral("UpdateVastor-failed.txt")) == 1)
            EXPECT_TRUE(readFile(dir + "/UpdateVastor-failed.txt").startsWith("未完成更新！")) << row.name;
        else
            EXPECT_EQ(row.fault, Fault::FullDisk) << row.name << ": no note";
        EXPECT_EQ(after, expected) << row.name;
        if (row.fault == Fault::TargetIsAFolder) {
            // The folder target stays empty and the downloaded file stays whole, ready to be
            // copied by hand.
            EXPECT_EQ(QDir(dir + "/data/x.grp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList()) << row.name;
            EXPECT_EQ(readFile(dir + "/data/x.grp.tmp"), QByteArray("grp")) << row.name;
        }
    }
}
