// BattleDataEditor driven on the demo game: the battle list and its texts, value
// edits through the input boxes and RecordPicker, battles added and removed, the
// thumbnail's markers, positions moved with the mouse, the scale and check
// boxes with their ini keys, saving, a missing file made by the first save,
// and the refusal after a failed read.
#include "core/events/battledata.h"
#include "support/savefaults.h"
#include "core/events/battlelist.h"
#include "core/events/battlemarkers.h"
#include "core/model/inifile.h"
#include "core/records/values.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/editorundo.h"
#include "gui/maps/battledataeditor.h"
#include "gui/common/columnvaluelist.h"
#include "gui/maps/mapeditortest.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/records/recordpicker.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoStack>
#include <QScrollBar>
#include <QtTest>

class TestBattleDataEditor : public QObject {
    Q_OBJECT

    struct Session {
        // The demo game is copied fresh for each Session, so a saving test never changes another
        // test's files.
        TestGame game;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices app{ctx, prompts};
        // A single picker kept by the test. keptFormNamed hands it to the editor for the name
        // "RecordPicker", so the timer callbacks can drive the exact dialog the editor shows.
        std::unique_ptr<RecordPicker> picker = std::make_unique<RecordPicker>();
        std::unique_ptr<BattleDataEditor> form;

        Session()
        {
            ctx = game.load(prompts);
            // Load messages are cleared, so later checks of prompts.shown see only what the editor
            // says.
            prompts.shown.clear();
            app.keptFormNamed = [this](const QString& name) -> QDialog* {
                return name == QLatin1String("RecordPicker") ? picker.get() : nullptr;
            };
        }
        BattleDataEditor& open()
        {
            // open() can be called again to reopen. The new editor replaces the old one and reads
            // the ini and the files once more.
            form = std::make_unique<BattleDataEditor>(app);
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            // The size is fixed before the window is shown, because the value list's column count
            // and the thumbnail layout depend on it.
            form->resize(1000, 660);
            form->show();
            return *form;
        }
        template <typename W> W* child(const char* name) const { return form->findChild<W*>(QLatin1String(name)); }
        void press(const char* button) { child<QPushButton>(button)->click(); }
        QString warFile() const { return game.file(QStringLiteral("data/war.sta")); }
        // Finds a value line by label with a linear search. A missing label logs a warning and
        // returns -1, and the helpers below then find no line.
        int entry(const QString& label) const
        {
            const auto& e = form->model().entries();
            for (size_t i = 0; i < e.size(); ++i)
                if (e[i].name == label)
                    return int(i);
            qWarning() << "no entry" << label;
            return -1;
        }
        QString line(const QString& label) const
        {
            const QListWidgetItem* it = form->valueList()->item(entry(label));
            return it ? it->text() : QString();
        }
        // The label and the padding blanks are cut off, leaving the value text alone.
        QString shownValue(const QString& label) const { return line(label).mid(label.size()).trimmed(); }
        int value(const QString& label) const
        {
            const TRdatasingle* v = form->model().entryValue(entry(label));
            // When no value is found this returns -12345, a number that no test expects, so a bad
            // label fails the comparison.
            return v ? int(getValueNumber(*v)) : -12345;
        }
        /// The colour in the middle of the marker of cell (x, y).
        QRgb marker(int x, int y) const
        {
            const int s = form->scale();
            // Samples s pixels above the cell's marker point. At scale 3 that is 3 pixels up, the
            // middle of the marker.
            return form->thumbnail().pixel(warMarkerPoint(x, y, s) - QPoint(0, s));
        }
        void mouse(QEvent::Type type, QPoint cell)
        {
            const int s = form->scale();
            const QPoint at = warMarkerPoint(cell.x(), cell.y(), s) - QPoint(0, s);
            // A move carries no buttons. A press holds the left button, both as the button and in
            // the held set.
            const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, form->mapToGlobal(at), b, b, Qt::NoModifier);
            // The event goes to the thumbnail widget, but its global point is mapped from the
            // form. Only the local point matters for which cell is hit.
            QApplication::sendEvent(child<MapImageWidget>("thumbnailImage"), &event);
        }
        void clickCell(QPoint cell) { mouse(QEvent::MouseButtonPress, cell); }
        void clickLine(const QString& label)
        {
            ColumnValueList* list = form->valueList();
            QListWidgetItem* it = list->item(entry(label));
            // QVERIFY inside a void helper returns only from the helper. The calling test goes on
            // and fails at its next check.
            QVERIFY(it);
            list->scrollToItem(it);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
        }
        void choose(int battle)
        {
            child<QComboBox>("battleChoice")->setCurrentIndex(battle);
            // setCurrentIndex alone does not emit activated, and activated is the user's signal
            // the editor follows. So it is emitted by hand.
            emit child<QComboBox>("battleChoice")->activated(battle);
        }
        bool allBlack() const
        {
            // Reads the thumbnail without markers. Any pixel brighter than black means a field was
            // drawn.
            const QImage& clean = form->cleanThumbnail();
            for (int y = 0; y < clean.height(); ++y)
                for (int x = 0; x < clean.width(); ++x)
                    if (qGray(clean.pixel(x, y)) > 0)
                        return false;
            return true;
        }
    };

