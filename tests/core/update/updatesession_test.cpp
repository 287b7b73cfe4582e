// The online update against a local server: the version check, the program
// and all-files updates with their questions, hostile packages, a stop
// during a slow transfer and the zip package.
#include "core/model/inifile.h"
#include "core/update/updatesession.h"
#include "core/update/versiontext.h"
#include "support/testhttpserver.h"
#include "support/updatepackages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The two programs differ only in the word they append. The default version text carries the MD5
// of kNewProgram, so a download is checked against it.
const QByteArray kOldProgram = "#!/bin/sh\necho old >> \"$(dirname \"$0\")/started.txt\"\n";
const QByteArray kNewProgram = "#!/bin/sh\necho new >> \"$(dirname \"$0\")/started.txt\"\n";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper only leaves this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A program folder with the old program, a server and a session on both.
struct UpdateRun {
    QTemporaryDir tmp;
    // The folder name contains a space, so every path the session builds must handle it.
    QString dir = tmp.filePath(QStringLiteral("program folder"));
    TestHttpServer server;
    ScriptedPrompts prompts;
    UpdateSetup setup;
    QStringList scripts, revealed;
    // These are written only by the finished handler in run(); ended and ok keep the last result,
    // and finishedCount counts every emission.
    bool ended = false, ok = false;
    int finishedCount = 0;

    UpdateRun()
    {
        QDir().mkpath(dir);
        writeFile(dir + "/vastor", kOldProgram);
        QFile::setPermissions(dir + "/vastor", QFile::permissions(dir + "/vastor") | QFile::ExeOwner);
        writeFile(dir + "/Vastor.ini", "[run]\r\n");
        setup.server = server.base();
        setup.programPath = dir + "/vastor";
        setup.iniPath = dir + "/Vastor.ini";
        // updatapath ends in a slash, the form the zip test expects to find stored.
        setup.updatapath = dir + '/';
        // This is the default version text. A test that serves the same path again replaces it, as
        // the up-to-date check does.
        server.serve("/vastor/upversion.txt", bytesMd5Hex(kNewProgram).toLatin1() + "\r\n");
    }
    // Answers are given to the prompts in the order they are queued.
    void answer(std::initializer_list<Prompts::Answer> answers)
    {
        for (Prompts::Answer a : answers)
            prompts.queueAnswer(a);
    }
    // Runs one job to its end on a fresh session.
    bool run(void (UpdateSession::*job)(), std::function<void(UpdateSession&)> during = {})
    {
        // A fresh session per run, so no state carries over between jobs.
        UpdateSession session(setup, prompts);
        QEventLoop loop;
        QObject::connect(&session, &UpdateSession::finished, &loop, [&](bool result) {
            ended = true;
            ok = result;
            ++finishedCount;
            loop.quit();
        });
        QObject::connect(&session, &UpdateSession::restartRequested, [&](const QString& s) { scripts << s; });
        QObject::connect(&session, &UpdateSession::revealRequested, [&](const QString& p) { revealed << p; });
        // during() runs on every progress signal; the tests that use it act only on the first one.
        if (during)
            QObject::connect(&session, &UpdateSession::transferProgress, &loop, [&] { during(session); });
        // The 20-second timer is parented to the loop, so a job that never finishes ends the wait
        // and run() returns false.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        (session.*job)();
        if (!ended)
            loop.exec();
        return ended;
    }
    // Relative, sorted file paths, compared before and after a job to prove that nothing was
    // written.
    QStringList files() const
    {
        QStringList all;
        QDirIterator it(dir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << QDir(dir).relativeFilePath(it.next());
        all.sort();
        return all;
    }
};

} // namespace

TEST(UpdateSession, CheckFindsTheProgramUpToDate)
{
    UpdateRun r;
    // Serving the old program's MD5 makes the installed program current.
    r.server.serve("/vastor/upversion.txt", bytesMd5Hex(kOldProgram).toLatin1());
    ASSERT_TRUE(r.run(&UpdateSession::checkForUpdate));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.prompts.shown, QStringList{text("已经是最新版本，不需要更新！")});
}

TEST(UpdateSession, CheckOffersANewerProgramAndCancelDownloadsNothing)
{
    UpdateRun r;
    r.answer({Prompts::Answer::Cancel});
    ASSERT_TRUE(r.run(&UpdateSession::checkForUpdate));
    EXPECT_EQ(r.prompts.shown, QStringList{text("主程序有新版本！现在要更新主程序吗？如果选择\"取消\"请自行选择更新方式！")});
    EXPECT_EQ(r.prompts.captions, QStringList{text("检测到更新")});
    // After Cancel only the version text was fetched; no program was downloaded.
    EXPECT_EQ(r.server.requests, QStringList{"/vastor/upversion.txt"});
}

