// GroupPngExportDialog "导出PNG" driven as a user would, from the picture viewer's
// "全部导出到PNG" and on its own.

#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pngexport.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/grouppngexportdialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

const QString kRefusal = QStringLiteral("正在导出PNG图片中！请耐心等待，稍后再进行操作！");

struct Session {
    GameCopy game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<GroupPngExportDialog> exporter;
    std::unique_ptr<PictureGroupViewer> viewer;

    Session()
    {
        ctx = game.load(prompts);
        exporter = std::make_unique<GroupPngExportDialog>(services);
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("GroupPngExportDialog") ? exporter.get() : nullptr;
        };
        viewer = std::make_unique<PictureGroupViewer>(services);
        viewer->popupMenu = [](QPoint) {};
        viewer->resize(1100, 760);
    }
    void click(const char* name) const { named<QPushButton>(exporter.get(), name)->click(); }
    QString label() const { return named<QLabel>(exporter.get(), "progressLabel")->text(); }
    int progress() const { return named<QProgressBar>(exporter.get(), "exportProgress")->value(); }
    void setFolder(const QString& folder) const { named<QLineEdit>(exporter.get(), "exportFolderEdit")->setText(folder); }
    bool waitForEnd() const
    {
        return QTest::qWaitFor([this] { return !exporter->isExporting(); }, 60000);
    }
    QString folder(const char* name) const { return game.file(QString::fromLatin1(name)); }
    /// Records in the offset index written into `folder`.
    qsizetype records(const QString& folder) const { return fileBytes(folder + QStringLiteral("/index.ka")).size() / 4; }
    /// Many pictures that take a while to compress.
    static PictureGroup bigGroup(int count)
    {
        QByteArray picture = QByteArray::fromHex("c800c80000000000");
        for (int row = 0; row < 200; ++row) {
            picture.append(char(2 + 200 / 2)).append(char(0)).append(char(100));
            for (int i = 0; i < 100; ++i)
                picture.append(char((row * 7 + i * 13) & 0xFF));
        }
        return PictureGroup(size_t(count), makePicture(picture));
    }
};

} // namespace

class TstPngExport : public QObject {
    Q_OBJECT
private slots:
    void viewerExportsACopyOfItsGroup();
    void progressShowsDoneOfTotal();
    void secondStartIsRefusedAndStopReports();
    void closeReportsWhatWasWritten();
    void unwritableFolderIsReported();
    void folderDefaultsToTheGameFolderThenTheLastExport();
};

// The viewer's group may change while the export runs on its copy; hiding
// the window leaves the export running to its end.
void TstPngExport::viewerExportsACopyOfItsGroup()
{
    Session s;
    s.viewer->chooseConfiguredGroup(0);
    const PictureGroup shown = s.viewer->group();
    const QString out = s.folder("exports/scene");
    bool ran = false;
    s.viewer->execExport = [&](PngExportDialog& dialog) {
        QCOMPARE(&dialog, s.exporter.get());
        dialog.show();
        s.prompts.queueText(out);
        s.click("chooseFolderButton");
        QCOMPARE(named<QLineEdit>(s.exporter.get(), "exportFolderEdit")->text(), out + QLatin1Char('/'));
        s.click("startButton");
        s.click("hideButton");
        QVERIFY(!dialog.isVisible());
        QVERIFY(s.exporter->isExporting());
        ran = true;
    };
    s.viewer->hoverGrid(QPoint(5, 30));
    s.viewer->releaseGrid(QPoint(5, 30), Qt::RightButton);
    named<QAction>(s.viewer.get(), "exportAllAction")->trigger();
    QVERIFY(ran);
    s.viewer->insertBlankPicture();  // the viewer changes its group meanwhile
    // Each deletion renumbers pictures the scene maps name, so each asks first.
    s.prompts.queueText(QStringLiteral("删除"));
    s.prompts.queueText(QStringLiteral("删除"));
    s.viewer->removePicture();
    s.viewer->removePicture();
    QCOMPARE(s.viewer->group().size(), shown.size() - 1);
    QVERIFY(s.waitForEnd());
    // The export may end while a deletion still looks for references (the
    // window's events run meanwhile): two questions and one report, in either order.
    QCOMPARE(s.prompts.shown.size(), 3);
    QCOMPARE(s.prompts.shown.count(QStringLiteral("导出完成！")), 1);
    QCOMPARE(s.records(out), qsizetype(shown.size()));
    for (size_t i = 0; i < shown.size(); ++i) {
        QByteArray png;
        const QString file = QStringLiteral("%1/%2.png").arg(out).arg(i);
        if (pictureToPng(shown[i].data, s.viewer->palette(), png))
            QCOMPARE(fileBytes(file), png);
        else
            QVERIFY(!QFileInfo::exists(file));
    }
    QCOMPARE(s.label(), QStringLiteral("进度"));
    QCOMPARE(s.progress(), 0);
}