private slots:
    void opensTheDemoBattles();
    void valueColumnsAreWholeAndAllShowWhenWide_data();
    void valueColumnsAreWholeAndAllShowWhenWide();
    void markersOfBothSides();
    void thumbnailFollowsTheFieldNumber();
    void picturesOfTheRememberedModeOrRle();
    void editsStringsNumbersAndReferences();
    void addsAndDeletesBattles();
    void mouseSelectsAndMovesPositions();
    void listClickSelectsAndShowsTheNote();
    void scaleAndCheckBoxesWriteTheIni();
    void saveWritesTheFileAndTheBaseData();
    void everyDiskFaultIsReportedAndKeepsTheFile();
    void missingFileIsMadeByTheFirstSave();
    void unreadableFileRefusesToSave();
    void undoRedoSaveWhatDirectChangesSave();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
};

namespace {

// Values typed and picked, a position moved with the mouse, battles added and removed.
template <typename Session>
void makeChanges(Session& s)
{
    s.choose(1);
    s.prompts.queueText(QStringLiteral("临安夜市"));
    // With the first click on an ally and the second on an empty cell, the ally at (24, 38) moves
    // to (7, 8).
    s.form->editLine(s.entry(QStringLiteral("名称")));
    s.clickCell({24, 38});
    s.clickCell({7, 8});
    s.prompts.queueText(QStringLiteral("9"));
    s.form->editLine(s.entry(QStringLiteral("经验")));
    // Each add press gets its own Ok. An unanswered question would cancel the add.
    for (int added = 0; added < 2; ++added) {
        s.prompts.queueAnswer(Prompts::Answer::Ok);
        s.press("addBattleButton");
    }
    s.prompts.queueText(QStringLiteral("77"));
    s.form->editLine(s.entry(QStringLiteral("经验")));
    // The delete button removes the last battle whichever one is shown, so choosing battle 0 first
    // does not decide what goes.
    s.choose(0);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.press("deleteBattleButton");
}

} // namespace

void TestBattleDataEditor::opensTheDemoBattles()
{
    Session s;
    BattleDataEditor& f = s.open();
    QCOMPARE(f.windowTitle(), QStringLiteral("战斗数据编辑[*]"));  // "*" while changes are unsaved
    QVERIFY(s.prompts.shown.isEmpty());
    auto* battles = s.child<QComboBox>("battleChoice");
    QCOMPARE(battles->count(), 12);
    QCOMPARE(battles->itemText(0), QStringLiteral("0村口恶犬"));
    QCOMPARE(battles->itemText(11), QStringLiteral("11无名洞寻宝"));
    QCOMPARE(battles->currentIndex(), 0);
    // The captions and object names go in pairs by index, and all eight buttons are checked.
    const QStringList captions = {"读取战斗文件", "保存战斗文件", "新增战斗到最后", "删除最后一个战斗",
                                  "导出Excel", "导入Excel", "导出Excel(快速)", "导入Excel(快速)"};
    const char* names[] = {"readBattlesButton", "saveBattlesButton", "addBattleButton", "deleteBattleButton", "exportExcelButton", "importExcelButton", "quickExportExcelButton", "quickImportExcelButton"};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(s.child<QPushButton>(names[i])->text(), captions[i]);

    // One line per value: label, blanks by the label's width, value.
    QCOMPARE(f.valueList()->count(), 89);
    const QFontMetrics m = f.valueList()->fontMetrics();
    const QString name = QStringLiteral("名称");
    // The padding depends on the label's width in the list's font, so lines with labels of
    // different widths still line their values up.
    QCOMPARE(s.line(name), name + warLinePadding(m.horizontalAdvance(name), false) + QStringLiteral("村口恶犬"));
    QVERIFY(s.line(QStringLiteral("手动人物2")).startsWith(QStringLiteral("手动人物2 ")));
    QCOMPARE(s.shownValue(QStringLiteral("手动人物1")), QStringLiteral("0萧远航"));  // a reference shows the name
    QCOMPARE(s.shownValue(QStringLiteral("手动人物2")), QStringLiteral("-1"));
    QCOMPARE(s.shownValue(QStringLiteral("敌方X2")), QStringLiteral("25"));
    // The column count is one more than the list's width divided by 300. A 650-pixel list gets 3
    // columns.
    QCOMPARE(f.valueList()->columns(), f.valueList()->width() / 300 + 1);

    QVERIFY(s.child<QCheckBox>("showThumbnailCheck")->isChecked());
    QVERIFY(!s.child<QCheckBox>("keepSelectionCheck")->isChecked());
    QCOMPARE(s.child<QSpinBox>("scaleSpin")->value(), 3);
    // At scale 3 the thumbnail is 384 pixels square, 128 pixels per scale step. The scale test
    // below uses the same rule.
    QCOMPARE(s.child<MapImageWidget>("thumbnailImage")->size(), QSize(384, 384));
    // It fits the main window's free area at 1024 x 768 without being maximised.
    QVERIFY(f.minimumSizeHint().width() <= 760);
}

