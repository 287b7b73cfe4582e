// The event editor's undo and redo: a session of every kind of change,
// undone and redone, saves the same bytes as the same changes made directly;
// closing with changes asks; saving the dialogues alone is a full save only
// when nothing else changed.

#include "eventstestkit.h"
#include "core/config/gamecontext.h"
#include "support/testfiles.h"

#include "gui/closinganswerrows.h"
#include "gui/common/editorundo.h"
#include "gui/events/addinstructiondialog.h"
#include "gui/events/eventeditor.h"

#include "core/events/eventdecode.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// One demo game and its event editor.
struct Session {
    // The demo game's files on disk; ctx is loaded from it in the constructor, and fileBytes reads
    // them back.
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    // Built from ctx and prompts before the constructor body runs; ctx is only loaded afterwards,
    // so services reaches the game through ctx and not through a copy taken here.
    AppServices services{ctx, prompts};
    std::unique_ptr<EventEditor> editor;

    // The editor is made only after ctx is loaded, so it opens on the demo game's events and
    // dialogues.
    Session()
    {
        ctx = game.load(prompts);
        editor = std::make_unique<EventEditor>(services);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    }
    // Looks a control up by its object name. It returns null when no child has that name, and the
    // callers do not check for it.
    template <class T> T* child(const char* name) const { return editor->findChild<T*>(QString::fromLatin1(name)); }
    EditorUndo* undo() const { return EditorUndo::of(editor.get()); }
    // Any earlier selection is dropped first, so the new row is the only one selected when the
    // next command runs.
    void selectRow(int row)
    {
        child<QListWidget>("instructionListing")->clearSelection();
        child<QListWidget>("instructionListing")->setCurrentRow(row);
    }
    // Shows the first event holding an instruction of `code`; its row.
    int showRowWithCode(int code)
    {
        for (int n = 0; n < int(editor->events().size()); ++n) {
            editor->selectEvent(n);
            const Tevent& ev = editor->shown().nowevent;
            for (int i = 0; i < int(ev.attrib.size()); ++i)
                if (ev.attrib[size_t(i)].attribnum == code && isInstructionEntry(ev.attrib[size_t(i)]))
                    return i;
        }
        return -1;
    }
    // Both file pairs as they are on disk.
    QByteArray fileBytes() const
    {
        // Joins the event index and data files and the dialogue index and data files in one fixed
        // order. A single comparison then covers all four, and a change in any of them makes the
        // bytes differ.
        QByteArray bytes;
        for (const QString& name : {ctx.config.files.kdefidx, ctx.config.files.kdefgrp, ctx.config.files.talkidx, ctx.config.files.talkgrp})
            bytes += ::fileBytes(ctx.config.gameFile(name));
        return bytes;
    }
    void save()
    {
        // Queues the answer for the question that saveFiles asks, so the save goes ahead without a
        // person there.
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->saveFiles();
    }
    void setDialogueText(const QString& text) { child<QLineEdit>("talkTextEdit")->setText(text); }
};