TEST(UpdateSession, CheckThatCannotReachTheServerSaysSo)
{
    UpdateRun r;
    // The text does not start with an MD5, so it is treated as an unreachable server.
    r.server.serve("/vastor/upversion.txt", "<html>not here</html> and some more text to fill");
    ASSERT_TRUE(r.run(&UpdateSession::checkForUpdate));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.prompts.shown, QStringList{text("检测更新失败！")});
}

TEST(UpdateSession, ProgramUpdateWritesTheTmpAndTheScriptOnRestart)
{
    UpdateRun r;
    r.server.serve("/vastor/vastor.txt", kNewProgram);
    r.answer({Prompts::Answer::Ok});
    ASSERT_TRUE(r.run(&UpdateSession::updateProgram));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.prompts.shown, QStringList{text("文件下载完成！现在程序需要自动重启才能完成更新！是否马上重启？")});
    EXPECT_EQ(r.prompts.captions, QStringList{text("下载完成")});
    EXPECT_EQ(readFile(r.dir + "/vastor.tmp"), kNewProgram);
    EXPECT_EQ(r.scripts, QStringList{r.dir + "/UpdateVastor.sh"});
    // The script is written only because the restart was answered Ok.
    EXPECT_TRUE(readFile(r.dir + "/UpdateVastor.sh").startsWith("#!/bin/sh\n"));
}

TEST(UpdateSession, ProgramUpdateDeclinedLeavesTheTmpForTheUser)
{
    UpdateRun r;
    r.server.serve("/vastor/vastor.txt", kNewProgram);
    // No answer is queued, so the restart question is not taken as Ok and a second message
    // follows.
    ASSERT_TRUE(r.run(&UpdateSession::updateProgram));
    EXPECT_EQ(r.prompts.shown.value(1), text("未完成更新！请手动复制vastor.tmp到vastor！"));
    EXPECT_EQ(readFile(r.dir + "/vastor.tmp"), kNewProgram);
    EXPECT_TRUE(r.scripts.isEmpty());
    EXPECT_FALSE(QFile::exists(r.dir + "/UpdateVastor.sh"));
}

TEST(UpdateSession, FailedOrCorruptProgramDownloadsWriteNothing)
{
    const struct {
        const char* name;
        QByteArray served;  // empty: not served at all
        const char* message;
    } rows[] = {
        {"corrupt", "a program cut short", "下载校验失败。"},
        {"missing", QByteArray(), "下载地址暂时失效，请手动到网站下载。"},
    };
    for (const auto& row : rows) {
        UpdateRun r;
        // An empty served value means the path is never registered, which makes the download fail.
        if (!row.served.isEmpty())
            r.server.serve("/vastor/vastor.txt", row.served);
        const QStringList before = r.files();
        r.answer({Prompts::Answer::Ok});
        ASSERT_TRUE(r.run(&UpdateSession::updateProgram)) << row.name;
        EXPECT_FALSE(r.ok) << row.name;
        EXPECT_EQ(r.prompts.shown, QStringList{text(row.message)}) << row.name;
        // The file list is unchanged, so neither a .tmp nor a script is left behind.
        EXPECT_EQ(r.files(), before) << row.name;
        EXPECT_TRUE(r.scripts.isEmpty()) << row.name;
    }
}

