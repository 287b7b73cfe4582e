// Undo, redo and unsaved work as a modder meets them in any editor: the keys,
// the "*" on the MDI child's caption, the question on closing one editor and
// the single question when the main window closes.
#include "fakeeditors.h"
#include "core/config/gamecontext.h"
#include "gui/app/editorwindows.h"
#include "gui/app/mainwindow.h"
#include "gui/common/editorundo.h"
#include "gui/common/undobuttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QUndoStack>
#include <QtTest>

namespace {

// A stand-in editor holding one number; its save records the number saved.
class ValueEditor : public QWidget {
public:
    // The save callback appends the current value to saved and returns saveWorks. Setting
    // saveWorks to false is how rows make a save fail.
    ValueEditor(Prompts& prompts, const QString& title)
    {
        setWindowTitle(title);
        // StrongFocus lets the widget take keyboard focus, so the Ctrl+Z and Ctrl+Y key clicks
        // reach it.
        setFocusPolicy(Qt::StrongFocus);
        undo = new EditorUndo(this, prompts, [this] {
            if (saveWorks)
                saved << value;
            return saveWorks;
        });
    }
    void setValue(int v)
    {
        // The step applies v at once; undo restores the previous value through the same setter.
        undo->change<int>(QStringLiteral("修改数值"), value, v, [this](const int& x) { value = x; });
    }