// Every command that changes the files, one after the other.
void makeChanges(Session& s)
{
    // Each command that asks for confirmation gets an Ok queued just before it. Without it the
    // scripted prompt would not confirm and the change would not be made.
    s.editor->selectEvent(3);
    s.selectRow(0);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.editor->deleteInstruction();

    s.editor->selectEvent(4);
    s.selectRow(1);
    s.editor->moveDown();
    s.editor->moveUp();
    s.editor->moveDown();

    // The code-2 instruction is found after the moves, so its row is taken from the listing as it
    // is now.
    const int row = s.showRowWithCode(2);
    QVERIFY(row >= 0);
    s.selectRow(row);
    // Registered before editCurrentInstruction. When the TForm15 dialog opens, the callback writes
    // 9 into p2 and accepts.
    whenModal([](QDialog* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("p2"))->setText(QStringLiteral("9"));
        QMetaObject::invokeMethod(dlg, "accept");
    }, QStringLiteral("TForm15"));
    s.editor->editCurrentInstruction();
    s.selectRow(row);
    // editWord reads its value from the queued text "4".
    s.prompts.queueText(QStringLiteral("4"));
    s.editor->editWord(1);
    s.editor->applyWords();

    s.selectRow(1);
    // The outer callback picks a line in the instruction picker and a direction. It then registers
    // the TForm18 callback, which runs once the picker is accepted and rejects the follow-up
    // dialog. The insertion still counts as one undo step, as the comment on the stack count says.
    whenModal([](QDialog* dlg) {
        auto* picker = qobject_cast<AddInstructionDialog*>(dlg);
        picker->list()->setCurrentRow(5 + 1);
        picker->directionButton(1)->setChecked(true);
        whenModal([](QDialog* edit) { edit->reject(); }, QStringLiteral("TForm18"));
        dlg->accept();
    }, QStringLiteral("AddInstructionDialog"));
    s.editor->insertInstruction();

    // Two events are added and the second is deleted again. The events at the end therefore go
    // through add, paste and delete, and their number ends one higher than at the start.
    s.editor->selectEvent(2);
    s.editor->copyWholeEvent();
    s.editor->addEvent();
    s.editor->selectEvent(int(s.editor->events().size()) - 1);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.editor->pasteEvent();
    s.editor->addEvent();
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    s.editor->deleteLastEvent();

    // The clipboard commands copy event 5 over event 6, then copy row 0 of event 7 and paste it at
    // row 1.
    s.editor->selectEvent(5);
    s.editor->copyToClipboard();
    s.editor->selectEvent(6);
    s.editor->pasteFromClipboard();
    s.editor->selectEvent(7);
    s.selectRow(0);
    s.editor->copyInstructions();
    s.selectRow(1);
    s.editor->pasteInstructions();

    // The dialogue commands run last and touch only the dialogue files.
    s.setDialogueText(QStringLiteral("改过的第一句"));
    s.editor->changeDialogue();
    s.editor->addDialogue();
    s.setDialogueText(QStringLiteral("新添的对白"));
    s.editor->changeDialogue();
    s.editor->addDialogue();
    s.editor->deleteDialogue();
}

} // namespace

class TestEventUndo : public QObject {
    Q_OBJECT

private slots:
    void undoRedoSaveWhatDirectChangesSave()
    {
        // The reference run: the same changes are made directly and saved. Its bytes are what the
        // redone session must match.
        Session direct;
        makeChanges(direct);
        direct.save();
        QCOMPARE(direct.prompts.shown.last(), QStringLiteral("保存事件文件和对话文件成功！"));

        Session s;
        // These are the bytes and events before any change. Undoing everything must bring both
        // back.
        const QByteArray loaded = s.fileBytes();
        const EventList events = s.editor->events();
        makeChanges(s);
        QVERIFY(s.editor->isWindowModified());
        QUndoStack* stack = s.undo()->stack();
        // This count is tied to the steps that makeChanges pushes. Adding or removing a command
        // there changes it.
        QCOMPARE(stack->count(), 18);  // one step per command, the insertion with its dialog as one
        auto* undoEntry = s.editor->findChild<QAction*>(QStringLiteral("undoAction"));
        QVERIFY(s.child<QMenu>("listingMenu")->actions().contains(undoEntry));
        // Undo goes through the menu's action until it is disabled. This checks that the action on
        // the listing menu walks the whole stack.
        while (undoEntry->isEnabled())
            undoEntry->trigger();
        QVERIFY(!s.editor->isWindowModified());
        QCOMPARE(s.editor->events().size(), events.size());
        // After a full undo the editor shows the event of the oldest undone step, which is event 3
        // where the first deletion happened.
        QCOMPARE(s.editor->shown().current, 3);  // the first change's event is on show
        s.save();
        // Saving after a full undo writes back exactly what was loaded.
        QCOMPARE(s.fileBytes(), loaded);

        while (stack->canRedo())
            s.editor->findChild<QAction*>(QStringLiteral("redoAction"))->trigger();
        // After redo the dialogue chooser has one line per dialogue again, so the redone added and
        // deleted dialogues reached the chooser as well as the data.
        QCOMPARE(s.child<QComboBox>("talkChoice")->count(), int(s.editor->talk().size()));
        s.save();
        QVERIFY(!s.editor->isWindowModified());
        QCOMPARE(s.fileBytes(), direct.fileBytes());
        QVERIFY(s.fileBytes() != loaded);
    }

