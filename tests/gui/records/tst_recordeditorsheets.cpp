// RecordEditor's spreadsheet buttons driven as a user would: exports and imports
// through files and through LibreOffice, failures, stops, and the progress
// dialog's texts. Imports change the window's tree only, never the slot files.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"
#include "core/records/rslots.h"
#include "core/sheets/workbookfile.h"
#include "gui/common/editorundo.h"
#include "gui/common/sheetroutes.h"
#include "gui/common/columnvaluelist.h"
#include "gui/records/recordpicker.h"
#include "gui/records/recordeditor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>
#include <memory>

namespace {

struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<RecordPicker> picker = std::make_unique<RecordPicker>();
    std::unique_ptr<RecordEditor> form;
    // Exported workbooks go here; the directory and its files are removed with the Session.
    QTemporaryDir dir;
    QStringList started;  // program and arguments of every detached start

    Session()
    {
        ctx = game.load(prompts);
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("RecordPicker") ? picker.get() : nullptr;
        };
        // Records the program and its arguments instead of starting anything, and reports success;
        // each start replaces what the previous one recorded.
        services.startProgram = [this](const QString& program, const QStringList& arguments) {
            started = QStringList{program} + arguments;
            return true;
        };
        // Built after both hooks are set.
        form = std::make_unique<RecordEditor>(services);
        form->resize(1000, 640);
        form->show();
    }
    void click(const char* button) { form->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    // Full path of the slot's group file.
    QString slotFile(int slot) const { return ctx.config.gameFile(ctx.config.files.saveSlots[size_t(slot)].RGRP); }
    // Reads the name from the window's tree, which imports change, not from ctx.records.
    QString itemName(int category, int item) const { return rItemNameOf(form->records(), category, item, ctx.config.run.datacode); }
    QString exported(const QString& name)
    {
        const QString path = dir.filePath(name);
        // The path is queued as the file name the quick export asks for. The path returned is the
        // one typed, which may lack the suffix the export adds.
        prompts.queueText(path);
        click("quickExportExcelButton");
        return path;
    }
};

// Runs `act` while the next modal dialog is open, as soon as it shows.
void whenDialogShows(std::function<void(QDialog&)> act)
{
    // The zero-delay timer fires once the modal dialog's event loop is running. If the active
    // modal widget is not a QDialog, act is not called. act is captured by value because
    // whenDialogShows has returned by then.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
    });
}

bool changeCell(const QString& path, int sheet, int row, int column, const QString& text)
{
    Workbook book;
    // A workbook that cannot be read is left alone, and false is returned.
    if (!readWorkbookFile(path, book))
        return false;
    // Sheet n holds category n, and row r holds item r - 1, so row 4 is item 3.
    book.sheets[size_t(sheet)].setText(row, column, text);
    // Returns whether the changed workbook was written.
    return writeWorkbookFile(path, book);
}

} // namespace

class TestREditorSheets : public QObject {
    Q_OBJECT
private slots:
    void buttonsAreOn();
    void fileRouteOutAndBack_data();
    void fileRouteOutAndBack();
    void failedImportKeepsTheCategoriesBefore();
    void stoppedImportChangesNothing();
    void libreOfficeRoute();
    void withoutLibreOffice();
    void headlessLibreOfficeIsToldBeforeTheQuestion();
};

void TestREditorSheets::buttonsAreOn()
{
    Session s;
    // All four spreadsheet buttons are enabled from the start.
    for (const char* name : {"exportExcelButton", "importExcelButton", "quickExportExcelButton", "quickImportExcelButton"})
        QVERIFY(s.form->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled());
}

void TestREditorSheets::fileRouteOutAndBack_data()
{
    // typed is the name given at the file question; written is the file expected on disk.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without suffix becomes .xls") << "records" << "records.xls";
    QTest::newRow(".XLS in capitals") << "records.XLS" << "records.XLS";
    QTest::newRow(".xlsx") << "records.xlsx" << "records.xlsx";
}