// In the area of a 1024 x 768 main window the list shows whole columns only
// (no column cut in half at the edge); in a 1920 x 1080 one all values show
// without scrolling sideways.
void TestBattleDataEditor::valueColumnsAreWholeAndAllShowWhenWide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("allShown");
    // The sizes are the free areas of those main windows, not the screen sizes.
    QTest::newRow("main window 1024 x 768") << QSize(770, 640) << false;
    QTest::newRow("main window 1920 x 1080") << QSize(1890, 930) << true;
}

void TestBattleDataEditor::valueColumnsAreWholeAndAllShowWhenWide()
{
    QFETCH(QSize, size);
    QFETCH(bool, allShown);
    Session s;
    BattleDataEditor& f = s.open();
    f.resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_COMPARE(f.size(), size);
    QListWidget* list = f.valueList();
    const int column = list->gridSize().width();
    const int viewport = list->viewport()->width();
    // At least two whole columns must fit in the viewport.
    QVERIFY2(viewport / column >= 2, qPrintable(QStringLiteral("%1 / %2").arg(viewport).arg(column)));
    // The columns that fit take the whole width: what is left is less than a pixel per column.
    QVERIFY2(viewport % column < viewport / column, qPrintable(QStringLiteral("%1 / %2").arg(viewport).arg(column)));
    // A horizontal scroll maximum of 0 means every column is on screen.
    if (allShown)
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
}

void TestBattleDataEditor::markersOfBothSides()
{
    Session s;
    s.open();
    // Battle 0: the player's list is in use, so all six allies show.
    const QPoint allies[] = {{24, 38}, {26, 38}, {28, 38}, {24, 40}, {26, 40}, {28, 40}};
    for (QPoint a : allies)
        QCOMPARE(s.marker(a.x(), a.y()), warthumb::AllyColour);
    // Battle 0 has three enemies at x = 22, 25 and 28 on row 20.
    for (QPoint e : {QPoint(22, 20), QPoint(25, 20), QPoint(28, 20)})
        QCOMPARE(s.marker(e.x(), e.y()), warthumb::EnemyColour);
    QVERIFY(s.marker(31, 20) != warthumb::EnemyColour);  // the fourth enemy place is empty
    // Battle 4: a fixed companion switches to the fixed list; only its place shows.
    s.choose(4);
    // In battle 4 positions come from the fixed list, so only the first ally place is marked.
    QVERIFY(s.form->model().positions().fixedList);
    QCOMPARE(s.marker(24, 38), warthumb::AllyColour);
    QVERIFY(s.marker(26, 38) != warthumb::AllyColour);
    const int enemies = int(std::count_if(s.form->model().positions().enemies.begin(),
                                          s.form->model().positions().enemies.end(),
                                          [](const TWarpos& p) { return p.personnum >= 0; }));
    QCOMPARE(enemies, 12);
    // Enemies are laid out five to a row, 3 cells apart, with rows 2 cells apart. Enemy 7 is at
    // (22 + 2 * 3, 20 + 1 * 2) = (28, 22).
    for (int k = 0; k < 12; ++k)
        QCOMPARE(s.marker(22 + k % 5 * 3, 20 + k / 5 * 2), warthumb::EnemyColour);
}

