// RecordEditor driven as a user would: slots, categories, items, edits, bulk
// changes, items added and removed, saves.

#include "support/savefaults.h"
#include "support/testgame.h"
#include "core/records/rfile.h"
#include "core/records/ritemnames.h"
#include "core/records/ritems.h"
#include "core/records/rslots.h"
#include "gui/common/columnvaluelist.h"
#include "gui/records/recordpicker.h"
#include "gui/records/recordeditor.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/picturewindowtest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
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
    // Members are built in declaration order, so game, prompts and ctx already exist when services
    // is built; ctx only receives the loaded game later, in the constructor body.
    AppServices services{ctx, prompts};
    // Declared before form, so it is destroyed after the editor; the editor reaches it only
    // through keptFormNamed.
    std::unique_ptr<RecordPicker> picker = std::make_unique<RecordPicker>();
    std::unique_ptr<RecordEditor> form;

    Session()
    {
        // The game is loaded before keptFormNamed is set and before the editor is built, so the
        // editor's constructor sees the loaded game.
        ctx = game.load(prompts);
        // A request for the form named "RecordPicker" gets this session's picker, so a reference
        // edit opens a dialog the tests can reach and drive; every other name gets nullptr.
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("RecordPicker") ? picker.get() : nullptr;
        };
        // Built last, once ctx and keptFormNamed are in place, and given the same starting size in
        // every run.
        form = std::make_unique<RecordEditor>(services);
        form->resize(1000, 640);
        form->show();
    }
    // Finds the button by object name and clicks it, so its clicked signal runs as a user's click
    // would.
    void click(const char* button) { form->findChild<QPushButton*>(QString::fromLatin1(button))->click(); }
    template <class T> T* child(const char* name) { return form->findChild<T*>(QString::fromLatin1(name)); }
    // Text of line i of the check list: label, padding and value.
    QString line(int i) const { return form->checkList()->item(i)->text(); }
    // Searches the editor's line map by label from the start. The first match wins, and -1 means
    // the label is not in the shown category.
    int lineOf(const QString& label) const
    {
        for (size_t i = 0; i < form->lineMap().size(); ++i)
            if (form->lineMap()[i].name == label)
                return int(i);
        return -1;
    }
    // Drops the label's characters and trims the padding. For example, "姓名  萧远航" loses the two
    // characters of 姓名 and then its blanks, leaving "萧远航".
    QString value(int i) const { return line(i).mid(form->lineMap()[size_t(i)].name.size()).trimmed(); }
    // Selects the category first, then the item, since the item number counts within the selected
    // category.
    void show(int category, int item)
    {
        form->selectCategory(category);
        form->selectItem(item);
    }
};

// The R file pair of a slot as it is on disk.
QByteArray slotBytes(const GameContext& ctx, int slot)
{
    // RIDX bytes come first, then RGRP bytes. A file that will not open adds nothing to the
    // result.
    QByteArray bytes;
    for (const QString& name : {ctx.config.files.saveSlots[slot].RIDX, ctx.config.files.saveSlots[slot].RGRP}) {
        QFile f(ctx.config.gameFile(name));
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll();
    }
    return bytes;
}

// A modder's session of changes: a name, a bulk change, an item added,
// another removed, and the placeholder item of an empty category filled.
void makeChanges(Session& s)
{
    // Five changes, which undoRedoSaveWhatDirectChangesSave later finds as five undo steps.
    s.show(1, 2);
    // The text is queued before editLine, which takes the new value from the prompts.
    s.prompts.queueText(QStringLiteral("楚天阔"));
    s.form->editLine(s.lineOf(QStringLiteral("姓名")));
    s.show(1, 1);
    // Only the level line is checked, so "+ 5" reaches that line alone.
    s.form->checkList()->setChecked(s.lineOf(QStringLiteral("等级")), true);
    s.child<QComboBox>("operationChoice")->setCurrentText(QStringLiteral("+"));
    s.child<QLineEdit>("operandEdit")->setText(QStringLiteral("5"));
    s.click("assignButton");
    s.show(4, 6);
    // Ok answers the add-item confirmation; a Cancel would leave the category as it was.
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("addItemButton");
    s.show(2, 0);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("removeItemButton");
    // Category 0 is the one readSlotWithEmptyCategory emptied, so item 0 here is its placeholder,
    // and its first line takes 7.
    s.show(0, 0);
    s.prompts.queueText(QStringLiteral("7"));
    s.form->editLine(0);
}

