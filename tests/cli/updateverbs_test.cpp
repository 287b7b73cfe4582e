// vastor-cli update and associate: the same update and registration as the
// dialogs, with messages on standard output and the outcome in the exit code.
#include "core/model/inifile.h"
#include "core/update/versiontext.h"
#include "support/clirun.h"
#include "support/installedlayout.h"
#include "support/testhttpserver.h"
#include "support/updatepackages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A file that cannot be opened reads as empty, so the tests check existence separately with
// QFile::exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with its ini naming a server.
struct CliUpdate {
    // tmp is declared first because dir and ini are initialised from it in declaration order.
    QTemporaryDir tmp;
    QString dir = tmp.path();
    QString ini = dir + "/Vastor.ini";
    // serving is declared after server, so it is destroyed before server when a CliUpdate goes out
    // of scope.
    TestHttpServer server;
    std::unique_ptr<ServerThread> serving;  // started at the first run, once every resource is set
    // The program file holds "old program", so its MD5 can be matched against what the server's
    // version text gives. serverurl points the ini at this test server.
    CliUpdate()
    {
        QFile program(dir + "/vastor");
        if (program.open(QIODevice::WriteOnly))
            program.write("old program");
        IniFile::writeKey(ini, "update", "serverurl", server.base().toString());
    }
    // The server thread starts only at the first run, so resources served before that call are all
    // in place. The temporary folder is passed as --program-dir, and 60000 is passed as the run's
    // limit.
    CliRun update(const QStringList& args)
    {
        if (!serving)
            serving = std::make_unique<ServerThread>(server);
        return runCliWithIni(ini, QStringList{"update"} + args + QStringList{"--program-dir", dir}, 60000);
    }
};

QString utf8(const QByteArray& bytes) { return QString::fromUtf8(bytes); }

} // namespace