void TestBattleDataEditor::thumbnailFollowsTheFieldNumber()
{
    Session s;
    s.open();
    QVERIFY(!s.allBlack());
    const QImage field0 = s.form->cleanThumbnail();
    const int map = s.entry(QStringLiteral("地图"));
    // The map number is set to -1, then 10, then 7. The first two leave the thumbnail black and 7
    // draws a field, so field7 is taken after the loop.
    for (const char* number : {"-1", "10", "7"}) {
        s.prompts.queueText(QString::fromLatin1(number));
        s.form->editLine(map);
        QCOMPARE(s.value(QStringLiteral("地图")), QString::fromLatin1(number).toInt());
        // -1 and a number past the ten fields show black; field 7 is drawn.
        QCOMPARE(s.allBlack(), QByteArray(number) != "7");
    }
    const QImage field7 = s.form->cleanThumbnail();
    QVERIFY(field7 != field0);
    // Hidden, the thumbnail is not redrawn; shown again, it follows the battle.
    s.child<QCheckBox>("showThumbnailCheck")->setChecked(false);
    QVERIFY(!s.child<MapImageWidget>("thumbnailImage")->isVisible());
    s.choose(1);
    // While hidden, choosing another battle leaves the old picture. It is redrawn only once the
    // box is ticked again.
    QCOMPARE(s.form->cleanThumbnail(), field7);
    s.child<QCheckBox>("showThumbnailCheck")->setChecked(true);
    QVERIFY(s.child<MapImageWidget>("thumbnailImage")->isVisible());
    QVERIFY(s.form->cleanThumbnail() != field7);
    QVERIFY(!s.allBlack());
}

void TestBattleDataEditor::picturesOfTheRememberedModeOrRle()
{
    Session s;
    s.open();
    const QImage rle = s.form->cleanThumbnail();
    // The ini written here is read by the next open(), which must start in IMZ mode.
    IniFile::writeKey(s.ctx.config.iniPath, QStringLiteral("File"), QStringLiteral("WarMode"), QStringLiteral("1"));
    s.open();
    QCOMPARE(s.form->editMode(), TMapEditMode::IMZMode);
    QVERIFY(!s.allBlack());
    QCOMPARE(s.form->cleanThumbnail(), rle);  // the demo pack holds the group's pictures
    QCOMPARE(s.marker(24, 38), warthumb::AllyColour);
    // A folder that cannot be read: the RLE pictures, and the mode is not written.
    IniFile::writeKey(s.ctx.config.iniPath, QStringLiteral("File"), QStringLiteral("WarMode"), QStringLiteral("2"));
    // The picture folder points nowhere. The editor falls back to RLE pictures but leaves WarMode
    // 2 in the ini.
    s.ctx.config.files.WMAPPNGPATH = QStringLiteral("nowhere/");
    s.open();
    QCOMPARE(s.form->editMode(), TMapEditMode::RLEMode);
    QCOMPARE(s.form->cleanThumbnail(), rle);
    QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("WarMode"), 0), 2);
}

