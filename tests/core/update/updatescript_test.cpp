// The replacement script, judged by a real POSIX shell: quoting survives any
// path, and a written script waits for the program, replaces, restarts and
// deletes itself.
#include "core/update/updatescript.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString shellEcho(const QString& word)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s ") + shellQuote(word)});
    sh.waitForFinished(10000);
    return QString::fromUtf8(sh.readAllStandardOutput());
}

bool writeFile(const QString& path, const QByteArray& bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFile::ExeOwner);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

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
    return QByteArray("#!/bin/sh\necho ") + tag + " \"$@\" >> \"$(dirname \"$0\")/started.txt\"\n";
}

} // namespace

TEST(UpdateScript, QuotingSurvivesEveryPath)
{
    for (const char* word : {"plain", "with space", "it's", "$HOME", "`id`", "a\"b", "semi;colon", "back\\slash",
                             "new\nline", "*", "-rf", "游戏 目录/文件"})
        EXPECT_EQ(shellEcho(QString::fromUtf8(word)), QString::fromUtf8(word)) << word;
}

TEST(UpdateScript, WaitsForTheProgramThenReplacesRestartsAndDeletesItself)
{
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("Vastor's $dir `x`"));
    const QString program = dir + QStringLiteral("/vastor");
    ASSERT_TRUE(writeFile(program, dummyProgram("old"), true));
    ASSERT_TRUE(writeFile(program + ".tmp", dummyProgram("new")));
    ASSERT_TRUE(writeFile(dir + "/Vastor.ini", "mine"));
    ASSERT_TRUE(writeFile(dir + "/Vastor.ini.tmp", "theirs"));
    ASSERT_TRUE(writeFile(dir + "/data/new file.grp.tmp", "added"));

    // The program still runs when the script starts.
    QProcess running;
    running.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 2")});
    ASSERT_TRUE(running.waitForStarted());

    ReplacementScript s;
    s.pid = running.processId();
    s.programDir = dir + '/';
    s.program = program;
    s.programArgs = {QStringLiteral("--ini"), dir + "/Vastor.ini"};
    s.scriptPath = dir + "/UpdateVastor.sh";
    s.files = {{program + ".tmp", program, true},
               {dir + "/Vastor.ini.tmp", dir + "/Vastor.ini", false},
               {dir + "/data/new file.grp.tmp", dir + "/data/new file.grp", true}};
    ASSERT_TRUE(writeFile(s.scriptPath, replacementScriptText(s).toUtf8()));
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"), {s.scriptPath}));

    QThread::msleep(600);
    EXPECT_EQ(readFile(program), dummyProgram("old")) << "replaced while the program still ran";
    ASSERT_TRUE(running.waitForFinished(5000));

    // The restarted program may still be writing its line.
    ASSERT_TRUE(waitFor([&] { return readFile(dir + "/started.txt").endsWith('\n'); }, 10000));
    EXPECT_EQ(readFile(program), dummyProgram("new"));
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_EQ(readFile(dir + "/Vastor.ini"), QByteArray("mine"));
    EXPECT_EQ(readFile(dir + "/data/new file.grp"), QByteArray("added"));
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(s.scriptPath); }, 5000));
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.tmp")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(dir + "/data/new file.grp.tmp"));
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
    s.waitSeconds = 1;
    ASSERT_TRUE(writeFile(s.scriptPath, replacementScriptText(s).toUtf8()));
    QProcess script;
    script.start(QStringLiteral("/bin/sh"), {s.scriptPath});
    ASSERT_TRUE(script.waitForFinished(8000));
    EXPECT_NE(script.exitCode(), 0);
    EXPECT_EQ(readFile(dir + "/vastor"), dummyProgram("old"));
    EXPECT_TRUE(QFile::exists(dir + "/vastor.tmp"));
    EXPECT_FALSE(QFile::exists(dir + "/started.txt"));
    running.kill();
    running.waitForFinished();
}
