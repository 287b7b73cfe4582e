// HeadPortraitEditor "zu头像编辑" and its export PortraitPngExportDialog, driven as a user would.

#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/portraitpngexportdialog.h"
#include "gui/pictures/headportraiteditor.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/undotest.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QtTest>
#include <memory>

namespace {

// Like the viewer's session, but with HandOverPrompts, and the export dialog is made before the
// form and the keptFormNamed lookup that finds it.
struct Session {
    GameCopy game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PortraitPngExportDialog> exporter;
    std::unique_ptr<HeadPortraitEditor> form;

    Session()
    {
        ctx = game.load(prompts);
        exporter = std::make_unique<PortraitPngExportDialog>(services);
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("PortraitPngExportDialog") ? exporter.get() : nullptr;
        };
        form = std::make_unique<HeadPortraitEditor>(services);
        form->resize(700, 640);
        form->show();
        QTest::qWait(20);
    }
    // named() ends the run when no button has this object name.
    void click(const char* name) const { named<QPushButton>(form.get(), name)->click(); }
    // Label3 reads "当前编号：n/count", where n counts from 1 and both are 0 with nothing loaded.
    QString number() const { return named<QLabel>(form.get(), "Label3")->text(); }
    /// "选择idx" / "选择grp" with these paths, then "打开文件".
    void open(const QString& idx, const QString& grp)
    {
        prompts.queueText(idx);
        click("Button1");
        prompts.queueText(grp);
        click("Button2");
        click("Button3");
    }
    void openDemo() { open(game.file(QStringLiteral("data/hdgrp.idx")), game.file(QStringLiteral("data/hdgrp.grp"))); }
    // Both files joined, so one comparison tells whether either changed on disk.
    QByteArray onDisk() const
    {
        return fileBytes(game.file(QStringLiteral("data/hdgrp.idx"))) + fileBytes(game.file(QStringLiteral("data/hdgrp.grp")));
    }
    /// Portraits 3 and 1 replaced by a green PNG: two steps.
    void replaceTwo()
    {
        QImage image(12, 9, QImage::Format_ARGB32);
        image.fill(qRgba(10, 200, 30, 255));
        const QString png = game.file(QStringLiteral("new.png"));
        image.save(png);
        click("Button6");
        click("Button6");
        prompts.queueText(png);
        click("Button7");
        click("Button5");
        click("Button5");
        prompts.queueText(png);
        click("Button7");
    }
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
};

} // namespace

class TstHeadPortrait : public QObject {
    Q_OBJECT
private slots:
    void startsFromTheConfiguredPortraitGroup();
    void opensAndDrawsTheDemoPortraits();
    void pagingStopsAtBothEnds();
    void replacingAndSaving();
    void undoRedoSaveWhatDirectReplacesSave();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void unreadablePairLoadsNothing_data();
    void unreadablePairLoadsNothing();
    void exportNamesFilesFromOne();
    void controlsFitInTheMainWindow_data();
    void controlsFitInTheMainWindow();
    void screenshots();
};

// The game lists data\hdgrp.idx/.grp among its pictures: the path boxes
// start with them instead of empty.
void TstHeadPortrait::startsFromTheConfiguredPortraitGroup()
{
    Session s;
    const QString idx = named<QLineEdit>(s.form.get(), "Edit1")->text();
    const QString grp = named<QLineEdit>(s.form.get(), "Edit2")->text();
    // canonicalFilePath resolves separators and relative parts, so the configured path compares
    // equal to the copy's file; it is empty for a file that does not exist.
    QCOMPARE(QFileInfo(idx).canonicalFilePath(), QFileInfo(s.game.file(QStringLiteral("data/hdgrp.idx"))).canonicalFilePath());
    QCOMPARE(QFileInfo(grp).canonicalFilePath(), QFileInfo(s.game.file(QStringLiteral("data/hdgrp.grp"))).canonicalFilePath());
    QVERIFY(!idx.isEmpty() && !grp.isEmpty());
}