// Slot 1 becomes slot 0 with its first category emptied (the window shows a
// zeroed placeholder item there) and is read into the window.
void readSlotWithEmptyCategory(Session& s)
{
    // Reads slot 0 straight from disk into a separate tree, not through the window.
    TRFile file;
    QVERIFY(readRSlot(s.ctx.config, s.ctx.records.RLayout, 0, file));
    // Clearing the items of category 0 leaves a slot whose first category holds nothing.
    file.Rtype[0].Rdata.clear();
    // The result is written to slot 1, which the window then reads, so slot 0 keeps its bytes.
    QVERIFY(writeRSlot(s.ctx.config, 1, file));
    s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
    s.click("readSlotButton");
}

// Selects the slot and clicks save; any confirmation the save asks for must already be queued.
void saveInto(Session& s, int slot)
{
    s.child<QComboBox>("slotChoice")->setCurrentIndex(slot);
    s.click("saveSlotButton");
}

} // namespace

// Each slot builds its own Session, so no edit or read carries over from one slot to the next.
class TestREditor : public QObject {
    Q_OBJECT
private slots:
    // The rows come from mainWindowSizeRows, each carrying the size column that fitsTheMainWindow
    // fetches.
    void fitsTheMainWindow_data() { mainWindowSizeRows(); }
    void fitsTheMainWindow();
    void opensSlotZeroAndListsAnItem();
    void referencesShowTheReferencedName();
    void editsStringsNumbersAndReferences();
    void bulkChangeOnCheckedLinesAndRanges();
    void bulkChangeStopsAtDivisionByZero();
    void checkAllNoneInvert();
    void appendsCopiesAndRemovesItems();
    void savingSlotZeroRenamesEverywhere();
    void savingIntoAnotherSlotAsks();
    void failedReadsAndSaves();
    void everyDiskFaultIsReportedAndKeepsTheSlot();
    void enterInToRereadsTheSlot();
    void staysUsableOnFiveThousandItems();
    void opensOverTheFreeAreaOfTheMainWindow();
    void noValueIsCut();
    void undoRedoSaveWhatDirectChangesSave();
    void closingAndRereadingAskAboutChanges_data();
    void closingAndRereadingAskAboutChanges();
    void screenshot();
};

void TestREditor::opensSlotZeroAndListsAnItem()
{
    Session s;
    // There are three slots, the second shown as 进度一, and six categories, with the window opening
    // at category 0.
    QCOMPARE(s.child<QComboBox>("slotChoice")->count(), 3);
    QCOMPARE(s.child<QComboBox>("slotChoice")->itemText(1), QStringLiteral("进度一"));
    QCOMPARE(s.child<QComboBox>("categoryChoice")->count(), 6);
    QCOMPARE(s.form->category(), 0);
    QVERIFY(s.child<QPushButton>("exportExcelButton")->isEnabled());
    QVERIFY(s.child<QPushButton>("quickImportExcelButton")->isEnabled());

    s.child<QComboBox>("categoryChoice")->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox sends only for a user's choice, so
    // the signal is emitted by hand to run the editor's category change.
    emit s.child<QComboBox>("categoryChoice")->activated(1);
    // Item entries are the item number followed by its name, so item 3 reads "3沈寒烟".
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(3), QStringLiteral("3沈寒烟"));
    QCOMPARE(s.form->item(), 0);
    const int name = s.lineOf(QStringLiteral("姓名"));
    // The label is padded with blanks before its value.
    QVERIFY(s.line(name).startsWith(QStringLiteral("姓名  ")));
    QVERIFY(s.line(name).endsWith(QStringLiteral("萧远航")));
    // A group repeated ten times with two members: labels carry the repetition.
    const int art0 = s.lineOf(QStringLiteral("武功0"));
    QCOMPARE(s.form->lineMap()[size_t(art0) + 1].name, QStringLiteral("武功等级0"));
    QCOMPARE(s.form->lineMap()[size_t(art0) + 2].name, QStringLiteral("武功1"));
    // The list has one column per full 300 pixels of its width, plus one: a list 700 pixels wide
    // gives 700 / 300 + 1 = 3 columns.
    QCOMPARE(s.form->checkList()->columns(), s.form->checkList()->width() / 300 + 1);

    // Clicking a line shows that field's description in the status bar.
    QTest::mouseClick(s.form->checkList()->viewport(), Qt::LeftButton, {},
                      s.form->checkList()->visualItemRect(s.form->checkList()->item(name)).center());
    QCOMPARE(s.child<QStatusBar>("statusBar")->currentMessage(), QStringLiteral("人物姓名"));
}