void TestBattleDataEditor::editsStringsNumbersAndReferences()
{
    Session s;
    s.open();
    s.choose(2);
    const QString name = QStringLiteral("名称");
    s.prompts.queueText(QStringLiteral("醉仙楼夜宴"));
    s.form->editLine(s.entry(name));
    // The string question and its caption are checked as they are shown.
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("修改此项字符串"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("修改"));
    QCOMPARE(s.shownValue(name), QStringLiteral("醉仙楼夜宴"));
    QCOMPARE(s.child<QComboBox>("battleChoice")->itemText(2), QStringLiteral("2醉仙楼夜宴"));
    QCOMPARE(s.child<QComboBox>("battleChoice")->currentIndex(), 2);
    QCOMPARE(s.form->valueList()->currentRow(), s.entry(name));

    const QString exp = QStringLiteral("经验");
    // "12x" is not an integer. The editor says so and experience keeps its 80.
    s.prompts.queueText(QStringLiteral("12x"));
    s.form->editLine(s.entry(exp));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("“12x”不是有效的整数"));
    QCOMPARE(s.shownValue(exp), QStringLiteral("80"));
    // No text is queued, so the scripted prompt cancels and nothing changes.
    s.form->editLine(s.entry(exp));  // cancelled
    QCOMPARE(s.shownValue(exp), QStringLiteral("80"));
    s.prompts.queueText(QStringLiteral("-300"));
    s.form->editLine(s.entry(exp));
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("修改此项数值"));
    QCOMPARE(s.value(exp), -300);

    // A reference: RecordPicker lists "-1" and the people, the current one selected.
    const QString enemy = QStringLiteral("敌人1");
    const int before = s.value(enemy);
    // The picker is modal. A zero timer runs the checks once its event loop has started, and
    // editLine returns only after the OK or cancel click inside the callback.
    QTimer::singleShot(0, [&] {
        QCOMPARE(s.picker->list()->itemText(0), QStringLiteral("-1"));
        QCOMPARE(s.picker->list()->itemText(4), QStringLiteral("3沈寒烟"));
        QCOMPARE(s.picker->list()->currentIndex(), before + 1);
        QCOMPARE(s.picker->findChild<QLabel*>(QStringLiteral("categoryLabel"))->text(), s.ctx.records.RTypeNames.value(1));
        s.picker->list()->setCurrentIndex(4);
        s.picker->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    s.form->editLine(s.entry(enemy));
    QCOMPARE(s.shownValue(enemy), QStringLiteral("3沈寒烟"));
    QTimer::singleShot(0, [&] {
        s.picker->list()->setCurrentIndex(0);
        s.picker->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();  // 取消
    });
    s.form->editLine(s.entry(enemy));
    // The picker was cancelled after a new line was chosen, and the value stays at 3.
    QCOMPARE(s.value(enemy), 3);
    // "-1" takes the enemy off the field: its marker goes.
    const TWarpos first = s.form->model().positions().enemies[0];
    QTimer::singleShot(0, [&] {
        s.picker->list()->setCurrentIndex(0);
        s.picker->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    s.form->editLine(s.entry(enemy));
    QCOMPARE(s.value(enemy), -1);
    QVERIFY(s.marker(first.x, first.y) != warthumb::EnemyColour);
}

void TestBattleDataEditor::addsAndDeletesBattles()
{
    Session s;
    s.open();
    auto* battles = s.child<QComboBox>("battleChoice");
    s.choose(3);
    // No answer is queued, so the add question is cancelled and the count stays 12.
    s.press("addBattleButton");  // cancelled
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否添加项到最后，以当前值为缺省值？"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("添加项到最后"));
    QCOMPARE(battles->count(), 12);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.press("addBattleButton");
    QCOMPARE(battles->count(), 13);
    QCOMPARE(battles->currentIndex(), 12);
    // The new battle copies the one shown, battle 3, under the new number 12.
    QCOMPARE(battles->itemText(12), QStringLiteral("12青云观比剑"));  // a copy of battle 3
    QCOMPARE(s.shownValue(QStringLiteral("名称")), QStringLiteral("青云观比剑"));

    s.press("deleteBattleButton");  // cancelled
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否删除最后一项？"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("删除最后一项"));
    QCOMPARE(battles->count(), 13);
    // Each delete removes the last battle, and the shown battle moves to the new last. From 13
    // battles the loop goes down to 1.
    for (int left = 12; left >= 1; --left) {
        s.prompts.queueAnswer(Prompts::Answer::Ok);
        s.press("deleteBattleButton");
        QCOMPARE(battles->count(), left);
        QCOMPARE(battles->currentIndex(), left - 1);  // the shown one went each time
        QCOMPARE(s.shownValue(QStringLiteral("编号")), QString::number(left - 1));
    }
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    // With one battle left the delete is refused even though Ok is queued.
    s.press("deleteBattleButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("只剩最后一项，请不要删除！"));
    QCOMPARE(battles->count(), 1);
    QCOMPARE(s.form->model().battleCount(), 1);
}

void TestBattleDataEditor::mouseSelectsAndMovesPositions()
{
    Session s;
    s.open();
    s.mouse(QEvent::MouseMove, {24, 38});
    // The status bar names the cell and the position that stands on it.
    QCOMPARE(s.child<QStatusBar>("hoverStatusBar")->currentMessage(), QStringLiteral("X=24,Y=38 友军1"));
    s.mouse(QEvent::MouseMove, {25, 20});
    QCOMPARE(s.child<QStatusBar>("hoverStatusBar")->currentMessage(), QStringLiteral("X=25,Y=20 敌军2"));

    // The first click selects the enemy at (25, 20). The second, on an empty cell, moves it to
    // (40, 9) and clears the selection.
    s.clickCell({25, 20});
    QCOMPARE(s.marker(25, 20), warthumb::SelectedColour);
    s.clickCell({40, 9});
    QCOMPARE(s.value(QStringLiteral("敌方X2")), 40);
    QCOMPARE(s.value(QStringLiteral("敌方Y2")), 9);
    QCOMPARE(s.shownValue(QStringLiteral("敌方X2")), QStringLiteral("40"));
    QCOMPARE(s.marker(40, 9), warthumb::EnemyColour);  // moved and no longer selected
    QVERIFY(s.marker(25, 20) != warthumb::EnemyColour);

    // Kept selected after a move when asked; another marker takes the selection.
    s.child<QCheckBox>("keepSelectionCheck")->setChecked(true);
    // With keepSelectionCheck ticked, ally 1 moves to (0, 63) and stays selected. A click on
    // another marker takes the selection.
    s.clickCell({24, 38});
    s.clickCell({0, 63});
    QCOMPARE(s.value(QStringLiteral("我方X1")), 0);
    QCOMPARE(s.value(QStringLiteral("我方Y1")), 63);
    QCOMPARE(s.marker(0, 63), warthumb::SelectedColour);
    s.clickCell({22, 20});
    QCOMPARE(s.marker(22, 20), warthumb::SelectedColour);
    QCOMPARE(s.marker(0, 63), warthumb::AllyColour);
    QCOMPARE(s.value(QStringLiteral("敌方X1")), 22);
    // A click off the field does nothing.
    const QImage before = s.form->thumbnail();
    // (2, 2) is off the field, so neither the picture nor any value changes.
    QMouseEvent off(QEvent::MouseButtonPress, QPoint(2, 2), QPoint(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.child<MapImageWidget>("thumbnailImage"), &off);
    QCOMPARE(s.form->thumbnail(), before);
}

void TestBattleDataEditor::listClickSelectsAndShowsTheNote()
{
    Session s;
    s.open();
    // A click on a position line selects that position's marker and shows the line's note.
    s.clickLine(QStringLiteral("敌方Y3"));
    QCOMPARE(s.child<QStatusBar>("noteStatusBar")->currentMessage(), QStringLiteral("敌方人物的Y坐标"));
    QCOMPARE(s.marker(28, 20), warthumb::SelectedColour);
    s.clickLine(QStringLiteral("我方X2"));
    QCOMPARE(s.marker(28, 20), warthumb::EnemyColour);
    QCOMPARE(s.marker(26, 38), warthumb::SelectedColour);
    // A line that is not a position clears the marker selection.
    s.clickLine(QStringLiteral("经验"));
    QCOMPARE(s.marker(26, 38), warthumb::AllyColour);
    QCOMPARE(s.child<QStatusBar>("noteStatusBar")->currentMessage(), QStringLiteral("胜利后获得的经验"));
}

void TestBattleDataEditor::scaleAndCheckBoxesWriteTheIni()
{
    Session s;
    s.open();
    s.child<QSpinBox>("scaleSpin")->setValue(5);
    QCOMPARE(s.child<MapImageWidget>("thumbnailImage")->size(), QSize(640, 640));
    QCOMPARE(s.form->thumbnail().size(), QSize(640, 640));
    QCOMPARE(s.marker(24, 38), warthumb::AllyColour);
    // A new scale is written to the ini as soon as it changes.
    QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("warsmallmapsize"), 0), 5);
    s.child<QCheckBox>("keepSelectionCheck")->setChecked(true);
    QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("W_Modify"), QStringLiteral("selectcontinue"), 0), 1);
    s.open();  // reopened: both settings come back
    QCOMPARE(s.child<QSpinBox>("scaleSpin")->value(), 5);
    QVERIFY(s.child<QCheckBox>("keepSelectionCheck")->isChecked());
    s.child<QCheckBox>("keepSelectionCheck")->setChecked(false);
    QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("W_Modify"), QStringLiteral("selectcontinue"), 1), 0);

    // A scale outside 1..20 in the ini is taken to the nearest end.
    IniFile::writeKey(s.ctx.config.iniPath, QStringLiteral("file"), QStringLiteral("warsmallmapsize"), QStringLiteral("50"));
    s.open();
    QCOMPARE(s.form->scale(), 20);
    QCOMPARE(s.form->thumbnail().size(), QSize(2560, 2560));
}