void TstHeadPortrait::opensAndDrawsTheDemoPortraits()
{
    Session s;
    QCOMPARE(s.number(), QStringLiteral("当前编号：0/0"));
    s.openDemo();
    QVERIFY(s.prompts.shown.isEmpty());
    const int count = s.form->portraitCount();
    QVERIFY(count > 2);
    QCOMPARE(s.number(), QStringLiteral("当前编号：1/%1").arg(count));
    // Portrait 1 is RLE8: drawn from the top-left corner, without its anchor, on white.
    const QByteArray first = s.form->group()[0].data;
    QVERIFY(!isPngPicture(first));
    const QImage alone = renderRLE8(first, s.ctx.pictures.paletteTable);
    // One pixel right of the RLE8 picture, on the top row, shows the white background.
    QCOMPARE(s.form->shownPortrait().pixel(alone.width() + 1, 0), qRgb(255, 255, 255));
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (qAlpha(alone.pixel(x, y)) == 255)
                QCOMPARE(s.form->shownPortrait().pixel(x, y), alone.pixel(x, y));
    // Portrait 3 is a PNG, drawn at its own size at the top-left.
    s.click("Button6");
    s.click("Button6");
    const QImage png = QImage::fromData(s.form->group()[2].data);
    QVERIFY(!png.isNull());
    // The OR sets full alpha, since the shown portrait is opaque while the PNG's pixel may not be.
    QCOMPARE(s.form->shownPortrait().pixel(png.width() / 2, png.height() / 2),
             png.pixel(png.width() / 2, png.height() / 2) | 0xFF000000u);
}

void TstHeadPortrait::pagingStopsAtBothEnds()
{
    Session s;
    PictureGroup group;
    for (int i = 0; i < 25; ++i)
        group.push_back(makePicture(QByteArray(8, char(i))));
    const QString idx = s.game.file(QStringLiteral("atm.idx")), grp = s.game.file(QStringLiteral("atm.grp"));
    QVERIFY(writePictureGroup(idx, grp, group));
    s.open(idx, grp);
    // With 25 portraits, Button5 and Button6 step by one, Button9 and Button8 by ten, clamped to 1
    // and 25: e.g. 22 + 10 stops at 25, and 4 - 10 stops at 1.
    const struct {
        const char* button;
        int expected;
    } steps[] = {
        {"Button5", 1}, {"Button9", 1}, {"Button8", 11}, {"Button6", 12}, {"Button8", 22},
        {"Button8", 25}, {"Button6", 25}, {"Button9", 15}, {"Button5", 14}, {"Button9", 4}, {"Button9", 1},
    };
    for (const auto& step : steps) {
        s.click(step.button);
        QCOMPARE(s.form->currentPortrait(), step.expected);
        QCOMPARE(s.number(), QStringLiteral("当前编号：%1/25").arg(step.expected));
    }
}

void TstHeadPortrait::replacingAndSaving()
{
    Session s;
    s.openDemo();
    QImage image(12, 9, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    const QString png = s.game.file(QStringLiteral("new.png"));
    QVERIFY(image.save(png));
    s.click("Button6");
    s.click("Button6");
    s.prompts.queueText(png);
    s.click("Button7");
    QCOMPARE(s.form->shownPortrait().pixel(5, 5), qRgb(10, 200, 30));
    s.click("Button4");
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("保存成功！")});
    PictureGroup saved;
    QVERIFY(readPictureGroup(s.game.file(QStringLiteral("data/hdgrp.idx")), s.game.file(QStringLiteral("data/hdgrp.grp")), saved));
    QCOMPARE(int(saved.size()), s.form->portraitCount());
    QCOMPARE(saved[2].data, fileBytes(png));
    QCOMPARE(saved[1].data, s.form->group()[1].data);
    // A save that cannot be written says so.
    named<QLineEdit>(s.form.get(), "Edit2")->setText(s.game.file(QStringLiteral("no/such/hdgrp.grp")));
    // QTest fails the test if this warning is not printed, so the failed write must also log it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^saving .*hdgrp\\.grp : .+")));
    s.click("Button4");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存出错！"));
}