TEST(UpdateSession, AllFilesDecliningOneFileKeepsItAndTheScriptRemovesItsTmp)
{
    UpdateRun r;
    r.server.serve("/vastor/vastor_allfile.txt",
                   zlibBytes(packageBytes({{"Vastor.ini", "[run]\r\nGameVersion=1\r\n"}, {"data\\新.grp", "grp"}})));
    // Go on, finish now, do not overwrite Vastor.ini.
    r.answer({Prompts::Answer::Ok, Prompts::Answer::Ok, Prompts::Answer::Cancel});
    // /bin/true ends at once, giving a pid that is already gone, so the script does not wait.
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(ended.waitForStarted());
    r.setup.pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    ASSERT_TRUE(r.run(&UpdateSession::updateAllFiles));
    // The three answers are: go on, finish now, and do not overwrite Vastor.ini.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.prompts.shown.value(1), text("文件下载完成！是否马上完成更新(程序会在选择要替换的文件之后自动重启)？"));
    EXPECT_EQ(r.prompts.shown.value(2), text("文件\"Vastor.ini\"已经存在是否覆盖？"));
    EXPECT_EQ(r.prompts.captions.value(2), text("文件已存在"));
    EXPECT_EQ(r.prompts.shown.size(), 3) << "a new file is added without a question";
    ASSERT_EQ(r.scripts.size(), 1);

    QProcess script;
    script.start(QStringLiteral("/bin/sh"), {r.scripts.first()});
    ASSERT_TRUE(script.waitForFinished(10000));
    QElapsedTimer waited;
    waited.start();
    // The restarted program may still be writing its line.
    while (!readFile(r.dir + "/started.txt").endsWith('\n') && waited.elapsed() < 10000)
        QThread::msleep(50);
    // The package held no program, so the restart runs the old one.
    EXPECT_EQ(readFile(r.dir + "/started.txt"), QByteArray("old\n"));
    EXPECT_EQ(readFile(r.dir + "/Vastor.ini"), QByteArray("[run]\r\n"));
    EXPECT_EQ(readFile(r.dir + "/data/新.grp"), QByteArray("grp"));
    // No .tmp files and no script remain, and the declined Vastor.ini.tmp is gone too.
    EXPECT_EQ(r.files(), (QStringList{"Vastor.ini", "data/新.grp", "started.txt", "vastor"}));
}

TEST(UpdateSession, HostilePackagesAreRefusedWithNothingWritten)
{
    // Declares one file of 1000 bytes but carries only five.
    QByteArray pastTheEnd;
    appendLe32(pastTheEnd, 1);
    appendLe32(pastTheEnd, 2);
    pastTheEnd += QByteArray("a\0", 2);
    appendLe32(pastTheEnd, 1000);
    pastTheEnd += "short";
    const struct {
        const char* name;
        QByteArray served;
        const char* message;
    } rows[] = {
        {"parent folder", zlibBytes(packageBytes({{"ok.txt", "1"}, {"..\\x", "evil"}})), "更新包内容有误，已拒绝更新，没有写入任何文件！"},
        {"absolute name", zlibBytes(packageBytes({{"\\tmp\\x", "evil"}})), "更新包内容有误，已拒绝更新，没有写入任何文件！"},
        {"size past the end", zlibBytes(pastTheEnd), "更新包内容有误，已拒绝更新，没有写入任何文件！"},
        {"zip bomb", zlibZeros(qint64(16) << 20), "更新包内容有误，已拒绝更新，没有写入任何文件！"},
        {"not compressed", packageBytes({{"a", "1"}}), "更新包内容有误，已拒绝更新，没有写入任何文件！"},
        {"foreign program", zlibBytes(packageBytes({{"vastor", "not the version's program"}})), "下载校验失败。"},
    };
    for (const auto& row : rows) {
        UpdateRun r;
        // The 1 MiB limit is far below the 16 MiB the bomb inflates to.
        r.setup.maxInflated = 1 << 20;
        r.server.serve("/vastor/vastor_allfile.txt", row.served);
        const QStringList before = r.files();
        // Every question is answered Ok, so each refusal comes from the package, not from a
        // declined prompt.
        r.answer({Prompts::Answer::Ok, Prompts::Answer::Ok, Prompts::Answer::Ok});
        ASSERT_TRUE(r.run(&UpdateSession::updateAllFiles)) << row.name;
        EXPECT_FALSE(r.ok) << row.name;
        EXPECT_EQ(r.prompts.shown.value(1), text(row.message)) << row.name;
        // Only two prompts appear: the first question and the refusal. No overwrite question is
        // asked.
        EXPECT_EQ(r.prompts.shown.size(), 2) << row.name;
        EXPECT_EQ(r.files(), before) << row.name;
        // dir is tmp/"program folder", so "..\x" would resolve to tmp/x. Neither it nor its .tmp
        // may exist.
        EXPECT_FALSE(QFile::exists(r.tmp.filePath("x"))) << row.name;
        EXPECT_FALSE(QFile::exists(r.tmp.filePath("x.tmp"))) << row.name;
    }
}