void TestREditorSheets::fileRouteOutAndBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Session s;
    // The expected file, which differs from the typed name when a suffix is added.
    const QString path = s.dir.filePath(written);
    QString title, firstText, lastText;
    // Reads the progress dialog's title and first status text as it opens, and its status text
    // once it finishes.
    whenDialogShows([&](QDialog& d) {
        title = d.windowTitle();
        firstText = d.findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
        QObject::connect(&d, &QDialog::finished, [&] { lastText = d.findChild<QLabel*>(QStringLiteral("statusLabel"))->text(); });
    });
    s.exported(typed);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出Excel成功！"));
    QCOMPARE(title, QStringLiteral("导出Excel(快速)"));
    QCOMPARE(firstText, QStringLiteral("Vastor导出Excel操作"));
    QCOMPARE(lastText, QStringLiteral("Vastor导出Excel完成！"));
    QVERIFY(QFileInfo(path).isFile());

    // Slot 0's group file as it was before the import.
    const QByteArray slotBefore = fileBytes(s.slotFile(0));
    QVERIFY(changeCell(path, 2, 4, 1, QStringLiteral("新刀")));  // category 2, item 3, its name
    // Category 3 is on show before the import, which then puts category 0, item 0 on show.
    s.form->selectCategory(3);
    s.prompts.queueText(path);
    s.click("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel成功！"));
    QCOMPARE(s.itemName(2, 3), QStringLiteral("新刀"));
    QCOMPARE(s.form->category(), 0);
    QCOMPARE(s.form->item(), 0);
    QVERIFY(s.form->checkList()->count() > 0);
    QCOMPARE(fileBytes(s.slotFile(0)), slotBefore);  // nothing reaches the game files before a save
    // The import is one step: undone, the tree from before is back and nothing is unsaved.
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QVERIFY(s.form->isWindowModified());
    QCOMPARE(undo->stack()->count(), 1);
    // Undoes the import and reads the name that is back in place.
    const QString oldName = [&] {
        undo->undoAction()->trigger();
        return s.itemName(2, 3);
    }();
    QVERIFY(oldName != QStringLiteral("新刀"));
    QVERIFY(!s.form->isWindowModified());
    undo->redoAction()->trigger();
    QCOMPARE(s.itemName(2, 3), QStringLiteral("新刀"));
    QVERIFY(s.form->isWindowModified());

    // Slot 0 was read at start, so the save asks nothing and writes slot 0.
    s.click("saveSlotButton");
    QVERIFY(!s.form->isWindowModified());
    TRFile saved;
    QVERIFY(readRSlot(s.ctx.config, s.ctx.records.RLayout, 0, saved));
    QCOMPARE(rItemNameOf(saved, 2, 3, s.ctx.config.run.datacode), QStringLiteral("新刀"));
}

void TestREditorSheets::failedImportKeepsTheCategoriesBefore()
{
    Session s;
    const QString path = s.exported(QStringLiteral("bad.xls"));
    // The third change, letters in a number cell of category 2, makes the import fail. Category 1,
    // read before it, keeps its new name, while category 2 keeps none of its changes, its valid
    // name included.
    QVERIFY(changeCell(path, 1, 2, 4, QStringLiteral("新名")));   // category 1, item 1, its name
    QVERIFY(changeCell(path, 2, 2, 1, QStringLiteral("新物")));   // category 2, item 1, its name
    QVERIFY(changeCell(path, 2, 3, 0, QStringLiteral("12ab")));   // category 2, item 2, a number
    const QString untouched = s.itemName(2, 1);
    const QByteArray slotBefore = fileBytes(s.slotFile(0));
    s.prompts.queueText(path);
    s.click("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel错误！"));
    QCOMPARE(s.itemName(1, 1), QStringLiteral("新名"));
    QCOMPARE(s.itemName(2, 1), untouched);
    QCOMPARE(fileBytes(s.slotFile(0)), slotBefore);
    // What it kept is one step, too.
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QCOMPARE(undo->stack()->count(), 1);
    // Undo drops the kept category 1 change and the modified mark; redo brings both back.
    undo->undoAction()->trigger();
    QVERIFY(s.itemName(1, 1) != QStringLiteral("新名"));
    QVERIFY(!s.form->isWindowModified());
    undo->redoAction()->trigger();

    // A file that does not exist also fails, and the tree from before stays.
    s.prompts.queueText(s.dir.filePath(QStringLiteral("missing.xls")));
    s.click("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel错误！"));
    QCOMPARE(s.itemName(1, 1), QStringLiteral("新名"));
}

void TestREditorSheets::stoppedImportChangesNothing()
{
    Session s;
    const QString path = s.exported(QStringLiteral("stop.xlsx"));
    QVERIFY(changeCell(path, 1, 2, 4, QStringLiteral("新名")));
    const QString before = s.itemName(1, 1);
    QString title;
    // Stop is clicked as soon as the progress dialog opens.
    whenDialogShows([&](QDialog& d) {
        title = d.windowTitle();
        d.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
    });
    s.prompts.queueText(path);
    s.click("quickImportExcelButton");
    QCOMPARE(title, QStringLiteral("导入Excel(快速)"));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("已停止导入，数据没有改变。"));
    QCOMPARE(s.itemName(1, 1), before);

    // A stopped export writes no file.
    whenDialogShows([](QDialog& d) { d.reject(); });
    s.exported(QStringLiteral("never.xls"));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("已停止导出，没有写入文件。"));
    QVERIFY(!QFileInfo::exists(s.dir.filePath(QStringLiteral("never.xls"))));
}

