// UpdateWindow "下载更新" driven as a user: its captions, the folder choice, the
// check, a slow download with its progress label, closing to stop, the
// one-download-at-a-time rule and the restart hand-over.
#include "core/update/versiontext.h"
#include "core/config/gamecontext.h"
#include "gui/update/updatewindow.h"
#include "support/installedlayout.h"
#include "support/testhttpserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Bytes of the fake current program. Serving their MD5 as the version text makes the check report
// that no update is needed.
const QByteArray kOldProgram = "old program";

// Declares a temporary folder with a fake program file, a local HTTP server, scripted prompts and
// an UpdateSetup pointed at both. Members are initialised in declaration order, so services must
// stay after ctx and prompts, which it is built from.
struct DialogFixture {
    QTemporaryDir tmp;
    TestHttpServer server;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts, {}, {}, {}};
    QStringList restarts;
    UpdateSetup setup;
    DialogFixture()
    {
        QFile program(tmp.filePath("vastor"));
        if (program.open(QIODevice::WriteOnly))
            program.write(kOldProgram);
        ctx.config.iniPath = tmp.filePath("Vastor.ini");
        // Ends in '/', and the folder field must show this text unchanged.
        ctx.config.run.updatapath = tmp.path() + '/';
        setup.server = server.base();
        setup.programPath = tmp.filePath("vastor");
        setup.iniPath = ctx.config.iniPath;
        setup.updatapath = ctx.config.run.updatapath;
    }
    // The restart callback only records the script path it is given, so the tests can assert on
    // restarts and nothing is actually restarted.
    std::unique_ptr<UpdateWindow> dialog()
    {
        auto d = std::make_unique<UpdateWindow>(services, setup, [this](const QString& s) { restarts << s; });
        d->show();
        return d;
    }
};