void TestREditor::referencesShowTheReferencedName()
{
    Session s;
    // Reading slot 2 replaces the tree the window opened with.
    s.child<QComboBox>("slotChoice")->setCurrentIndex(2);
    s.click("readSlotButton");
    s.show(1, 0);
    QCOMPARE(s.value(s.lineOf(QStringLiteral("武器"))), QStringLiteral("48紫电青霜"));  // only slot 2 has it
    QCOMPARE(s.value(s.lineOf(QStringLiteral("武功2"))), QStringLiteral("9惊鸿剑"));
    // An empty reference, -1, is shown bare, with no name after it.
    QCOMPARE(s.value(s.lineOf(QStringLiteral("武功5"))), QStringLiteral("-1"));
    s.show(5, 1);  // shops: references into things, no names of their own
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(1), QStringLiteral("1"));
    QCOMPARE(s.value(s.lineOf(QStringLiteral("商品0"))), QStringLiteral("46女儿红"));
}

void TestREditor::editsStringsNumbersAndReferences()
{
    Session s;
    s.show(1, 2);
    const int name = s.lineOf(QStringLiteral("姓名"));
    // Renaming item 2 also renames its entry in the item list, and item 2 stays on show.
    s.prompts.queueText(QStringLiteral("楚天阔"));
    s.form->editLine(name);
    QCOMPARE(s.value(name), QStringLiteral("楚天阔"));
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(2), QStringLiteral("2楚天阔"));
    QCOMPARE(s.form->item(), 2);

    const int level = s.lineOf(QStringLiteral("等级"));
    // A value that is not an integer is refused with a message, and the line keeps 15.
    s.prompts.queueText(QStringLiteral("abc"));
    s.form->editLine(level);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("“abc”不是有效的整数"));
    QCOMPARE(s.value(level), QStringLiteral("15"));
    s.prompts.queueText(QStringLiteral("30"));
    s.form->editLine(level);
    QCOMPARE(s.value(level), QStringLiteral("30"));
    s.prompts.queueText(QStringLiteral("  31"));  // leading blanks are fine, as the platform's StrToInt takes them
    s.form->editLine(level);
    QCOMPARE(s.value(level), QStringLiteral("31"));
    // A trailing blank is refused, unlike the leading ones above, so the line keeps 31.
    s.prompts.queueText(QStringLiteral("32 "));
    s.form->editLine(level);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("“32 ”不是有效的整数"));
    QCOMPARE(s.value(level), QStringLiteral("31"));

    const int weapon = s.lineOf(QStringLiteral("武器"));
    // The zero-delay timer fires inside the modal picker that editLine opens. Entries are offset
    // by one because "-1" comes first, so choosing entry 13 sets item 12, shown below as "12紫电剑".
    QTimer::singleShot(0, [&] {
        QCOMPARE(s.picker->list()->itemText(0), QStringLiteral("-1"));
        QCOMPARE(s.picker->list()->currentIndex(), 15);  // item 14 after "-1"
        QCOMPARE(s.picker->findChild<QLabel*>(QStringLiteral("categoryLabel"))->text(), QStringLiteral("物品"));
        s.picker->list()->setCurrentIndex(13);
        s.picker->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    s.form->editLine(weapon);
    QCOMPARE(s.value(weapon), QStringLiteral("12紫电剑"));
}

void TestREditor::bulkChangeOnCheckedLinesAndRanges()
{
    Session s;
    s.show(1, 1);
    const int name = s.lineOf(QStringLiteral("姓名")), level = s.lineOf(QStringLiteral("等级"));
    const int attack = s.lineOf(QStringLiteral("攻击力"));
    // The name line is checked too. "+ 5" leaves a string line as it was, while level goes from 12
    // to 17 and attack from 56 to 61.
    s.form->checkList()->setChecked(name, true);
    s.form->checkList()->setChecked(level, true);
    s.form->checkList()->setChecked(attack, true);
    s.child<QComboBox>("operationChoice")->setCurrentText(QStringLiteral("+"));
    s.child<QLineEdit>("operandEdit")->setText(QStringLiteral("5"));
    s.click("assignButton");
    QCOMPARE(s.value(name), QStringLiteral("柳青衣"));
    QCOMPARE(s.value(level), QStringLiteral("17"));
    QCOMPARE(s.value(attack), QStringLiteral("61"));
    // A finished bulk change clears every check.
    QVERIFY(s.form->checkList()->checkedLines().empty());

    // Range scope takes line numbers from the two edits instead of the checks.
    s.child<QRadioButton>("rangeScopeRadio")->setChecked(true);
    QVERIFY(!s.child<QRadioButton>("checkedScopeRadio")->isChecked());
    // The range runs from the attack line to the level line in reverse order, and both ends still
    // change: level 17 * 2 = 34, attack 61 * 2 = 122.
    s.child<QLineEdit>("rangeFromEdit")->setText(QString::number(attack));
    s.child<QLineEdit>("rangeToEdit")->setText(QString::number(level));  // swapped ends
    s.child<QComboBox>("operationChoice")->setCurrentText(QStringLiteral("*"));
    s.child<QLineEdit>("operandEdit")->setText(QStringLiteral("2"));
    s.click("assignButton");
    QCOMPARE(s.value(level), QStringLiteral("34"));
    QCOMPARE(s.value(attack), QStringLiteral("122"));

    s.child<QLineEdit>("rangeFromEdit")->setText(QStringLiteral("900"));
    s.child<QLineEdit>("rangeToEdit")->setText(QStringLiteral("100000"));
    s.click("assignButton");  // beyond the list: nothing to change, nothing shown
    QVERIFY(s.prompts.shown.isEmpty());
}

void TestREditor::bulkChangeStopsAtDivisionByZero()
{
    Session s;
    s.show(1, 1);
    const int name = s.lineOf(QStringLiteral("姓名")), nick = s.lineOf(QStringLiteral("外号"));
    const int sex = s.lineOf(QStringLiteral("性别"));
    // Three lines are checked: two string lines and the number line 性别.
    for (int l : {name, nick, sex})
        s.form->checkList()->setChecked(l, true);
    s.child<QComboBox>("operationChoice")->setCurrentText(QStringLiteral("/"));
    s.child<QLineEdit>("operandEdit")->setText(QStringLiteral("0"));
    s.click("assignButton");
    // The run shows a single message and leaves the number line at 1.
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("Division by zero")});
    QCOMPARE(s.value(sex), QStringLiteral("1"));

    // "=" with a text: the string lines take it, the number line stops the run.
    for (int l : {name, nick, sex})
        s.form->checkList()->setChecked(l, true);
    // With the three lines checked again, "=" assigns the text to each.
    s.child<QComboBox>("operationChoice")->setCurrentText(QStringLiteral("="));
    s.child<QLineEdit>("operandEdit")->setText(QStringLiteral("无名"));
    s.click("assignButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("“无名”不是有效的整数"));
    QCOMPARE(s.value(name), QStringLiteral("无名"));
    QCOMPARE(s.value(nick), QStringLiteral("无名"));
    // The new name also shows in the item list entry.
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(1), QStringLiteral("1无名"));
}