void TestBattleDataEditor::saveWritesTheFileAndTheBaseData()
{
    Session s;
    s.open();
    const QByteArray original = fileBytes(s.warFile());
    s.choose(1);
    s.prompts.queueText(QStringLiteral("临安夜市"));
    s.form->editLine(s.entry(QStringLiteral("名称")));
    s.clickCell({24, 38});
    s.clickCell({7, 8});
    // A refused save would show the refusal text. Any other last message means the save ran.
    s.press("saveBattlesButton");
    QVERIFY(s.prompts.shown.last() != EditorLoadState::refusalText());
    const QByteArray saved = fileBytes(s.warFile());
    QCOMPARE(saved.size(), original.size());
    // Battle 1 starts at its size; the name follows the 2-byte number, the
    // first ally's cell sits after 5 values, 20 name bytes and 12 allies.
    const int size = int(original.size() / 12);
    const int x1 = size + 2 + 20 + 3 * 2 + 12 * 2;
    QCOMPARE(saved.mid(x1, 2), QByteArray("\x07\x00", 2));
    // Ally 1's Y lies 12 bytes after its X and holds 8.
    QCOMPARE(saved.mid(x1 + 12, 2), QByteArray("\x08\x00", 2));
    QCOMPARE(saved.left(size), original.left(size));  // battle 0 untouched
    // The base data file gets the new name as well, under number 1.
    QCOMPARE(warName(s.ctx.events.BaseWarFile, 1, s.ctx.config.run.datacode), QStringLiteral("1临安夜市"));
    // Read again: the saved state comes back and unsaved changes go.
    s.prompts.queueText(QStringLiteral("9"));
    s.form->editLine(s.entry(QStringLiteral("经验")));
    // Reading again asks about the unsaved experience edit. "不保存" drops it and shows battle 0.
    s.prompts.queueText(QStringLiteral("不保存"));
    s.press("readBattlesButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
    QCOMPARE(s.child<QComboBox>("battleChoice")->currentIndex(), 0);
    s.choose(1);
    // Experience is back to its saved 60, while the moved X is 7 as saved.
    QCOMPARE(s.value(QStringLiteral("经验")), 60);
    QCOMPARE(s.value(QStringLiteral("我方X1")), 7);
}

// A game without a battle file has no battles yet: the first save makes the
// file. A file that is there but cannot be read is never saved over.
void TestBattleDataEditor::missingFileIsMadeByTheFirstSave()
{
    Session s;
    const QByteArray original = fileBytes(s.warFile());
    const int battleSize = int(original.size() / 12);
    // Removing the file leaves no battles to load. The first save then has to create the file.
    QVERIFY(QFile::remove(s.warFile()));
    s.open();
    QCOMPARE(s.prompts.shown, QStringList());
    QVERIFY(!s.form->readFailed());
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 0);
    QCOMPARE(s.form->valueList()->count(), 0);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.press("addBattleButton");
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 1);
    QVERIFY(s.form->isWindowModified());
    s.press("saveBattlesButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否添加项到最后，以当前值为缺省值？"));
    // The last message is still the add question, so the save showed nothing new. The file holds
    // one battle's worth of zero bytes.
    QCOMPARE(fileBytes(s.warFile()), QByteArray(battleSize, '\0'));  // one battle of zeros
    QVERIFY(!s.form->isWindowModified());
}