QPushButton* button(QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class TstUpdateDialog : public QObject {
    Q_OBJECT

private slots:
    void captionsAndFolder()
    {
        DialogFixture f;
        auto d = f.dialog();
        QCOMPARE(d->windowTitle(), QString("下载更新"));
        QCOMPARE(d->findChild<QLabel*>("zipFolderLabel")->text(), QString("下载完整压缩包的保存路径，只有下载压缩包需要设置"));
        QStringList texts;
        for (const char* name : {"chooseZipFolderButton", "checkUpdateButton", "updateProgramButton", "updateAllFilesButton", "downloadZipButton", "closeButton"})
            texts << button(*d, name)->text();
        QCOMPARE(texts, QStringList({"保存路径", "检查更新", "更新主程序", "更新全部文件", "下载完整压缩包", "关闭"}));
        auto* folder = d->findChild<QLineEdit*>("zipFolderEdit");
        QVERIFY(folder->isReadOnly());
        QCOMPARE(folder->text(), f.ctx.config.run.updatapath);
        QVERIFY(!d->findChild<QLabel*>("progressLabel")->isVisible());

        // The scripted folder answer has no trailing slash. The dialog adds one, giving "zips/",
        // and writes it both to the field and to the shared config.
        f.prompts.queueText(f.tmp.filePath("zips"));
        button(*d, "chooseZipFolderButton")->click();
        QCOMPARE(f.prompts.captions, QStringList{"选择更新保存地址"});
        QCOMPARE(folder->text(), f.tmp.filePath("zips/"));
        QCOMPARE(f.ctx.config.run.updatapath, f.tmp.filePath("zips/"));
    }

    void checkSaysUpToDate()
    {
        DialogFixture f;
        // The served version text equals the MD5 of the program file's present bytes, which the
        // dialog answers with the up-to-date message.
        f.server.serve("/vastor/upversion.txt", bytesMd5Hex(kOldProgram).toLatin1());
        auto d = f.dialog();
        button(*d, "checkUpdateButton")->click();
        QTRY_COMPARE(f.prompts.shown, QStringList{"已经是最新版本，不需要更新！"});
    }

    void slowDownloadShowsProgressAndClosingStopsIt()
    {
        DialogFixture f;
        // Serves 600 << 10 = 614400 bytes in 8192-byte pieces. The label ends in " / 600kB" and
        // the bar maximum is 600, so progress is counted in kB.
        f.server.serveSlowly("/vastor/vastor.txt", QByteArray(600 << 10, 'p'), 8192, 40);
        auto d = f.dialog();
        auto* label = d->findChild<QLabel*>("progressLabel");
        auto* bar = d->findChild<QProgressBar*>("progressBar");
        button(*d, "updateProgramButton")->click();
        QTRY_VERIFY(label->isVisible() && label->text().endsWith(" / 600kB"));
        QTRY_VERIFY(bar->value() > 0);
        QCOMPARE(bar->maximum(), 600);
        QVERIFY(d->downloading());

        // While one download runs, a second request is refused with a message and no second
        // transfer starts.
        button(*d, "updateAllFilesButton")->click();  // a second download while one runs
        QCOMPARE(f.prompts.shown, QStringList{"程序正在下载中！请耐心等待，稍后再进行操作！"});

        // Closing the window stops the transfer. The bar drops to 0, the label is hidden, no
        // further message appears, and no partial vastor.tmp is left behind.
        button(*d, "closeButton")->click();
        QVERIFY(!d->isVisible());
        QTRY_VERIFY(!d->downloading());
        QCOMPARE(bar->value(), 0);
        QVERIFY(!label->isVisible());
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY(!QFile::exists(f.tmp.filePath("vastor.tmp")));
    }

    void restartHandsTheScriptOver()
    {
        DialogFixture f;
        // The served hash differs from kOldProgram, so the check finds an update and goes on to
        // download "new program".
        f.server.serve("/vastor/upversion.txt", bytesMd5Hex("new program").toLatin1());
        f.server.serve("/vastor/vastor.txt", "new program");
        // Two queued Ok answers: the first accepts the update offer, the second accepts the
        // restart after the download.
        f.prompts.queueAnswer(Prompts::Answer::Ok);  // "检测到更新": update the program
        f.prompts.queueAnswer(Prompts::Answer::Ok);  // "下载完成": restart now
        auto d = f.dialog();
        button(*d, "checkUpdateButton")->click();
        // The restart is handed the UpdateVastor.sh script in the program's folder, not the
        // program itself.
        QTRY_COMPARE(f.restarts, QStringList{f.tmp.filePath("UpdateVastor.sh")});
        QCOMPARE(f.prompts.captions, QStringList({"检测到更新", "下载完成"}));
        QTRY_VERIFY(!d->downloading());
    }

    // The package manager owns an installed program: both updates answer
    // with that and change nothing, the check still tells of a new version.
    void anInstalledProgramLeavesUpdatesToThePackageManager()
    {
        DialogFixture f;
        InstalledLayout layout;
        // Pointing programDir at the installed layout's bin folder is what makes the window treat
        // the program as packaged.
        f.ctx.config.programDir = layout.bin;
        f.server.serve("/vastor/upversion.txt", bytesMd5Hex("new program").toLatin1());
        f.server.serve("/vastor/vastor.txt", "new program");
        // A snapshot taken before any click, so the final comparison proves that no file in the
        // folder was created or changed.
        const FolderSnapshot before = folderSnapshot(f.tmp.path());
        auto d = f.dialog();
        const QString packaged = "本程序由系统的软件包管理器安装，请用软件包管理器更新。";
        for (const char* name : {"updateProgramButton", "updateAllFilesButton"}) {
            QCOMPARE(button(*d, name)->toolTip(), packaged);
            button(*d, name)->click();
            QVERIFY(!d->downloading());
        }
        QCOMPARE(f.prompts.shown, QStringList({packaged, packaged}));
        button(*d, "checkUpdateButton")->click();
        // The check still contacts the server, giving a third message that tells of the new
        // version followed by the package-manager text.
        QTRY_COMPARE(f.prompts.shown.size(), 3);
        QCOMPARE(f.prompts.shown.last(), "主程序有新版本！" + packaged);
        QVERIFY(folderSnapshot(f.tmp.path()) == before);
        QVERIFY(f.restarts.isEmpty());
    }
};

QTEST_MAIN(TstUpdateDialog)
#include "tst_updatewindow.moc"