void TestREditor::checkAllNoneInvert()
{
    Session s;
    s.show(3, 0);
    ColumnValueList* list = s.form->checkList();
    s.click("selectAllButton");
    QCOMPARE(int(list->checkedLines().size()), list->count());
    list->setChecked(0, false);
    s.click("invertSelectionButton");
    QCOMPARE(list->checkedLines(), std::vector<int>{0});
    s.click("selectNoneButton");
    QVERIFY(list->checkedLines().empty());
}

void TestREditor::appendsCopiesAndRemovesItems()
{
    Session s;
    s.show(4, 6);
    // Cancel at the confirmation leaves the 30 items as they are.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    s.click("addItemButton");
    QCOMPARE(s.form->records().Rtype[4].Rdata.size(), 30u);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("addItemButton");
    // The confirmation's caption is the one for appending at the end.
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("添加项到最后"));
    QCOMPARE(s.form->records().Rtype[4].Rdata.size(), 31u);
    // The new item becomes the shown one, numbered 30 in a list that now holds 31.
    QCOMPARE(s.form->item(), 30);
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(30), QStringLiteral("30紫霞神功"));

    // Removing item 5 of 31 leaves 30 items, and number 5 stays on show.
    s.form->selectItem(5);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("removeItemButton");
    QCOMPARE(s.form->records().Rtype[4].Rdata.size(), 30u);
    QCOMPARE(s.form->item(), 5);
    // This removes item 29, the last of the 30.
    s.form->selectItem(29);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.click("removeItemButton");
    QCOMPARE(s.form->item(), -1);  // the shown item went: nothing is shown
    QCOMPARE(s.form->checkList()->count(), 0);

    // Category 0 holds a single item, so removal is refused with a message and the item stays.
    s.show(0, 0);
    s.click("removeItemButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("存在的项目数量太少（小于1），请不要删除！"));
    QCOMPARE(s.form->records().Rtype[0].Rdata.size(), 1u);
}

