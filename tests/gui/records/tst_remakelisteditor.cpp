// RemakeListEditor: the remake's four list tables, edited entry by entry and saved.

#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/editorundo.h"
#include "gui/records/remakelisteditor.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>
#include <memory>

namespace {

// Each test gets its own game copy, prompts and context; members are built in declaration order,
// so services is made from ctx and prompts before the constructor body loads the game into ctx.
struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<RemakeListEditor> form;

    // The game is loaded before open(), so the editor built there reads the loaded tables.
    Session() { ctx = game.load(prompts); open(); }
    void open()
    {
        // open() can be called again after form.reset() to build a fresh editor on the same
        // context, which is how contentsOutliveTheWindow shows that values live in ctx and not in
        // the window.
        form = std::make_unique<RemakeListEditor>(services);
        form->show();
    }
    // Tables counted from 1 in the window's order: leave, effect, weapon and skill, experience.
    QScrollBar* scroll(int table)
    {
        // The table number is counted from 1, so scroll(1) is names[0], the leave table, and
        // scroll(4) is names[3], the experience table.
        static const char* const names[] = {"departureScroll", "effectScroll", "weaponSkillScroll", "experienceScroll"};
        return form->findChild<QScrollBar*>(QString::fromLatin1(names[table - 1]));
    }
    // The tests index these by position: lists()[0] is the character list, [1] the weapon list and
    // [2] the skill list; edits()[0] is the effect value, [1] the bonus and [2] the experience
    // value.
    QList<QComboBox*> lists() { return form->findChildren<QComboBox*>(); }
    QList<QLineEdit*> edits() { return form->findChildren<QLineEdit*>(); }
    // The save goes through the button as a user's would, so any failure message ends up in
    // prompts.shown.
    void save() { form->findChild<QPushButton*>(QStringLiteral("saveButton"))->click(); }
};

// The four list files as they are on disk.
QByteArray listBytes(const Session& s)
{
    // The files are joined in the order Leave, Effect, Match, Exp, so one comparison covers all
    // four tables.
    QByteArray bytes;
    for (const QString& file : {s.ctx.config.files.Leave, s.ctx.config.files.Effect, s.ctx.config.files.Match, s.ctx.config.files.Exp})
        bytes += fileBytes(s.ctx.config.gameFile(file));
    return bytes;
}

// Typed experience, a weapon picked, a bonus typed over its old value.
void makeChanges(Session& s)
{
    // The experience field is not cleared first, so "34" is appended to entry 9's loaded value and
    // the result depends on it.
    s.scroll(4)->setValue(9);
    QTest::keyClicks(s.edits()[2], QStringLiteral("34"));
    s.scroll(3)->setValue(20);
    s.lists()[1]->setCurrentIndex(12);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand to store the pick as a click would.
    emit s.lists()[1]->activated(12);
    // Cleared first so the bonus becomes exactly -7; these three edits are the three undo steps
    // counted later.
    s.edits()[1]->clear();
    QTest::keyClicks(s.edits()[1], QStringLiteral("-7"));
}

qint64 sizeOf(const QString& path)
{
    // QFileInfo reports size 0 for a missing file.
    return QFileInfo(path).size();
}

} // namespace

class TestRemakeListEditor : public QObject {
    Q_OBJECT
private slots:
    void showsEntriesWithNamesFromTheBaseRecords();
    void editsAreStoredAtOnceAndSaved();
    void contentsOutliveTheWindow();
    void everyDiskFaultIsReportedAndKeepsTheTables();
    void refusesToSaveAfterAFailedRead();
    void undoRedoSaveWhatDirectChangesSave();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void screenshot();
};

void TestRemakeListEditor::showsEntriesWithNamesFromTheBaseRecords()
{
    Session s;
    // Maxima of 99, 199, 99 and 99 mean 100, 200, 100 and 100 entries per table.
    const int maxima[] = {99, 199, 99, 99};
    for (int t = 0; t < 4; ++t)
        QCOMPARE(s.scroll(t + 1)->maximum(), maxima[t]);
    QComboBox* member = s.lists()[0];
    QCOMPARE(member->count(), 40);
    QCOMPARE(member->currentText(), QStringLiteral("1柳青衣"));
    QCOMPARE(s.lists()[1]->currentText(), QStringLiteral("10青锋剑"));
    QCOMPARE(s.lists()[2]->currentText(), QStringLiteral("1流云剑法"));
    // Entry 60 of the leave table holds -1.
    s.scroll(1)->setValue(60);  // -1: the first entry is shown
    QCOMPARE(member->currentIndex(), 0);

    s.ctx.records.remakeLists.Leave[5] = 77;  // beyond the characters: nothing selected
    s.scroll(1)->setValue(5);
    QCOMPARE(member->currentIndex(), -1);
    QCOMPARE(s.ctx.records.remakeLists.Leave[5], 77);
}