void TestBattleDataEditor::unreadableFileRefusesToSave()
{
    Session s;
    const QByteArray original = fileBytes(s.warFile());
    QVERIFY(QFile::remove(s.warFile()));
    // A folder in the file's place cannot be read as a file, so the read fails.
    QVERIFY(QDir().mkdir(s.warFile()));  // there, but no file to read
    s.open();
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("打开战斗数据出错！")});
    QVERIFY(s.form->readFailed());
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 0);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.press("addBattleButton");  // a battle may be made, but not saved over what could not be read
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 1);
    s.press("saveBattlesButton");
    // The refusal leaves the folder where it was.
    QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    QVERIFY(QFileInfo(s.warFile()).isDir());
    // Once the file reads again, saving is allowed.
    QVERIFY(QDir().rmdir(s.warFile()));
    QVERIFY(putFile(s.warFile(), original));
    // The added battle is unsaved, so reading again asks first, and "不保存" drops it.
    s.prompts.queueText(QStringLiteral("不保存"));  // the battle made cannot be kept
    s.press("readBattlesButton");
    QVERIFY(!s.form->readFailed());
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 12);
    s.press("saveBattlesButton");
    // The file reads again, and saving unchanged battles writes back the same bytes.
    QCOMPARE(fileBytes(s.warFile()), original);
}