void TestREditor::savingSlotZeroRenamesEverywhere()
{
    Session s;
    // The name line of category 2, item 10 is edited.
    s.show(2, 10);
    s.prompts.queueText(QStringLiteral("青冥剑"));
    s.form->editLine(s.lineOf(QStringLiteral("物品名")));
    // Before the save, the names in ctx.records still hold the old name; the edit lives only in
    // the window's tree.
    QCOMPARE(rItemName(s.ctx.records, s.ctx.config.run.datacode, 2, 10), QStringLiteral("10青锋剑"));
    s.click("saveSlotButton");
    QVERIFY(!s.prompts.shown.contains(QStringLiteral("保存失败！")));
    // After the save, the shared names read the new one.
    QCOMPARE(rItemName(s.ctx.records, s.ctx.config.run.datacode, 2, 10), QStringLiteral("10青冥剑"));

    // The rest of the slot is untouched: only the ten name bytes differ.
    TRFile fresh;
    // Slot 0, read again from disk, holds the new name and leaves an unrelated name, category 1
    // item 39, as it was.
    QVERIFY(readRSlot(s.ctx.config, s.ctx.records.RLayout, 0, fresh));
    QCOMPARE(rItemNameOf(fresh, 2, 10, s.ctx.config.run.datacode), QStringLiteral("青冥剑"));
    QCOMPARE(rItemNameOf(fresh, 1, 39, s.ctx.config.run.datacode), QStringLiteral("沈千山"));
}

// A slot chosen in the list without 读取进度 is not written over with the
// items on show unless the user says so.
void TestREditor::savingIntoAnotherSlotAsks()
{
    Session s;
    s.show(2, 10);
    s.prompts.queueText(QStringLiteral("青冥剑"));
    s.form->editLine(s.lineOf(QStringLiteral("物品名")));
    // Both slots' bytes are taken after the edit and before any save.
    const QByteArray slot0 = slotBytes(s.ctx, 0), slot1 = slotBytes(s.ctx, 1);

    // Answering No leaves both slots' files byte for byte unchanged and keeps the window marked
    // modified.
    s.prompts.queueAnswer(Prompts::Answer::No);
    saveInto(s, 1);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("当前数据读自初始进度，确定要保存到进度一吗？"));
    QCOMPARE(slotBytes(s.ctx, 0), slot0);
    QCOMPARE(slotBytes(s.ctx, 1), slot1);
    QVERIFY(s.form->isWindowModified());

    // Answering Yes writes slot 1 and clears the modified mark, while slot 0 is still untouched.
    s.prompts.queueAnswer(Prompts::Answer::Yes);
    saveInto(s, 1);
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(slotBytes(s.ctx, 0), slot0);
    TRFile written;
    QVERIFY(readRSlot(s.ctx.config, s.ctx.records.RLayout, 1, written));
    QCOMPARE(rItemNameOf(written, 2, 10, s.ctx.config.run.datacode), QStringLiteral("青冥剑"));

    // The items now belong to the slot they went to: saving there again asks nothing.
    const qsizetype asked = s.prompts.shown.size();
    saveInto(s, 1);
    QCOMPARE(s.prompts.shown.size(), asked);
    saveInto(s, 0);  // no answer queued: the question's default, No
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("当前数据已保存在进度一，确定要保存到初始进度吗？"));
    QCOMPARE(slotBytes(s.ctx, 0), slot0);
}

