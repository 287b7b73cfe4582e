// BattleDataEditor's spreadsheet buttons driven as a user would: the battles through
// .xls and .xlsx files and through LibreOffice, imports that add battles,
// imports that fail or are stopped. Imports change the window's battles only,
// never the battle file before a save.

#include "core/events/battledata.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"
#include "gui/common/editorundo.h"
#include "gui/maps/battledataeditor.h"
#include "gui/records/recordpicker.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

namespace {

struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices app{ctx, prompts};
    std::unique_ptr<RecordPicker> picker = std::make_unique<RecordPicker>();
    std::unique_ptr<BattleDataEditor> form;
    QTemporaryDir dir;
    QStringList started;  // program and arguments of the last detached start

    Session()
    {
        ctx = game.load(prompts);
        app.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("RecordPicker") ? picker.get() : nullptr;
        };
        app.startProgram = [this](const QString& program, const QStringList& arguments) {
            started = QStringList{program} + arguments;
            return true;
        };
        form = std::make_unique<BattleDataEditor>(app);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->resize(1000, 660);
        form->show();
        prompts.shown.clear();
    }
    void press(const char* button) { form->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    QString warFile() const { return ctx.config.gameFile(ctx.config.files.WarDefine); }
    int battleCount() const { return int(form->battles().Wtype.Rdata.size()); }
    QString name(int battle) const { return warBattleName(form->battles(), battle, ctx.config.run.datacode); }
    QComboBox* choice() const { return form->findChild<QComboBox*>(QStringLiteral("battleChoice")); }
    /// The bytes a save of `battles` writes.
    QByteArray saved(const TWfile& battles)
    {
        const QString path = dir.filePath(QStringLiteral("compare.sta"));
        return saveWarFile(path, battles) ? fileBytes(path) : QByteArray();
    }
    QString exported(const QString& file)
    {
        const QString path = dir.filePath(file);
        prompts.queueText(path);
        press("quickExportExcelButton");
        return path;
    }
};

// Edits a workbook file in place (its format kept): `edit` gets the battle sheet.
bool editSheet(const QString& path, const std::function<void(Worksheet&)>& edit)
{
    Workbook book;
    if (!readWorkbookFile(path, book) || book.sheets.size() != 1 || book.sheets[0].name != battleSheetName())
        return false;
    edit(book.sheets[0]);
    return writeWorkbookFile(path, book);
}

// The column of the battles' names: where battle n's row shows its name.
int nameColumn(const Worksheet& sheet, const QString& name, int battle)
{
    for (int c = 0; c < sheet.columnCount(); ++c)
        if (sheet.text(battle + 1, c) == name)
            return c;
    return -1;
}

// A copy of row `from` as row `to`.
void copyRow(Worksheet& sheet, int from, int to)
{
    for (int c = 0; c < sheet.columnCount(); ++c)
        sheet.setText(to, c, sheet.text(from, c));
}

} // namespace

class TestBattleDataSheets : public QObject {
    Q_OBJECT
private slots:
    void fileRouteOutAndBack_data();
    void fileRouteOutAndBack();
    void aSheetOfHeadersOnlyGivesNoBattles();
    void failedOrStoppedImportKeepsTheBattles();
    void libreOfficeRoute();
};

void TestBattleDataSheets::fileRouteOutAndBack_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without suffix becomes .xls") << "battles" << "battles.xls";
    QTest::newRow(".xlsx") << "battles.xlsx" << "battles.xlsx";
}

void TestBattleDataSheets::fileRouteOutAndBack()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Session s;
    const int count = s.battleCount();
    QVERIFY(count >= 2);
    const QByteArray before = s.saved(s.form->battles());
    QVERIFY(!before.isEmpty());
    const QString path = s.dir.filePath(written);
    s.exported(typed);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出Excel成功！"));

    // Unchanged, the workbook gives the same battles back.
    s.prompts.queueText(path);
    s.press("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel成功！"));
    QCOMPARE(s.saved(s.form->battles()), before);

    // One battle renamed and one added after the last: the drop-down follows, battle 0 is shown.
    const QString oldName = s.name(1);
    QVERIFY(editSheet(path, [&](Worksheet& sheet) {
        sheet.setText(2, nameColumn(sheet, oldName, 1), QStringLiteral("新战斗"));
        copyRow(sheet, 1, count + 1);
    }));
    s.form->selectBattle(1);
    const QByteArray fileBefore = fileBytes(s.warFile());
    s.prompts.queueText(path);
    s.press("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel成功！"));
    QCOMPARE(s.battleCount(), count + 1);
    QCOMPARE(s.name(1), QStringLiteral("新战斗"));
    QCOMPARE(s.name(count), s.name(0));
    QCOMPARE(s.choice()->count(), count + 1);
    QVERIFY(s.choice()->itemText(1).contains(QStringLiteral("新战斗")));
    QCOMPARE(s.form->model().battle(), 0);
    QCOMPARE(fileBytes(s.warFile()), fileBefore);  // nothing reaches the battle file before a save

    // The import is one step: undone, the battles and the one shown come back
    // and nothing is unsaved; redone, the import is back.
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QCOMPARE(undo->stack()->count(), 2);  // the unchanged import above, and this one
    QVERIFY(s.form->isWindowModified());
    undo->undoAction()->trigger();
    QCOMPARE(s.battleCount(), count);
    QCOMPARE(s.name(1), oldName);
    QCOMPARE(s.choice()->count(), count);
    QCOMPARE(s.form->model().battle(), 1);
    undo->undoAction()->trigger();
    QVERIFY(!s.form->isWindowModified());
    undo->redoAction()->trigger();
    undo->redoAction()->trigger();
    QCOMPARE(s.battleCount(), count + 1);
    QCOMPARE(s.name(1), QStringLiteral("新战斗"));
    QCOMPARE(s.form->model().battle(), 0);
    QVERIFY(s.form->isWindowModified());

    s.press("saveBattlesButton");
    TWfile saved;
    QVERIFY(loadWarFile(s.warFile(), s.ctx.events.WarLayout, saved));
    QCOMPARE(int(saved.Wtype.Rdata.size()), count + 1);
    QCOMPARE(warBattleName(saved, 1, s.ctx.config.run.datacode), QStringLiteral("新战斗"));
}