void TstHeadPortrait::undoRedoSaveWhatDirectReplacesSave()
{
    Session s;
    s.openDemo();
    const QByteArray loaded = s.onDisk();
    s.replaceTwo();
    // The caption carries a "*" while unsaved changes exist; a save removes it.
    QCOMPARE(s.caption(), QStringLiteral("zu头像编辑*"));
    s.click("Button4");
    const QByteArray direct = s.onDisk();
    QVERIFY(direct != loaded);
    QCOMPARE(s.caption(), QStringLiteral("zu头像编辑"));
    QCOMPARE(undoAll(s.form.get()), 2);
    // The last undo puts back the first replacement, portrait 3, and shows it.
    QCOMPARE(s.form->currentPortrait(), 3);  // undo shows the portrait it puts back
    s.click("Button4");
    // Saving after undoing everything writes the loaded bytes again; saving after redoing writes
    // what the direct save wrote.
    QCOMPARE(s.onDisk(), loaded);
    QCOMPARE(redoAll(s.form.get()), 2);
    s.click("Button4");
    QCOMPARE(s.onDisk(), direct);
    // Opening again with a change asks; 取消 keeps the portraits shown.
    s.click("Button6");
    s.prompts.queueText(s.game.file(QStringLiteral("new.png")));
    s.click("Button7");
    s.prompts.queueText(QStringLiteral("取消"));
    s.click("Button3");
    QCOMPARE(s.prompts.shown.last(), EditorUndo::questionText());
    // Answering 取消 keeps all three steps: the two redone ones and the new replacement.
    QCOMPARE(stepCount(s.form.get()), 3);
    s.prompts.queueText(QStringLiteral("不保存"));
    s.click("Button3");
    // 不保存 drops the changes and reopens, leaving no steps and the files as last saved.
    QCOMPARE(stepCount(s.form.get()), 0);
    QCOMPARE(s.onDisk(), direct);
}

void TstHeadPortrait::closingAsksAboutChanges_data()
{
    // The rows come from closeQuestionRows: whether there is a change, the answer given, and
    // whether the window closes and the files are written.
    closeQuestionRows();
}

// The question's save writes to the pair that was opened, even when the
// boxes were edited since.
void TstHeadPortrait::closingAsksAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    Session s;
    s.openDemo();
    const QByteArray loaded = s.onDisk();
    if (changed)
        s.replaceTwo();
    // The box is pointed elsewhere before closing; the final check proves that path is never
    // created.
    named<QLineEdit>(s.form.get(), "Edit2")->setText(s.game.file(QStringLiteral("elsewhere.grp")));
    s.prompts.queueText(answer);
    QCOMPARE(s.form->close(), closes);
    QCOMPARE(s.prompts.shown.count(EditorUndo::questionText()), changed ? 1 : 0);
    QCOMPARE(s.onDisk() != loaded, written);
    QVERIFY(!QFile::exists(s.game.file(QStringLiteral("elsewhere.grp"))));
}

void TstHeadPortrait::unreadablePairLoadsNothing_data()
{
    QTest::addColumn<QString>("idx");
    QTest::addColumn<QByteArray>("idxBytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing index") << QString() << QByteArray() << QStringLiteral("idx或grp文件不存在！");
    QTest::newRow("index far beyond the data") << QStringLiteral("big.idx") << QByteArray("\x04\0\0\0\xf0\xff\xff\x7f", 8)
                                               << QStringLiteral("grp文件错误！");
}