void TestREditor::failedReadsAndSaves()
{
    Session s;
    // Slot 1's group file now names a file that does not exist, so reading it fails.
    s.ctx.config.files.saveSlots[1].RGRP = QStringLiteral("save\\missing.grp");
    s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
    s.click("readSlotButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取R文件失败！"));
    // The failed read keeps the category list but leaves no items and no lines.
    QCOMPARE(s.child<QComboBox>("categoryChoice")->count(), 6);
    QCOMPARE(s.child<QComboBox>("itemChoice")->count(), 0);
    QCOMPARE(s.form->checkList()->count(), 0);
    s.click("saveSlotButton");  // an empty tree is never written over the slot
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("打开时读取文件失败，为免覆盖游戏文件，不能保存！"));
    QVERIFY(!QFile::exists(s.ctx.config.gameFile(QStringLiteral("save/missing.grp"))));

    // Slot 2 reads without trouble; its group file is then pointed into a directory that does not
    // exist, so the save fails.
    s.child<QComboBox>("slotChoice")->setCurrentIndex(2);
    s.click("readSlotButton");
    s.ctx.config.files.saveSlots[2].RGRP = QStringLiteral("nowhere\\r2.grp");
    s.click("saveSlotButton");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存失败！"));
}

void TestREditor::enterInToRereadsTheSlot()
{
    Session s;
    s.show(1, 0);
    const int level = s.lineOf(QStringLiteral("等级"));
    // The level of category 1, item 0 is set to 9, which leaves an unsaved change.
    s.prompts.queueText(QStringLiteral("9"));
    s.form->editLine(level);
    QCOMPARE(s.value(level), QStringLiteral("9"));
    QLineEdit* to = s.child<QLineEdit>("rangeToEdit");
    // The edit already held "0", and the letter is refused.
    QTest::keyClicks(to, QStringLiteral("x1"));
    QCOMPARE(to->text(), QStringLiteral("01"));  // digits only
    s.prompts.queueText(QStringLiteral("不保存"));  // rereading would drop the edit: asked first
    // Return in the range edit rereads the slot; answering 不保存 drops the edit.
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
    QCOMPARE(s.form->category(), 0);
    s.show(1, 0);
    // The reread brings back the level stored on disk, 1.
    QCOMPARE(s.value(level), QStringLiteral("1"));
}

void TestREditor::staysUsableOnFiveThousandItems()
{
    Session s;
    TRFile big;
    QVERIFY(readRSlot(s.ctx.config, s.ctx.records.RLayout, 0, big));
    TRtype& people = big.Rtype[1];
    // Appends copies of the first 40 items in turn until there are 5000: at 40 items item 0 is
    // copied, at 41 item 1, and so on.
    while (people.Rdata.size() < 5000)
        appendRItem(s.ctx.records.RLayout[1], people, &people.Rdata[people.Rdata.size() % 40]);
    // Written to slot 1 so the window reads it as a user would.
    QVERIFY(writeRSlot(s.ctx.config, 1, big));

    s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
    s.click("readSlotButton");
    s.form->selectCategory(1);
    // Selects the last of the 5000 items.
    s.form->selectItem(4999);
    s.click("selectAllButton");
    QCOMPARE(s.child<QComboBox>("itemChoice")->count(), 5000);
    QCOMPARE(s.child<QComboBox>("itemChoice")->itemText(4999), QStringLiteral("4999") + rItemNameOf(big, 1, 4999, s.ctx.config.run.datacode));
    // Check all checks every line of that item.
    QCOMPARE(s.form->checkList()->checkedLines().size(), s.form->lineMap().size());
}