    // Undo shows the listing as it was: the same lines, the same line selected.
    void undoShowsTheListingAsItWas()
    {
        Session s;
        s.editor->selectEvent(4);
        s.selectRow(2);
        const auto* listing = s.child<QListWidget>("instructionListing");
        QStringList before;
        for (int i = 0; i < listing->count(); ++i)
            before << listing->item(i)->text();
        s.prompts.queueAnswer(Prompts::Answer::Ok);
        s.editor->deleteInstruction();
        // Another event is shown before the undo, so the undo itself has to bring event 4 back.
        s.editor->selectEvent(9);
        s.undo()->stack()->undo();
        QCOMPARE(s.editor->shown().current, 4);
        // The event combo follows the shown event and does not keep the one chosen last.
        QCOMPARE(s.child<QComboBox>("eventChoice")->currentIndex(), 4);
        QStringList after;
        for (int i = 0; i < listing->count(); ++i)
            after << listing->item(i)->text();
        QCOMPARE(after, before);
        // The row that was current before the deletion, row 2, is current again.
        QCOMPARE(listing->currentRow(), 2);
    }

    void closingAsks_data() { closingAnswerRows(); }

    void closingAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Session s;
        const QByteArray loaded = s.fileBytes();
        s.editor->show();
        s.editor->selectEvent(3);
        s.selectRow(0);
        s.prompts.queueAnswer(Prompts::Answer::Ok);
        s.editor->deleteInstruction();
        // The "[*]" in the title is Qt's placeholder for the modified mark, so an unsaved change
        // must put the window into the modified state.
        QCOMPARE(s.editor->windowTitle(), QStringLiteral("对话事件编辑[*]"));
        // The row's answer is queued as text for the "是否保存修改？" question. Each row says whether the
        // window closes and whether the files change.
        s.prompts.queueText(answer);
        s.child<QPushButton>("closeButton")->click();  // 关闭
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
        QCOMPARE(s.editor->isVisible(), !closes);
        QCOMPARE(s.fileBytes() != loaded, saved);
        // Only success messages are filtered here. A save made while closing must not put one up.
        if (saved)  // saved on the way out: no success box over a closing window
            QCOMPARE(s.prompts.shown.filter(QStringLiteral("成功")).size(), 0);
    }

    void savingTheDialoguesAloneIsAFullSaveOnlyWithoutEventChanges()
    {
        Session s;
        s.setDialogueText(QStringLiteral("只改对白"));
        s.editor->changeDialogue();
        // With only a dialogue change pending, saving the dialogue file is a full save and clears
        // the modified state.
        s.editor->saveDialogueFile();
        QVERIFY(!s.editor->isWindowModified());

        s.editor->selectEvent(3);
        s.selectRow(0);
        s.prompts.queueAnswer(Prompts::Answer::Ok);
        s.editor->deleteInstruction();
        s.editor->addDialogue();
        // The dialogue file is saved again, but the deleted instruction is an event change. The
        // window stays modified until the full save.
        s.editor->saveDialogueFile();
        QVERIFY(s.editor->isWindowModified());  // the deleted instruction is not on disk yet
        s.save();
        QVERIFY(!s.editor->isWindowModified());
    }
};

QTEST_MAIN(TestEventUndo)
#include "tst_eventundo.moc"