TEST(UpdateVerb, CheckReportsAnUpToDateProgram)
{
    CliUpdate c;
    // The version text carries the MD5 of the same bytes as the local program, so the check finds
    // nothing newer.
    c.server.serve("/vastor/upversion.txt", bytesMd5Hex("old program").toLatin1());
    const CliRun r = c.update({"--check"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(utf8(r.out).trimmed(), QStringLiteral("已经是最新版本，不需要更新！"));
}

TEST(UpdateVerb, ProgramUpdateWithYesWritesTmpAndScriptButRunsNothing)
{
    CliUpdate c;
    // The version text carries the MD5 of "new program" and vastor.txt serves those very bytes, so
    // the download passes its check.
    c.server.serve("/vastor/upversion.txt", bytesMd5Hex("new program").toLatin1());
    c.server.serve("/vastor/vastor.txt", "new program");
    const CliRun r = c.update({"--program", "--yes"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The new bytes go only to vastor.tmp: the program file keeps its old bytes, and a replacement
    // script is written but not run.
    EXPECT_EQ(readFile(c.dir + "/vastor.tmp"), QByteArray("new program"));
    EXPECT_EQ(readFile(c.dir + "/vastor"), QByteArray("old program"));
    EXPECT_TRUE(QFile::exists(c.dir + "/UpdateVastor.sh"));
    EXPECT_TRUE(utf8(r.out).contains(QStringLiteral("replacement script written: ") + c.dir + "/UpdateVastor.sh"));
}

// Each failure shows the program's message on standard output and its reason
// on standard error.
TEST(UpdateVerb, RefusalsAndFailuresExitNonZeroWithTheReason)
{
    // Each row holds the case name, the arguments, the message expected on standard output and a
    // piece of the reason expected on standard error.
    const struct {
        const char* name;
        QStringList args;
        const char* message;
        const char* reason;
    } rows[] = {
        {"corrupt program", {"--program", "--yes"}, "下载校验失败。", "MD5"},
        {"hostile package", {"--all-files", "--yes"}, "更新包内容有误，已拒绝更新，没有写入任何文件！", "evil"},
        {"no zip on the server", {"--zip", "zips"}, "下载地址暂时失效，请手动到网站下载。", "vastor/vastor_zip.txt"},
        {"no version text", {"--check"}, "检测更新失败！", "vastor/upversion.txt"},
        {"no version text to check the program", {"--program", "--yes"}, "下载校验失败。", "vastor/upversion.txt"},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh folder and server, so no file from an earlier row can be seen.
        CliUpdate c;
        // The rows named "no version text" leave upversion.txt unserved, so the reason names that
        // path.
        if (!QString(row.name).startsWith("no version text"))
            c.server.serve("/vastor/upversion.txt", bytesMd5Hex("new program").toLatin1());
        // The served program does not match the digest of "new program" in the version text, which
        // is what makes the MD5 row fail.
        c.server.serve("/vastor/vastor.txt", "tampered program");
        // The package's one entry has a path climbing out with ..\..\, which the hostile-package
        // row expects to be refused with "evil" in the reason.
        c.server.serve("/vastor/vastor_allfile.txt", zlibBytes(packageBytes({{"..\\..\\evil", "x"}})));
        QStringList args = row.args;
        // The --zip value is replaced with a folder inside this test's folder; vastor_zip.txt is
        // never served.
        if (args.contains("--zip"))
            args.last() = c.dir + "/zips";
        const CliRun r = c.update(args);
        EXPECT_EQ(r.code, 1) << row.name;
        EXPECT_TRUE(utf8(r.out).contains(QString::fromUtf8(row.message))) << row.name << ": " << r.out.constData();
        EXPECT_TRUE(r.err.startsWith("update: ")) << row.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(row.reason)) << row.name << ": " << r.err.toStdString();
        // No failing row may leave the replacement script or the downloaded program behind.
        EXPECT_FALSE(QFile::exists(c.dir + "/UpdateVastor.sh")) << row.name;
        EXPECT_FALSE(QFile::exists(c.dir + "/vastor.tmp")) << row.name;
    }
}

// Without --yes the all-files question is answered with Cancel: the run ends at once.
TEST(UpdateVerb, AllFilesWithoutYesEndsAtTheQuestion)
{
    CliUpdate c;
    // Nothing is served here, yet the run ends with code 0 at the question, and the prompt echo
    // ends with "-> Cancel".
    const CliRun r = c.update({"--all-files"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.trimmed().endsWith("-> Cancel")) << r.out.constData();
    EXPECT_FALSE(QFile::exists(c.dir + "/UpdateVastor.sh"));
}

TEST(UpdateVerb, WithoutAServerOrAModeItRefuses)
{
    CliUpdate c;
    // With serverurl emptied, the check fails with code 1 and names the key. No mode, or two modes
    // at once, gives usage code 2.
    IniFile::writeKey(c.ini, "update", "serverurl", "");
    const CliRun noServer = c.update({"--check"});
    EXPECT_EQ(noServer.code, 1);
    EXPECT_TRUE(noServer.err.contains("serverurl"));
    EXPECT_EQ(c.update({}).code, 2);
    EXPECT_EQ(c.update({"--check", "--program"}).code, 2);
}

TEST(AssociateVerb, RegistersTheRecommendedFourForTheUser)
{
    QTemporaryDir home;
    // Both XDG variables point into a temporary home, so associate writes its mime packages and
    // mimeapps.list there.
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    const CliRun r = runCli({"associate"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // One output line is printed for each of the four default extensions checked below.
    EXPECT_EQ(r.lines().size(), 4);
    const QString mimeapps = QString::fromUtf8(readFile(home.filePath("config/mimeapps.list")));
    for (const char* ext : {"grp", "idx", "pic", "imz"}) {
        EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("data/mime/packages/vastor-%1.xml").arg(ext)))) << ext;
        EXPECT_TRUE(mimeapps.contains(QStringLiteral("application/x-vastor-%1=vastor.desktop;").arg(ext))) << ext;
    }
    EXPECT_FALSE(mimeapps.contains("image/png"));
    // A leading dot and upper case are accepted. The txt extension is registered under its own
    // vastor playscript type, never as text/plain.
    EXPECT_EQ(runCli({"associate", "png", ".TXT"}).code, 0);
    const QByteArray withTxt = readFile(home.filePath("config/mimeapps.list"));
    EXPECT_TRUE(withTxt.contains("application/x-vastor-playscript=vastor.desktop;"));
    EXPECT_FALSE(withTxt.contains("text/plain"));
    // An extension outside the accepted set is a usage error, code 2.
    EXPECT_EQ(runCli({"associate", "exe"}).code, 2);
    // The variables are cleared so that later tests see the real environment again.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
}

// An installed program is the package manager's: the program and the
// all-files updates change nothing and say why; the check still answers.
TEST(UpdateVerb, AnInstalledProgramIsLeftToThePackageManager)
{
    CliUpdate c;
    InstalledLayout layout;
    ASSERT_TRUE(putFile(layout.bin + "vastor", "old program"));
    c.server.serve("/vastor/upversion.txt", bytesMd5Hex("new program").toLatin1());
    c.server.serve("/vastor/vastor.txt", "new program");
    c.server.serve("/vastor/vastor_allfile.txt", zlibBytes(packageBytes({{"vastor", "new program"}})));
    // A snapshot of the whole installed tree lets each run prove that nothing in it changed.
    const FolderSnapshot installed = folderSnapshot(layout.tmp.path());
    const QString packaged = QStringLiteral("本程序由系统的软件包管理器安装，请用软件包管理器更新。");
    // The server is started here by hand, because these runs call runCliWithIni directly with the
    // installed bin folder rather than going through c.update.
    c.serving = std::make_unique<ServerThread>(c.server);
    for (const char* mode : {"--program", "--all-files"}) {
        const CliRun r = runCliWithIni(c.ini, {"update", mode, "--yes", "--program-dir", layout.bin}, 60000);
        EXPECT_EQ(r.code, 1) << mode;
        EXPECT_EQ(utf8(r.out).trimmed(), packaged) << mode;
        EXPECT_TRUE(r.err.startsWith("update: ") && r.err.contains("package manager")) << mode << ": " << r.err.toStdString();
        EXPECT_TRUE(folderSnapshot(layout.tmp.path()) == installed) << mode;
    }
    const CliRun check = runCliWithIni(c.ini, {"update", "--check", "--program-dir", layout.bin}, 60000);
    EXPECT_EQ(check.code, 0) << check.err.toStdString();
    // The check still exits 0 and reports the new version, followed by the package-manager
    // message.
    EXPECT_EQ(utf8(check.out).trimmed(), QStringLiteral("主程序有新版本！") + packaged);
    EXPECT_TRUE(folderSnapshot(layout.tmp.path()) == installed);
}

// associate --remove takes back what associate wrote, for a portable copy
// and for an installed program, and a second removal finds nothing to do.
TEST(AssociateVerb, RemoveTakesBackWhatAssociateWrote)
{
    // Entries of other programs, which the removal must leave exactly as they were.
    const QByteArray others = "[Default Applications]\nimage/png=gimp.desktop;\n\n[Added Associations]\nimage/gif=eog.desktop;\n";
    for (const bool installed : {false, true}) {
        ScratchXdgHome home;
        InstalledLayout layout;
        ASSERT_TRUE(QDir().mkpath(home.config) && putFile(home.config + "/mimeapps.list", others));
        // The installed case passes the layout's bin folder. The portable case passes no folder
        // and writes its own desktop entry under the data home.
        const QStringList where = installed ? QStringList{"--program-dir", layout.bin} : QStringList();
        const QString entry = installed ? layout.entry : home.data + "/applications/vastor.desktop";

        const CliRun added = runCli(QStringList{"associate", "--all"} + where);
        EXPECT_EQ(added.code, 0) << installed << ": " << added.err.toStdString();
        EXPECT_TRUE(added.lines().contains(".png -> image/png -> " + entry)) << installed;
        // ".txt skipped" appears on standard error only for the installed program.
        EXPECT_EQ(added.err.contains(".txt skipped"), installed) << added.err.toStdString();
        // The association names the desktop entry by its file name, not by its full path.
        EXPECT_TRUE(fileBytes(home.config + "/mimeapps.list").contains("application/x-vastor-grp=" + QFileInfo(entry).fileName().toUtf8()));
        EXPECT_EQ(QFile::exists(home.data + "/applications/vastor.desktop"), !installed);

        const CliRun removed = runCli(QStringList{"associate", "--remove", "--all"} + where);
        EXPECT_EQ(removed.code, 0) << installed << ": " << removed.err.toStdString();
        // After removal, mimeapps.list holds only the other programs' entries again.
        EXPECT_EQ(fileBytes(home.config + "/mimeapps.list"), others) << installed;
        EXPECT_FALSE(QFile::exists(home.data + "/applications/vastor.desktop")) << installed;
        EXPECT_TRUE(QDir(home.data + "/mime/packages").isEmpty()) << installed;
        // The installed layout's own desktop entry is never removed.
        EXPECT_TRUE(QFile::exists(layout.entry));

        // A second removal, without --all, finds nothing, says so, and still exits 0.
        const CliRun again = runCli(QStringList{"associate", "--remove"} + where);
        EXPECT_EQ(again.code, 0) << installed;
        EXPECT_TRUE(again.out.startsWith("nothing to remove")) << again.out.constData();
        EXPECT_EQ(fileBytes(home.config + "/mimeapps.list"), others) << installed;
    }
    EXPECT_EQ(runCli({"associate", "--remove", "exe"}).code, 2);
}