void TestREditor::opensOverTheFreeAreaOfTheMainWindow()
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    AppServices services{ctx, prompts};
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    auto* form = new RecordEditor(services);
    // The editor goes into a sub-window of a 1000 x 700 MDI area.
    QMdiSubWindow* sub = area.addSubWindow(form);
    sub->show();
    // The sub-window takes the whole viewport, starting at its top-left corner.
    QCOMPARE(sub->geometry(), QRect(QPoint(0, 0), area.viewport()->size()));
    form->selectCategory(1);
    // One column holds as many lines as its height allows; far more than the nine of a window at its smallest.
    const ColumnValueList* list = form->checkList();
    QVERIFY(list->viewport()->height() / list->gridSize().height() >= 25);
}

void TestREditor::noValueIsCut()
{
    // A mod may label its fields at length; the column grows instead of cutting the value.
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    // The label of the 姓名 field in category 1 is replaced with a long one before the editor is
    // built.
    for (TRtermini& def : ctx.records.RLayout[1].Rterm)
        if (def.name == QStringLiteral("姓名"))
            def.name = QStringLiteral("人物在江湖上行走时所用的全名以及所有的别号和称呼");
    AppServices services{ctx, prompts};
    RecordEditor form(services);
    form.show();
    form.selectCategory(1);
    ColumnValueList* list = form.checkList();
    // The check box's width plus a line's text width is the least each cell must have.
    const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
    // At each of three widths, every line's cell must fit its check box and its whole text.
    for (int width : {800, 1180, 1600}) {
        form.resize(width, 600);
        // processEvents lets the list lay itself out again after the resize.
        QApplication::processEvents();
        for (int i = 0; i < list->count(); ++i) {
            const QRect cell = list->visualRect(list->model()->index(i, 0));
            QVERIFY2(cell.width() >= box + list->fontMetrics().horizontalAdvance(list->item(i)->text()),
                     qPrintable(QStringLiteral("%1 px: line %2 \"%3\" is cut").arg(width).arg(i).arg(list->item(i)->text())));
        }
    }
    // The first line's text still ends with 0.
    QVERIFY(list->item(0)->text().endsWith(QLatin1String("0")));
}

void TestREditor::undoRedoSaveWhatDirectChangesSave()
{
    // This session makes the same changes and saves them directly, giving the bytes the
    // undo-and-redo session must match.
    Session direct;
    readSlotWithEmptyCategory(direct);
    makeChanges(direct);
    saveInto(direct, 1);

    Session s;
    readSlotWithEmptyCategory(s);
    // Slot 1 as readSlotWithEmptyCategory wrote it, placeholder category included.
    const QByteArray loaded = slotBytes(s.ctx, 1);
    // The emptied category is shown with a placeholder item.
    QVERIFY(s.form->records().Rtype[0].placeholder);
    makeChanges(s);
    QVERIFY(s.form->isWindowModified());
    EditorUndo* undo = EditorUndo::of(s.form.get());
    // One step for each of the five changes in makeChanges.
    QCOMPARE(undo->stack()->count(), 5);
    // Undoes until nothing is left, which also clears the modified mark.
    while (undo->undoAction()->isEnabled())
        undo->undoAction()->trigger();
    QVERIFY(!s.form->isWindowModified());
    s.prompts.queueAnswer(Prompts::Answer::Yes);  // read from slot 1
    saveInto(s, 2);  // everything undone: the slot as it was read, placeholder and all
    QCOMPARE(slotBytes(s.ctx, 2), loaded);
    // The appended item is gone again, so category 4 is back to 30 items.
    QCOMPARE(s.form->records().Rtype[4].Rdata.size(), 30u);

    // Redoes every step.
    while (undo->redoAction()->isEnabled())
        undo->redoAction()->trigger();
    QCOMPARE(s.form->category(), 0);  // the last step's item is on show
    QVERIFY(s.value(0).endsWith(QStringLiteral("7")));
    QVERIFY(s.form->isWindowModified());
    s.prompts.queueAnswer(Prompts::Answer::Yes);  // last saved to slot 2
    saveInto(s, 1);
    QVERIFY(!s.form->isWindowModified());
    // The redone changes save the same bytes as the direct changes, and those bytes differ from
    // what was read.
    QCOMPARE(slotBytes(s.ctx, 1), slotBytes(direct.ctx, 1));
    QVERIFY(slotBytes(s.ctx, 1) != loaded);
}