    EditorUndo* undo;
    int value = 0;
    QList<int> saved;
    bool saveWorks = true;
};

// This is the question asked on closing one changed editor. The main window's single question ends
// with it too.
const QString kQuestion = QStringLiteral("是否保存修改？");
const QStringList kButtons{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};

// What Qt paints for a caption with the "[*]" placeholder.
QString painted(const QWidget* w)
{
    // For example, "编辑[*]" becomes "编辑*" when the window is modified and "编辑" when it is not.
    QString title = w->windowTitle();
    return title.replace(QStringLiteral("[*]"), w->isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace

class TstEditorUndo : public QObject {
    Q_OBJECT

private slots:
    // The buttons stand next to the save button (in a row and in a grid), show
    // their keys, follow what can be undone and take back the step on a click.
    void undoButtonsBesideTheSaveButton_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::newRow("row of buttons") << false;
        QTest::newRow("grid of buttons") << true;
    }

    void undoButtonsBesideTheSaveButton()
    {
        QFETCH(bool, grid);
        ScriptedPrompts prompts;
        ValueEditor editor(prompts, QStringLiteral("编辑[*]"));
        auto* save = new QPushButton(QStringLiteral("保存"), &editor);
        auto* other = new QPushButton(QStringLiteral("关闭"), &editor);
        if (grid) {
            auto* g = new QGridLayout(&editor);
            g->addWidget(save, 0, 0);
            g->addWidget(other, 0, 1);
        } else {
            auto* row = new QHBoxLayout(&editor);
            row->addWidget(save);
            row->addWidget(other);
        }
        // The call must report success, and the buttons it inserts are then found by object name.
        QVERIFY(placeUndoButtonsAfter(save, *editor.undo));
        auto* undo = editor.findChild<QPushButton*>(QStringLiteral("undoButton"));
        auto* redo = editor.findChild<QPushButton*>(QStringLiteral("redoButton"));
        QVERIFY(undo && redo);
        QCOMPARE(undo->text(), QStringLiteral("撤销 (Ctrl+Z)"));
        QCOMPARE(redo->text(), QStringLiteral("重做 (Ctrl+Y)"));
        editor.resize(400, 200);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Beside the save button: right of it in a row, below it in a grid.
        const QPoint at = undo->mapTo(&editor, QPoint());
        // In a grid the undo button lands in a row below the save button. In a row of buttons it
        // lands between save and the next button.
        if (grid)
            QVERIFY(at.y() > save->geometry().bottom());
        else
            QVERIFY(at.x() > save->geometry().right() && at.x() < other->geometry().left());
        // With an empty stack both buttons are disabled.
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());

        editor.setValue(5);
        QVERIFY(undo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(editor.value, 0);
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(editor.value, 5);
    }

    void rangeStepsSwapOnlyTheirRange_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<QByteArray>("expected");
        // For example, the "longer" row replaces 1 byte at offset 1 with "XYZ": "abcdef" becomes
        // "a" + "XYZ" + "cdef" = "aXYZcdef".
        QTest::newRow("same length") << 2 << 2 << QByteArray("XY") << QByteArray("abXYef");
        QTest::newRow("longer") << 1 << 1 << QByteArray("XYZ") << QByteArray("aXYZcdef");
        QTest::newRow("insert") << 6 << 0 << QByteArray("gh") << QByteArray("abcdefgh");
        QTest::newRow("delete at the start") << 0 << 3 << QByteArray() << QByteArray("def");
    }

    // Bytes and a vector of values behave alike; the array may be reallocated between steps.
    void rangeStepsSwapOnlyTheirRange()
    {
        QFETCH(int, offset);
        QFETCH(int, removed);
        QFETCH(QByteArray, replacement);
        QFETCH(QByteArray, expected);
        QByteArray bytes("abcdef");
        std::vector<char> values(bytes.begin(), bytes.end());
        int refreshed = 0;
        QUndoStack stack;
        // The step is given a function that returns the array rather than the array itself, so it
        // reaches the array wherever it lives. The last lambda counts refreshes.
        stack.push(new ByteRangeStep("b", [&]() -> QByteArray& { return bytes; }, offset, removed, replacement,
                                     [&] { ++refreshed; }));
        stack.push(new RangeStep<std::vector<char>>("v", [&]() -> std::vector<char>& { return values; }, offset,
                                                    removed, {replacement.begin(), replacement.end()}));
        // Pushing applies both steps at once.
        QCOMPARE(bytes, expected);
        QCOMPARE(QByteArray(values.data(), qsizetype(values.size())), expected);
        // Reserving more room may move the bytes before the undo, which the accessor has to
        // survive.
        bytes.reserve(1000);
        // The two undos run in stack order: first the vector step, then the byte step.
        stack.undo();
        stack.undo();
        QCOMPARE(bytes, QByteArray("abcdef"));
        QCOMPARE(QByteArray(values.data(), qsizetype(values.size())), QByteArray("abcdef"));
        stack.redo();
        QCOMPARE(bytes, expected);
        // The refresh ran three times: on push, on undo and on redo. Only the byte step has a
        // refresh callback.
        QCOMPARE(refreshed, 3);
    }

    // Typing into one field is one step; typing back to the start is none.
    void mergedChangesAreOneStep()
    {
        ScriptedPrompts prompts;
        ValueEditor editor(prompts, QStringLiteral("甲"));
        auto typed = [&](int key, int v) {
            // The step captures editor.value as it is at creation, so each typed step's old value
            // is the previous typed value.
            auto* step = new ReplaceStep<int>("typed", editor.value, v, [&](const int& x) { editor.value = x; });
            // Steps with the same merge key fold into one. Key 10 three times gives one step and
            // key 11 gives another, so the count is 2.
            step->setMergeKey(1, key);
            editor.undo->push(step);
        };
        typed(10, 1);
        typed(10, 12);
        typed(10, 123);
        typed(11, 7);  // another field: a step of its own
        QCOMPARE(editor.undo->stack()->count(), 2);
        editor.undo->stack()->undo();
        editor.undo->stack()->undo();
        // The merged step takes the value from 123 back to 0 in a single undo.
        QCOMPARE(editor.value, 0);
        editor.undo->stack()->redo();
        QCOMPARE(editor.value, 123);
        // The save mark is set at 123. The next push drops the redo step for key 11. typed(10, 5)
        // starts a new step rather than merging into the saved one, and typing 123 again merges
        // into that new step. The count of 1 shows the resulting no-change step does not stay.
        editor.undo->markSaved();
        typed(10, 5);
        typed(10, 123);
        QCOMPARE(editor.undo->stack()->count(), 1);  // never merged into the saved state: back to clean
        QVERIFY(!editor.undo->hasUnsavedChanges());
    }

    void markOnTheMdiChildFollowsTheStack()
    {
        ScriptedPrompts prompts;
        QMdiArea area;
        auto* editor = new ValueEditor(prompts, QStringLiteral("R文件编辑"));
        QMdiSubWindow* sub = area.addSubWindow(editor);
        area.show();
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑"));

        editor->setValue(5);
        editor->setValue(7);
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑*"));
        editor->undo->stack()->undo();
        editor->undo->stack()->undo();
        QCOMPARE(editor->value, 0);
        // Undoing back to the loaded state clears the mark without any save.
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑"));  // back where it was loaded
        editor->undo->stack()->redo();
        QCOMPARE(editor->value, 5);
        editor->undo->markSaved();
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑"));
        editor->undo->stack()->undo();
        // The clean point moved to the saved index, so undoing below it marks the window again.
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑*"));  // differs from the saved file again

        // A window that retitles itself (another file opened) keeps its mark.
        editor->setWindowTitle(QStringLiteral("R文件编辑 - R2"));
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑 - R2*"));
        // After the retitle, the title carries the placeholder again, as the painted "*" shows,
        // while caption() returns the title without it.
        QCOMPARE(editor->undo->caption(), QStringLiteral("R文件编辑 - R2"));
        // After a reset there is nothing to undo and no mark.
        editor->undo->resetAfterLoad();
        QCOMPARE(painted(sub), QStringLiteral("R文件编辑 - R2"));
        QVERIFY(!editor->undo->undoAction()->isEnabled());
    }

    // The keys reach the editor that has the focus and no other.
    void keysUndoAndRedoInTheFocusedEditor()
    {
        ScriptedPrompts prompts;
        QMdiArea area;
        auto* first = new ValueEditor(prompts, QStringLiteral("甲"));
        auto* second = new ValueEditor(prompts, QStringLiteral("乙"));
        area.addSubWindow(first);
        area.addSubWindow(second);
        area.show();
        // Waiting for the area to become active is needed before setFocus can actually move focus.
        QVERIFY(QTest::qWaitForWindowActive(&area));
        first->setValue(1);
        second->setValue(2);
        area.setActiveSubWindow(area.subWindowList().first());
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(first->value, 0);
        QCOMPARE(second->value, 2);
        // Ctrl+Shift+Z redoes, just as Ctrl+Y does below.
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(first->value, 1);
        QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(first, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(first->value, 1);
        // The second editor's stack is untouched: its one step is still applied.
        QCOMPARE(second->undo->stack()->index(), 1);
    }

    void closingOneEditorAsks_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QList<int>>("saved");
        QTest::newRow("保存") << true << "保存" << true << true << QList<int>{5};
        // A failed save keeps the window open and records nothing. Closing with no queued answer
        // gives the escape answer, which acts like 取消.
        QTest::newRow("保存 fails: stays open") << true << "保存" << false << false << QList<int>{};
        QTest::newRow("不保存") << true << "不保存" << true << true << QList<int>{};
        QTest::newRow("取消") << true << "取消" << true << false << QList<int>{};
        QTest::newRow("window's close box (escape)") << true << "" << true << false << QList<int>{};
        QTest::newRow("nothing changed: no question") << false << "" << true << true << QList<int>{};
    }

    // Closed as the user closes it: through the MDI child's close box.
    void closingOneEditorAsks()
    {
        QFETCH(bool, changed);
        QFETCH(QString, answer);
        QFETCH(bool, saveWorks);
        QFETCH(bool, closes);
        QFETCH(QList<int>, saved);
        ScriptedPrompts prompts;
        if (!answer.isEmpty())
            prompts.queueText(answer);
        QMdiArea area;
        auto* editor = new ValueEditor(prompts, QStringLiteral("事件编辑"));
        QPointer<QMdiSubWindow> sub = area.addSubWindow(editor);
        // With this attribute a successful close schedules deletion; the QPointer becomes null
        // once that happens.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        editor->saveWorks = saveWorks;
        if (changed)
            editor->setValue(5);

        // close() returns false when the user cancels or the save fails.
        QCOMPARE(sub->close(), closes);
        QCOMPARE(prompts.shown, changed ? QStringList{kQuestion} : QStringList{});
        if (!changed)
            return;
        QCOMPARE(prompts.choiceButtons, kButtons);
        QCOMPARE(editor->saved, saved);  // the editor still exists: the sub window is deleted later
        // Unsaved changes remain when the window stays open, or when the user chose not to save.
        QCOMPARE(editor->undo->hasUnsavedChanges(), !closes || answer == "不保存");
        if (!closes)
            QCOMPARE(painted(sub), QStringLiteral("事件编辑*"));
    }

    // A maximised child's caption joins the main caption; its "*" must follow
    // whichever child is maximised in front, however it got there.
    void mainCaptionFollowsTheMaximisedChildsMark()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.programDir = dir.path() + '/';
        ctx.config.iniPath = dir.filePath("Vastor.ini");
        AppServices services{ctx, prompts};
        WindowRegistry registry;
        // Each registered class builds a ValueEditor titled with its class name, so the captions
        // can be told apart.
        for (const QString cls : {"RecordEditor", "EventEditor"})
            registry.editors[cls] = [&prompts, cls](AppServices&, QWidget*) -> QWidget* {
                return new ValueEditor(prompts, cls);
            };
        MainWindow form(services, registry);
        form.show();
        // The static_cast matches because this registry only ever makes ValueEditors.
        auto* changed = static_cast<ValueEditor*>(form.editors().openEditorWindow("RecordEditor"));
        changed->setValue(1);
        form.editors().openEditorWindow("EventEditor");
        form.editors().subWindow("EventEditor")->showMaximized();
        // The maximised child's title appears in brackets at the end of the main caption.
        QVERIFY2(painted(&form).endsWith("[EventEditor]"), qPrintable(painted(&form)));
        // The maximised one closes: the changed one comes forward maximised, with its mark.
        QVERIFY(form.editors().subWindow("EventEditor")->close());
        // QTRY_VERIFY waits until the closed child is gone from the editor list.
        QTRY_VERIFY(!form.editors().subWindow("EventEditor"));
        QVERIFY(form.editors().subWindow("RecordEditor")->isMaximized());
        // The changed RecordEditor comes forward still maximised, and the main caption now shows
        // its mark.
        QTRY_VERIFY2(painted(&form).endsWith("[RecordEditor*]"), qPrintable(painted(&form)));
        changed->undo->stack()->undo();
        QVERIFY2(painted(&form).endsWith("[RecordEditor]"), qPrintable(painted(&form)));
        changed->undo->stack()->redo();
        // The new window opens maximised like the one in front, and the caption switches to it.
        form.editors().openEditorWindow("EventEditor");  // opens maximised like the one in front
        QVERIFY2(painted(&form).endsWith("[EventEditor]"), qPrintable(painted(&form)));
    }