// After a failed opening the count, the label and the group agree on nothing
// loaded, and neither saving nor the export writes anything.
void TstHeadPortrait::unreadablePairLoadsNothing()
{
    QFETCH(QString, idx);
    QFETCH(QByteArray, idxBytes);
    QFETCH(QString, message);
    Session s;
    // The demo is opened first, so the failed opening must also drop the group loaded before it.
    s.openDemo();
    // An empty idx column means a file that is never written, so opening finds it missing.
    const QString idxPath = s.game.file(idx.isEmpty() ? QStringLiteral("none.idx") : idx);
    if (!idx.isEmpty())
        QVERIFY(putFile(idxPath, idxBytes));
    const QString grp = s.game.file(QStringLiteral("data/hdgrp.grp"));
    const QByteArray grpBytes = fileBytes(grp);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^opening .+")));
    s.open(idxPath, grp);
    QCOMPARE(s.prompts.shown, QStringList{message});
    QCOMPARE(s.form->portraitCount(), 0);
    QCOMPARE(s.form->currentPortrait(), 0);
    QCOMPARE(s.number(), QStringLiteral("当前编号：0/0"));
    s.click("Button6");
    s.click("Button8");
    QCOMPARE(s.number(), QStringLiteral("当前编号：0/0"));
    bool exported = false;
    s.form->execExport = [&](PngExportDialog&) { exported = true; };
    s.click("Button10");
    QVERIFY(!exported);
    s.click("Button4");
    // Saving is refused with the load state's refusal text, and the demo .grp keeps its bytes.
    QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    QCOMPARE(fileBytes(grp), grpBytes);
}

void TstHeadPortrait::exportNamesFilesFromOne()
{
    Session s;
    PictureGroup group;
    PictureGroup demo;
    QVERIFY(readPictureGroup(s.game.file(QStringLiteral("data/hdgrp.idx")), s.game.file(QStringLiteral("data/hdgrp.grp")), demo));
    // The middle portrait is empty; the export writes none for it, and file names keep each
    // portrait's position counted from 1.
    group = {demo[0], makePicture(QByteArray()), demo[2]};
    const QString idx = s.game.file(QStringLiteral("atmb.idx")), grp = s.game.file(QStringLiteral("atmb.grp"));
    QVERIFY(writePictureGroup(idx, grp, group));
    s.open(idx, grp);
    const QString out = s.game.file(QStringLiteral("heads"));
    QVERIFY(QDir().mkpath(out));
    s.form->execExport = [&](PngExportDialog& dialog) {
        QCOMPARE(&dialog, static_cast<PngExportDialog*>(s.exporter.get()));
        named<QLineEdit>(&dialog, "Edit1")->setText(out);
        named<QPushButton>(&dialog, "Button3")->click();
    };
    s.click("Button10");
    // The export keeps running after the click; the test waits up to 30 seconds for it to finish.
    QVERIFY(QTest::qWaitFor([&] { return !s.exporter->isExporting(); }, 30000));
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("导出完成！")});
    QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("zu头像1.png"), QStringLiteral("zu头像3.png")}));
    // A PNG portrait is written as its own bytes, an RLE8 one as its picture drawn with the
    // palette.
    QCOMPARE(fileBytes(out + QStringLiteral("/zu头像3.png")), demo[2].data);
    const QImage first(out + QStringLiteral("/zu头像1.png"));
    QCOMPARE(first.convertToFormat(QImage::Format_ARGB32), renderRLE8(demo[0].data, s.ctx.pictures.paletteTable));
}

void TstHeadPortrait::controlsFitInTheMainWindow_data()
{
    mainWindowSizeRows();
}

void TstHeadPortrait::controlsFitInTheMainWindow()
{
    QFETCH(QSize, size);
    Session s;
    s.openDemo();
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
    // The export dialog is checked at its own size, since no size is given.
    QCOMPARE(whatDoesNotFit(s.exporter.get()), QString());
}

void TstHeadPortrait::screenshots()
{
    SCREENSHOT_FOLDER_OR_SKIP(dir);
    Session s;
    s.openDemo();
    // Three screenshots, moving to the next portrait after each one.
    for (int n = 1; n <= 3; ++n) {
        QVERIFY(saveScreenshot(s.form.get(), dir, QStringLiteral("headportrait_%1").arg(n)));
        s.click("Button6");
    }
    s.exporter->show();
    QTest::qWait(20);
    QVERIFY(saveScreenshot(s.exporter.get(), dir, QStringLiteral("headexport")));
}

QTEST_MAIN(TstHeadPortrait)
#include "tst_headportrait.moc"