void TestREditor::closingAndRereadingAskAboutChanges_data()
{
    // answer is the text given to the save question; saved says whether slot 0 is written; goesOn
    // says whether the close or the reread goes ahead.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("保存") << "保存" << true << true;
    QTest::newRow("不保存") << "不保存" << false << true;
    QTest::newRow("取消") << "取消" << false << false;
}

// The same question before the window closes and before 读取进度 replaces the edits.
void TestREditor::closingAndRereadingAskAboutChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    QFETCH(bool, goesOn);
    // Each answer is tried once while closing and once while rereading, each time in a fresh
    // Session.
    for (const bool closing : {true, false}) {
        Session s;
        const QByteArray loaded = slotBytes(s.ctx, 0);
        s.show(1, 0);
        const int level = s.lineOf(QStringLiteral("等级"));
        const QString before = s.value(level);
        s.prompts.queueText(QStringLiteral("9"));
        s.form->editLine(level);
        // The [*] in the title marks where Qt shows the modified mark.
        QCOMPARE(s.form->windowTitle(), QStringLiteral("R文件编辑[*]"));
        s.prompts.queueText(answer);
        if (closing) {
            // close returns whether the window closed.
            QCOMPARE(s.form->close(), goesOn);
        } else {
            s.click("readSlotButton");
            QCOMPARE(s.form->category(), goesOn ? 0 : 1);  // reread: back at the first category
            s.show(1, 0);
            // A reread without saving brings back the earlier value; saving writes 9, which the
            // reread reads back; cancelling keeps the edit.
            QCOMPARE(s.value(level), goesOn && !saved ? before : QStringLiteral("9"));
        }
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
        // The slot's bytes change only when the answer saves.
        QCOMPARE(slotBytes(s.ctx, 0) != loaded, saved);
        // The window stays modified when the answer cancels, and after a close without saving,
        // since nothing was reread.
        QCOMPARE(s.form->isWindowModified(), !goesOn || (closing && !saved));
    }
}

void TestREditor::screenshot()
{
    Session s;
    // Slot 2, category 1, item 0, with the level line checked.
    s.child<QComboBox>("slotChoice")->setCurrentIndex(2);
    s.click("readSlotButton");
    s.show(1, 0);
    s.form->checkList()->setChecked(s.lineOf(QStringLiteral("等级")), true);
    s.form->resize(1180, 700);
    // A short wait lets the resize and painting finish before the grab.
    QTest::qWait(50);
    QTemporaryDir tmp;
    // When VASTOR_SHOT_DIR is set, the picture is kept there; otherwise it goes to a temporary
    // directory that is removed when tmp goes out of scope.
    const QString path = qEnvironmentVariable("VASTOR_SHOT_DIR", tmp.path()) + QStringLiteral("/tform5.png");
    QVERIFY(s.form->grab().save(path));
}

// Whichever step of the save the disk refuses, the user is told and the
// slot's files keep their old bytes.
void TestREditor::everyDiskFaultIsReportedAndKeepsTheSlot()
{
    Session s;
    s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
    // Slot 1 is read first, so saving back into it asks nothing.
    s.click("readSlotButton");
    s.show(2, 10);
    s.prompts.queueText(QStringLiteral("青冥剑"));
    s.form->editLine(s.lineOf(QStringLiteral("物品名")));
    // The callback clears the messages, saves once and returns true when 保存失败！ was not shown. The
    // sweep must report no problem text and at least eight steps.
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.click("saveSlotButton");
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    QVERIFY(sweep.steps >= 8);
}

// Defines main, which builds the application object and runs every private slot of TestREditor.
QTEST_MAIN(TestREditor)
// Every button, "赋值选中" and the undo pair included, lies inside the editor in
// the MDI area of a 1024 x 768 and of a 1920 x 1080 main window.
void TestREditor::fitsTheMainWindow()
{
    QFETCH(QSize, size);
    Session s;
    // whatDoesNotFit gives an empty text when everything fits in a main window of the given size.
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
    QVERIFY(s.child<QPushButton>("undoButton"));
}

#include "tst_recordeditor.moc"