void TestBattleDataSheets::aSheetOfHeadersOnlyGivesNoBattles()
{
    Session s;
    const QString full = s.exported(QStringLiteral("full.xlsx"));
    const QString empty = s.dir.filePath(QStringLiteral("empty.xlsx"));
    QVERIFY(QFile::copy(full, empty));
    QVERIFY(editSheet(empty, [](Worksheet& sheet) {
        for (int n = 1; n < sheet.rowCount(); ++n)
            sheet.setText(n, 0, QString());  // the first cell of every battle's row emptied
    }));
    s.prompts.queueText(empty);
    s.press("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel成功！"));
    QCOMPARE(s.battleCount(), 0);
    QCOMPARE(s.choice()->count(), 0);
    QVERIFY(s.form->model().entries().empty());

    s.prompts.queueText(full);
    s.press("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel成功！"));
    QVERIFY(s.battleCount() >= 2);
    QCOMPARE(s.choice()->currentIndex(), 0);
}

// A failed import leaves the editor exactly as it was: the battles, the undo
// history, the unsaved mark and the battle shown; so does a stopped one.
void TestBattleDataSheets::failedOrStoppedImportKeepsTheBattles()
{
    Session s;
    const QString path = s.exported(QStringLiteral("bad.xls"));
    const QString oldName = s.name(1);
    QVERIFY(editSheet(path, [&](Worksheet& sheet) {
        sheet.setText(2, nameColumn(sheet, oldName, 1), QStringLiteral("新战斗"));
        sheet.setText(3, sheet.columnCount() - 1, QStringLiteral("12ab"));  // battle 2, a number
    }));
    EditorUndo* undo = EditorUndo::of(s.form.get());
    for (const bool edited : {false, true}) {
        if (edited) {  // one step in the history, unsaved
            s.prompts.queueAnswer(Prompts::Answer::Ok);
            s.press("addBattleButton");
        }
        s.form->selectBattle(2);
        const QByteArray before = s.saved(s.form->battles());
        const int steps = undo->stack()->count();
        s.prompts.queueText(path);
        s.press("quickImportExcelButton");
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel错误！"));
        QCOMPARE(s.saved(s.form->battles()), before);
        QCOMPARE(undo->stack()->count(), steps);
        QCOMPARE(s.form->isWindowModified(), edited);
        QCOMPARE(s.form->model().battle(), 2);
        QCOMPARE(s.choice()->currentIndex(), 2);
    }

    // A stop while reading a good workbook changes nothing either.
    QVERIFY(editSheet(path, [](Worksheet& sheet) { sheet.setText(3, sheet.columnCount() - 1, QStringLiteral("12")); }));
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
    });
    s.prompts.queueText(path);
    s.press("quickImportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("已停止导入，数据没有改变。"));
    QCOMPARE(s.name(1), oldName);
}

// Runs LibreOffice for real to convert what "导入Excel" reads; the export's
// start of Calc is recorded instead.
void TestBattleDataSheets::libreOfficeRoute()
{
    Session s;
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.press("exportExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导出Excel完成！请到Excel程序中保存文件！"));
    QCOMPARE(s.started.value(1), QStringLiteral("--calc"));
    const QString opened = s.started.value(2);
    QVERIFY(opened.endsWith(QStringLiteral("/战斗数据编辑.xlsx")));
    const QString oldName = s.name(1);

    // A number cell that is no integer stops this route too, unlike the R editor's.
    QVERIFY(editSheet(opened, [](Worksheet& sheet) { sheet.setText(2, sheet.columnCount() - 1, QStringLiteral("12ab")); }));
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.prompts.queueText(opened);
    s.press("importExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel错误！"));
    QCOMPARE(s.name(1), oldName);

    QVERIFY(editSheet(opened, [&](Worksheet& sheet) {
        sheet.setNumber(2, sheet.columnCount() - 1, 12);
        sheet.setText(2, nameColumn(sheet, oldName, 1), QStringLiteral("新战斗"));
    }));
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.prompts.queueText(opened);
    s.press("importExcelButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入Excel完成！"));
    QCOMPARE(s.name(1), QStringLiteral("新战斗"));
    // This route's import is one step as well.
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QCOMPARE(undo->stack()->count(), 1);
    undo->undoAction()->trigger();
    QCOMPARE(s.name(1), oldName);
    QVERIFY(!s.form->isWindowModified());
    QDir(QFileInfo(opened).path()).removeRecursively();
}

QTEST_MAIN(TestBattleDataSheets)
#include "tst_battledatasheets.moc"