void TestRemakeListEditor::editsAreStoredAtOnceAndSaved()
{
    Session s;
    s.scroll(4)->setValue(9);
    QLineEdit* exp = s.edits()[2];
    exp->clear();
    QTest::keyClicks(exp, QStringLiteral("1234"));
    QCOMPARE(s.ctx.records.remakeLists.Exp[9], 1234);
    QTest::keyClicks(exp, QStringLiteral("x"));
    // The field now reads "1234x", which stores 0.
    QCOMPARE(s.ctx.records.remakeLists.Exp[9], 0);  // letters store 0
    exp->clear();
    QTest::keyClicks(exp, QStringLiteral(" 12"));
    QCOMPARE(s.ctx.records.remakeLists.Exp[9], 12);  // a leading blank is fine
    s.scroll(3)->setValue(20);
    QComboBox* weapon = s.lists()[1];
    weapon->setCurrentIndex(12);
    emit weapon->activated(12);
    // Each entry of the weapon and skill table spans three values, so entry 20 starts at 20 * 3 =
    // 60 with the weapon, and its bonus sits at 60 + 2 = 62.
    QCOMPARE(s.ctx.records.remakeLists.Match[60], 12);
    QLineEdit* bonus = s.edits()[1];
    bonus->clear();
    QTest::keyClicks(bonus, QStringLiteral("70000"));
    // 70000 wraps to 70000 - 65536 = 4464.
    QCOMPARE(s.ctx.records.remakeLists.Match[62], int16_t(70000));  // cut to 16 bits

    // The effect file is cut to 100 bytes so the size check proves that the save rewrites the
    // whole table: 100 entries of 2 bytes, 200 of 2 bytes, 100 of three 2-byte values and 100 of 2
    // bytes give 200, 400, 600 and 200.
    QFile::resize(s.ctx.config.gameFile(s.ctx.config.files.Effect), 100);
    s.save();
    QVERIFY(s.prompts.shown.isEmpty());
    const qint64 sizes[] = {200, 400, 600, 200};
    const QString files[] = {s.ctx.config.files.Leave, s.ctx.config.files.Effect, s.ctx.config.files.Match, s.ctx.config.files.Exp};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(sizeOf(s.ctx.config.gameFile(files[i])), sizes[i]);

    // With that folder gone, the writes fail and the save must say so.
    QDir(s.ctx.config.gameFile(QStringLiteral("data/list"))).removeRecursively();
    s.save();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存失败！"));
}

void TestRemakeListEditor::contentsOutliveTheWindow()
{
    Session s;
    // The effect file is removed, so a reopened window can only show the typed value if it reads
    // the shared tables rather than the disk.
    QFile::remove(s.ctx.config.gameFile(s.ctx.config.files.Effect));
    s.scroll(2)->setValue(150);
    QTest::keyClicks(s.edits()[0], QStringLiteral("5"));
    // The value is read back from the table because "5" is appended to whatever the field held.
    const int16_t typed = s.ctx.records.remakeLists.Effect[150];
    s.form.reset();
    s.open();
    s.scroll(2)->setValue(150);
    QCOMPARE(s.edits()[0]->text(), QString::number(typed));
}

void TestRemakeListEditor::refusesToSaveAfterAFailedRead()
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    AppServices services{ctx, prompts};
    const QString exp = ctx.config.gameFile(ctx.config.files.Exp), leave = ctx.config.gameFile(ctx.config.files.Leave);
    // With the experience file missing, the load fails and the editor must refuse to write any of
    // the four files.
    QVERIFY(QFile::remove(exp));
    const QByteArray before = fileBytes(leave);

    RemakeListEditor form(services);
    form.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    QCOMPARE(prompts.shown, QStringList{EditorLoadState::refusalText()});
    QVERIFY(!QFile::exists(exp));
    QCOMPARE(fileBytes(leave), before);  // the tables that were read are not written either

    // Once every file reads, the next opening saves again.
    QVERIFY(QFile::copy(leave, exp));
    RemakeListEditor reopened(services);
    reopened.save();
    // Still the one refusal from before: the new editor saved without any message.
    QCOMPARE(prompts.shown.size(), 1);
    QCOMPARE(QFileInfo(exp).size(), 200);
}