// Whichever step of "保存" the disk refuses, the user is told and the battle
// data keeps its old bytes.
void TestBattleDataEditor::everyDiskFaultIsReportedAndKeepsTheFile()
{
    Session s;
    s.open();
    s.choose(1);
    s.prompts.queueText(QStringLiteral("临安夜市"));
    s.form->editLine(s.entry(QStringLiteral("名称")));
    // sweepSaveFaults repeats the save with each disk step refused in turn. The callback reports
    // success when no "保存失败！" was shown.
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.press("saveBattlesButton");
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    // The save of the battle file takes four disk steps.
    QCOMPARE(sweep.steps, 4);
}

void TestBattleDataEditor::undoRedoSaveWhatDirectChangesSave()
{
    Session direct;
    direct.open();
    makeChanges(direct);
    // The directly saved bytes are what the redone session must write.
    direct.press("saveBattlesButton");
    const QByteArray changed = fileBytes(direct.warFile());

    Session s;
    s.open();
    const QByteArray original = fileBytes(s.warFile());
    const int x1 = s.value(QStringLiteral("我方X1"));
    makeChanges(s);
    QVERIFY(s.form->isWindowModified());
    EditorUndo* undo = EditorUndo::of(s.form.get());
    // The first click in makeChanges only selects, so the seven steps are: the name, the move,
    // experience 9, two adds, experience 77 and the delete.
    QCOMPARE(undo->stack()->count(), 7);  // a selecting click is no step
    // Five undos take back the delete, experience 77, both adds and experience 9. That leaves 12
    // battles, shows battle 1 where the undone edit was made, and keeps the moved X of 7.
    for (int i = 0; i < 5; ++i)
        undo->stack()->undo();
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 12);
    QCOMPARE(s.child<QComboBox>("battleChoice")->currentIndex(), 1);  // the battle the undone step changed
    QCOMPARE(s.value(QStringLiteral("我方X1")), 7);
    // The next undo takes back the move, and both the value and its line show the old X.
    undo->stack()->undo();
    QCOMPARE(s.value(QStringLiteral("我方X1")), x1);
    QCOMPARE(s.shownValue(QStringLiteral("我方X1")), QString::number(x1));
    while (undo->undoAction()->isEnabled())
        undo->undoAction()->trigger();
    // Undoing the name edit restores the name read from the base data.
    QCOMPARE(s.child<QComboBox>("battleChoice")->itemText(1), warName(s.ctx.events.BaseWarFile, 1, s.ctx.config.run.datacode));
    QVERIFY(!s.form->isWindowModified());
    s.press("saveBattlesButton");
    QCOMPARE(fileBytes(s.warFile()), original);

    while (undo->redoAction()->isEnabled())
        undo->redoAction()->trigger();
    // After all redos there are 14 battles less the deleted last one, which makes 13.
    QCOMPARE(s.child<QComboBox>("battleChoice")->count(), 13);
    s.press("saveBattlesButton");
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(fileBytes(s.warFile()), changed);
    QVERIFY(changed != original);
}

void TestBattleDataEditor::closingAsksAboutChanges_data()
{
    closingAnswerRows();
}

void TestBattleDataEditor::closingAsksAboutChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    Session s;
    s.open();
    const QByteArray original = fileBytes(s.warFile());
    s.choose(2);
    // Battle 2 is shown. Its enemy at (25, 20) is selected and then moved, which makes the one
    // unsaved change.
    s.clickCell({25, 20});
    s.clickCell({40, 9});
    QVERIFY(s.form->isWindowModified());
    s.prompts.queueText(answer);
    // close() returns whether the window closed, and this is checked against the row.
    QCOMPARE(s.form->close(), closes);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
    // Whether the file changed shows whether the answer saved.
    QCOMPARE(fileBytes(s.warFile()) != original, saved);
}

QTEST_MAIN(TestBattleDataEditor)
#include "tst_battledataeditor.moc"