void TstPngExport::progressShowsDoneOfTotal()
{
    Session s;
    s.exporter->setGroup(Session::bigGroup(300), s.ctx.pictures.paletteTable);
    s.setFolder(s.folder("progress"));
    s.click("startButton");
    const QRegularExpression running(QStringLiteral("^进度(\\d+)/300$"));
    QTRY_VERIFY_WITH_TIMEOUT(running.match(s.label()).hasMatch() && s.progress() > 0, 30000);
    QCOMPARE(named<QProgressBar>(s.exporter.get(), "exportProgress")->maximum(), 300);
    QCOMPARE(running.match(s.label()).captured(1).toInt(), s.progress());
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.label(), QStringLiteral("进度"));
}

void TstPngExport::secondStartIsRefusedAndStopReports()
{
    Session s;
    s.exporter->setGroup(Session::bigGroup(400), s.ctx.pictures.paletteTable);
    const QString out = s.folder("stopped");
    s.setFolder(out);
    s.click("startButton");
    s.click("startButton");
    QCOMPARE(s.prompts.shown, QStringList{kRefusal});
    s.click("stopButton");
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown, (QStringList{kRefusal, QStringLiteral("终止导出！")}));
    const qsizetype written = s.records(out);
    QVERIFY2(written >= 1 && written < 400, qPrintable(QString::number(written)));
    QCOMPARE(QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files).size(), written);
    QCOMPARE(s.label(), QStringLiteral("进度"));
    QCOMPARE(s.progress(), 0);
    // Once ended, a new export may start.
    s.exporter->setGroup(Session::bigGroup(2), s.ctx.pictures.paletteTable);
    s.click("startButton");
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出完成！"));
    QCOMPARE(s.records(out), 2);
}

// Closing during an export stops it after the picture being written and
// says how many were written; the index lists exactly the PNGs on disk.
void TstPngExport::closeReportsWhatWasWritten()
{
    Session s;
    s.exporter->setGroup(Session::bigGroup(400), s.ctx.pictures.paletteTable);
    const QString out = s.folder("closed");
    s.setFolder(out);
    s.exporter->show();
    s.click("startButton");
    QTRY_VERIFY_WITH_TIMEOUT(s.progress() > 0, 30000);
    s.click("closeButton");
    QVERIFY(!s.exporter->isVisible());
    QVERIFY(!s.exporter->isExporting());
    const qsizetype pngs = QDir(out).entryList({QStringLiteral("*.png")}, QDir::Files).size();
    QVERIFY2(pngs >= 1 && pngs < 400, qPrintable(QString::number(pngs)));
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("已停止：导出了 %1/400").arg(pngs)});
    QCOMPARE(s.records(out), pngs);
    // Starting again runs a fresh export to its end.
    s.click("startButton");
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出完成！"));
    QCOMPARE(s.records(out), 400);
}

void TstPngExport::unwritableFolderIsReported()
{
    Session s;
    const QString file = s.folder("a_file");
    QVERIFY(putFile(file, "x"));
    s.exporter->setGroup(Session::bigGroup(3), s.ctx.pictures.paletteTable);
    s.setFolder(file + QStringLiteral("/inside"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^exporting to .*inside : .+")));
    s.click("startButton");
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("导出失败！")});
    QCOMPARE(fileBytes(file), QByteArray("x"));
}

// The program's folder is no place for a user's files: the first opening
// offers the game folder, and the next window (as after a restart) the
// folder of the last export, kept in Vastor.ini.
void TstPngExport::folderDefaultsToTheGameFolderThenTheLastExport()
{
    Session s;
    s.ctx.config.programDir = s.game.file(QStringLiteral("program/"));
    GroupPngExportDialog first(s.services);
    QCOMPARE(named<QLineEdit>(&first, "exportFolderEdit")->text(), s.game.dir());
    s.exporter->setGroup(Session::bigGroup(2), s.ctx.pictures.paletteTable);
    const QString out = s.folder("exports/heads");
    s.exporter->show();
    s.prompts.queueText(out);
    s.click("chooseFolderButton");
    s.click("startButton");
    QVERIFY(s.waitForEnd());
    QCOMPARE(s.records(out), 2);
    GroupPngExportDialog next(s.services);
    QCOMPARE(named<QLineEdit>(&next, "exportFolderEdit")->text(), out + QLatin1Char('/'));
    next.show();
    QCOMPARE(named<QLineEdit>(&next, "exportFolderEdit")->text(), out + QLatin1Char('/'));
}

QTEST_MAIN(TstPngExport)
#include "tst_pngexport.moc"