    void mainWindowAsksOnceListingTheEditors_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("firstSaveWorks");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QList<int>>("savedFirst");
        QTest::addColumn<QList<int>>("savedSecond");
        QTest::newRow("保存 saves each") << "保存" << true << true << QList<int>{1} << QList<int>{2};
        // Saving goes in turn and stops at the first failure. RecordEditor is saved first, so its
        // failing save leaves both saved lists empty and the window open.
        QTest::newRow("保存 stops at a failed save") << "保存" << false << false << QList<int>{} << QList<int>{};
        QTest::newRow("不保存") << "不保存" << true << true << QList<int>{} << QList<int>{};
        QTest::newRow("取消") << "取消" << true << false << QList<int>{} << QList<int>{};
    }

    void mainWindowAsksOnceListingTheEditors()
    {
        QFETCH(QString, answer);
        QFETCH(bool, firstSaveWorks);
        QFETCH(bool, closes);
        QFETCH(QList<int>, savedFirst);
        QFETCH(QList<int>, savedSecond);
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        GameContext ctx;
        ctx.config.programDir = dir.path() + '/';
        ctx.config.iniPath = dir.filePath("Vastor.ini");
        AppServices services{ctx, prompts, {}, {}, {}};
        WindowRegistry registry;
        // Three editors are opened but only two are changed; the unchanged one must not be named
        // in the question.
        for (const QString cls : {"RecordEditor", "EventEditor", "RemakeListEditor"})
            registry.editors[cls] = [&prompts, cls](AppServices&, QWidget*) -> QWidget* {
                return new ValueEditor(prompts, cls + QStringLiteral("窗口"));
            };
        MainWindow form(services, registry);
        form.show();
        auto* first = static_cast<ValueEditor*>(form.editors().openEditorWindow("RecordEditor"));
        auto* untouched = static_cast<ValueEditor*>(form.editors().openEditorWindow("RemakeListEditor"));
        auto* second = static_cast<ValueEditor*>(form.editors().openEditorWindow("EventEditor"));
        first->setValue(1);
        second->setValue(2);
        // The window list shows the mark as the title bars do.
        QMenu* windows = nullptr;
        for (QAction* a : form.menuBar()->actions())
            if (a->menu() && a->menu()->title() == QStringLiteral("窗口"))
                windows = a->menu();
        QVERIFY(windows);
        // Emitting aboutToShow fills the window menu as opening it would.
        emit windows->aboutToShow();
        QStringList listed;
        for (QAction* a : windows->actions())
            listed << a->text();
        // The entries are numbered in opening order with an "&n " mnemonic and carry the same mark
        // as the title bars.
        QCOMPARE(listed, QStringList({"&1 RecordEditor窗口*", "&2 RemakeListEditor窗口", "&3 EventEditor窗口*"}));
        first->saveWorks = firstSaveWorks;
        prompts.queueText(answer);

        // There is one question for all changed editors, however many there are.
        QCOMPARE(form.close(), closes);
        QCOMPARE(prompts.shown.size(), 1);
        const QString question = prompts.shown.first();
        QVERIFY2(question.contains("RecordEditor窗口") && question.contains("EventEditor窗口"), qPrintable(question));
        // The question names the changed editors by their titles without the "[*]" placeholder.
        QVERIFY2(!question.contains("RemakeListEditor") && !question.contains("[*]"), qPrintable(question));
        QVERIFY(question.endsWith(kQuestion));
        QCOMPARE(prompts.choiceButtons, kButtons);
        QCOMPARE(first->saved, savedFirst);
        QCOMPARE(second->saved, savedSecond);
        QVERIFY(untouched->saved.isEmpty());
        if (!firstSaveWorks)  // the editor whose save failed comes forward
            QCOMPARE(form.editors().subWindow("RecordEditor"), form.findChild<QMdiArea*>()->activeSubWindow());
        // Once let go, the editors do not ask again when their windows go.
        if (closes && answer == "不保存") {
            // After 不保存 has closed the main window, closing a changed editor shows no further
            // question.
            QVERIFY(form.editors().subWindow("EventEditor")->close());
            QCOMPARE(prompts.shown.size(), 1);
        }
    }
};

QTEST_MAIN(TstEditorUndo)
#include "tst_editorundo.moc"