void TestREditorSheets::libreOfficeRoute()
{
    Session s;
    // Cancel at the question starts nothing.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    s.click("exportExcelButton");
    QVERIFY(s.started.isEmpty());

    // With Ok, the export opens the workbook through startProgram, passing "--calc" and the
    // workbook's path.
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("exportExcelButton");
    QVERIFY(s.prompts.shown.contains(QStringLiteral("导出Excel需要本机已经安装Excel，并且导出时间较长，过程中请不要进行操作。确实要导出吗？")));
    QVERIFY(s.prompts.captions.contains(QStringLiteral("导出Excel")));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出Excel完成！请到Excel程序中保存文件！"));
    QCOMPARE(s.started.value(1), QStringLiteral("--calc"));
    const QString opened = s.started.value(2);
    QVERIFY(opened.endsWith(QStringLiteral("/R文件编辑.xlsx")));
    Workbook book;
    QVERIFY(readWorkbookFile(opened, book));
    // The workbook has one sheet for each category of the layout.
    QCOMPARE(int(book.sheets.size()), int(s.ctx.records.RLayout.size()));

    // What LibreOffice reads back: a changed name, and digits with letters in a number cell, which read as 0.
    QVERIFY(changeCell(opened, 2, 4, 1, QStringLiteral("新刀")));
    QVERIFY(changeCell(opened, 2, 2, 0, QStringLiteral("12ab")));
    // Ok answers the question, and the queued path names the workbook to read.
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.prompts.queueText(opened);
    s.click("importExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel完成！"));
    QCOMPARE(s.itemName(2, 3), QStringLiteral("新刀"));
    // The first number of category 2, item 1 reads 0 here, unlike the quick route, where the same
    // text fails the import.
    QCOMPARE(getValueNumber(s.form->records().Rtype[2].Rdata[1].Rdataline[0].Rarray[0].dataarray[0]), 0);
    // This route's import is one step as well.
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QVERIFY(s.form->isWindowModified());
    undo->undoAction()->trigger();
    QVERIFY(s.itemName(2, 3) != QStringLiteral("新刀"));
    QVERIFY(!s.form->isWindowModified());
    // Removes the directory the export created.
    QDir(QFileInfo(opened).path()).removeRecursively();
}

// Without LibreOffice both routes say so before their long question.
void TestREditorSheets::withoutLibreOffice()
{
    Session s;
    const QByteArray path = qgetenv("PATH");
    // PATH is restored before the comparisons, since a failing QCOMPARE returns at once and would
    // leave the changed search path for later slots.
    qputenv("PATH", QFile::encodeName(s.dir.path()));  // a search path without LibreOffice
    s.prompts.shown.clear();
    s.click("exportExcelButton");
    const QStringList exportShown = s.prompts.shown;
    s.prompts.shown.clear();
    s.click("importExcelButton");
    qputenv("PATH", path);
    QCOMPARE(exportShown, QStringList{SheetRoutes::noProgramText()});
    QCOMPARE(s.prompts.shown, QStringList{SheetRoutes::noProgramText()});
    QVERIFY(s.started.isEmpty());
    // The message points to the quick import.
    QVERIFY(SheetRoutes::noProgramText().contains(QStringLiteral("导入Excel(快速)")));
}

// A LibreOffice that runs headless only (soffice.bin without a window plug-in)
// cannot show the export: that is said first, and the long question never comes.
void TestREditorSheets::headlessLibreOfficeIsToldBeforeTheQuestion()
{
    Session s;
    s.services.startProgram = nullptr;  // the desktop's launcher, which the check guards
    // The first editor is destroyed and a new one is built with the cleared hook.
    s.form = std::make_unique<RecordEditor>(s.services);
    const QString bin = s.dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    // An empty soffice.bin sits beside an soffice script that exits at once, and PATH is set to
    // that directory alone.
    QVERIFY(putFile(bin + QStringLiteral("/soffice.bin"), QByteArray()));
    QVERIFY(putFile(bin + QStringLiteral("/soffice"), QByteArray("#!/bin/sh\nexit 0\n")));
    // Owner read and execute permissions, so the script can be run.
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/soffice"), QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    s.prompts.shown.clear();
    s.prompts.queueAnswer(Prompts::Answer::Ok);  // would agree, were it asked
    s.click("exportExcelButton");
    // Restored before the comparisons, which return at once on failure.
    qputenv("PATH", path);
    // Only the headless message is shown; the queued Ok is never taken, and nothing is started.
    QCOMPARE(s.prompts.shown, QStringList{SheetRoutes::noWindowsText()});
    QVERIFY(s.started.isEmpty());
}

// Defines main, which runs every private slot of TestREditorSheets.
QTEST_MAIN(TestREditorSheets)
#include "tst_recordeditorsheets.moc"