void TestRemakeListEditor::undoRedoSaveWhatDirectChangesSave()
{
    Session direct;
    makeChanges(direct);
    direct.save();

    Session s;
    const QByteArray loaded = listBytes(s);
    const TRemakeLists original = s.ctx.records.remakeLists;
    makeChanges(s);
    EditorUndo* undo = EditorUndo::of(s.form.get());
    QCOMPARE(undo->stack()->count(), 3);  // each typed value is one step
    // Undo runs until its action disables, that is, until the stack is back at its start.
    while (undo->undoAction()->isEnabled())
        undo->undoAction()->trigger();
    QCOMPARE(s.ctx.records.remakeLists.Exp, original.Exp);
    QCOMPARE(s.ctx.records.remakeLists.Match, original.Match);
    QCOMPARE(s.edits()[2]->text(), QString::number(original.Exp[9]));  // the fields follow
    s.save();
    // With everything undone, the save writes back exactly the loaded bytes.
    QCOMPARE(listBytes(s), loaded);
    while (undo->redoAction()->isEnabled())
        undo->redoAction()->trigger();
    QCOMPARE(s.scroll(3)->value(), 20);  // the last change's entry is on show
    QCOMPARE(s.edits()[1]->text(), QStringLiteral("-7"));
    QVERIFY(s.form->isWindowModified());
    s.save();
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(listBytes(s), listBytes(direct));
    QVERIFY(listBytes(s) != loaded);
}

void TestRemakeListEditor::closingAsksAboutChanges_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("kept");  // the change still in the shared tables
    QTest::newRow("保存") << "保存" << true << true << true;
    QTest::newRow("不保存: taken back out of the tables") << "不保存" << true << false << false;
    QTest::newRow("取消") << "取消" << false << false << true;
}

void TestRemakeListEditor::closingAsksAboutChanges()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QFETCH(bool, kept);
    Session s;
    const QByteArray loaded = listBytes(s);
    const int16_t before = s.ctx.records.remakeLists.Exp[9];
    makeChanges(s);
    const int16_t changed = s.ctx.records.remakeLists.Exp[9];
    QVERIFY(changed != before);
    // The queued text answers the question that the close button asks.
    s.prompts.queueText(answer);
    s.form->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();  // 关闭
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("是否保存修改？")});
    QCOMPARE(s.form->isVisible(), !closes);
    // The files differ from the loaded bytes only when the answer saved them.
    QCOMPARE(listBytes(s) != loaded, saved);
    QCOMPARE(s.ctx.records.remakeLists.Exp[9], kept ? changed : before);
}

void TestRemakeListEditor::screenshot()
{
    Session s;
    s.scroll(3)->setValue(2);
    // Gives the window time to paint before it is grabbed.
    QTest::qWait(50);
    QTemporaryDir tmp;
    // Without VASTOR_SHOT_DIR the picture goes to a temporary folder that is removed when the test
    // ends.
    const QString dir = qEnvironmentVariable("VASTOR_SHOT_DIR", tmp.path());
    QVERIFY(s.form->grab().save(dir + QStringLiteral("/tform86.png")));
}

// The four tables are one save: whichever step the disk refuses, the user
// is told and none of them changes.
void TestRemakeListEditor::everyDiskFaultIsReportedAndKeepsTheTables()
{
    Session s;
    QLineEdit* exp = s.edits()[2];
    exp->clear();
    QTest::keyClicks(exp, QStringLiteral("4321"));
    // The sweep runs the save repeatedly against the game folder; each run clears earlier messages
    // first, so its result rests only on its own save.
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.save();
        // True when this run showed no failure message.
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    // The sweep is expected to count 4 * 4 = 16 steps.
    QCOMPARE(sweep.steps, 4 * 4);
}

QTEST_MAIN(TestRemakeListEditor)
#include "tst_remakelisteditor.moc"