TEST(UpdateSession, AStopDuringASlowTransferEndsSilently)
{
    UpdateRun r;
    // 400 << 10 = 409600 bytes sent in 4096-byte pieces, 100 pieces in all, which leaves time to
    // act mid-transfer.
    r.server.serveSlowly("/vastor/vastor.txt", QByteArray(400 << 10, 'p'), 4096, 30);
    const QStringList before = r.files();
    bool busyTried = false;
    ASSERT_TRUE(r.run(&UpdateSession::updateProgram, [&](UpdateSession& s) {
        if (busyTried)
            return;
        busyTried = true;
        EXPECT_TRUE(s.downloading());
        // A second job while one is downloading only shows the busy message.
        s.updateAllFiles();  // a second download while one runs
        s.stop();
    }));
    EXPECT_TRUE(busyTried);
    EXPECT_FALSE(r.ok);
    // The busy message is the only prompt, so the stop itself adds none.
    EXPECT_EQ(r.prompts.shown, QStringList{text("程序正在下载中！请耐心等待，稍后再进行操作！")});
    EXPECT_EQ(r.files(), before);
}

TEST(UpdateSession, ZipPackageGoesIntoTheChosenFolder)
{
    UpdateRun r;
    r.server.serve("/vastor/vastor_zip.txt", "PK zip bytes");
    // The path has no trailing slash, yet the stored setting gains one.
    r.setup.updatapath = r.tmp.filePath("downloads");
    r.answer({Prompts::Answer::Ok});
    ASSERT_TRUE(r.run(&UpdateSession::downloadZip));
    EXPECT_TRUE(r.ok);
    const QString zip = r.tmp.filePath("downloads/vastor.zip");
    EXPECT_EQ(readFile(zip), QByteArray("PK zip bytes"));
    EXPECT_EQ(r.prompts.shown, QStringList{text("压缩包下载完成！是否打开文件存储的目录？")});
    EXPECT_EQ(r.prompts.captions, QStringList{text("完成")});
    EXPECT_EQ(r.revealed, QStringList{zip});
    EXPECT_EQ(IniFile(r.setup.iniPath).readString("run", "updatapath"), r.tmp.filePath("downloads/"));
}

TEST(UpdateSession, ACheckDuringTheZipDownloadIsRefusedAndTheZipIsKept)
{
    UpdateRun r;
    r.server.serve("/vastor/upversion.txt", bytesMd5Hex(kOldProgram).toLatin1());
    const QByteArray zip(256 << 10, 'z');
    // 256 KiB in 8192-byte pieces, 32 in all.
    r.server.serveSlowly("/vastor/vastor_zip.txt", zip, 8192, 20);
    r.setup.updatapath = r.tmp.filePath("downloads");
    bool checkTried = false;
    ASSERT_TRUE(r.run(&UpdateSession::downloadZip, [&](UpdateSession& s) {
        if (checkTried)
            return;
        checkTried = true;
        s.checkForUpdate();
    }));
    EXPECT_TRUE(checkTried);
    // The first finished() is the zip's own, after the whole package is in place.
    EXPECT_TRUE(r.ok);
    // The refused check emits no finished, so the count stays at the zip's one.
    EXPECT_EQ(r.finishedCount, 1);
    EXPECT_EQ(readFile(r.tmp.filePath("downloads/vastor.zip")), zip);
    // Only the finished zip remains, with no partial or temporary file beside it.
    EXPECT_EQ(QDir(r.tmp.filePath("downloads")).entryList(QDir::Files), QStringList{"vastor.zip"});
    EXPECT_EQ(r.prompts.shown, (QStringList{text("程序正在下载中！请耐心等待，稍后再进行操作！"),
                                            text("压缩包下载完成！是否打开文件存储的目录？")}));
    // The refused check sent no request at all.
    EXPECT_FALSE(r.server.requests.contains("/vastor/upversion.txt"));
}

TEST(UpdateSession, AFailedZipDownloadLeavesNoPartialFile)
{
    UpdateRun r;
    r.setup.updatapath = r.tmp.filePath("downloads/");
    // Nothing is served at the zip path, so the download fails.
    ASSERT_TRUE(r.run(&UpdateSession::downloadZip));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.prompts.shown, QStringList{text("下载地址暂时失效，请手动到网站下载。")});
    EXPECT_EQ(QDir(r.tmp.filePath("downloads")).entryList(QDir::Files), QStringList());
}

TEST(UpdateSession, WithoutAServerNothingHappens)
{
    UpdateRun r;
    // An empty server URL disables all four jobs.
    r.setup.server = QUrl();
    UpdateSession session(r.setup, r.prompts);
    bool finished = false;
    QObject::connect(&session, &UpdateSession::finished, [&] { finished = true; });
    session.checkForUpdate();
    session.updateProgram();
    session.updateAllFiles();
    session.downloadZip();
    // Events are processed so any queued signal would arrive before the checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(session.downloading());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(r.prompts.shown.isEmpty());
    EXPECT_TRUE(r.server.requests.isEmpty());
}
