// The event editor EventEditor on the demo game: inserting, deleting and moving
// instructions across labels, the clipboard text, the popup copies, events,
// dialogues, saving, and opening with files that fail to read.

#include "eventstestkit.h"
#include "core/config/gamecontext.h"
#include "core/events/jumporacle.h"
#include "support/savefaults.h"
#include "support/testfiles.h"

#include "gui/events/addinstructiondialog.h"
#include "gui/events/eventeditor.h"

#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/talkfile.h"
#include "core/model/inifile.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoStack>
#include <QtTest>

class TestEventEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestGame> game;
    ScriptedPrompts prompts;
    GameContext ctx;
    std::unique_ptr<AppServices> services;
    std::unique_ptr<EventEditor> editor;

    void openEditor()
    {
        editor.reset();
        ctx = game->load(prompts);
        services = std::make_unique<AppServices>(AppServices{ctx, prompts});
        editor = std::make_unique<EventEditor>(*services);
    }
    QListWidget* listing() const { return editor->findChild<QListWidget*>(QStringLiteral("instructionListing")); }
    QListWidget* words() const { return editor->findChild<QListWidget*>(QStringLiteral("wordList")); }
    const Tevent& now() const { return editor->shown().nowevent; }
    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < listing()->count(); ++i)
            out << listing()->item(i)->text();
        return out;
    }
    void selectRow(int row)
    {
        listing()->clearSelection();
        listing()->setCurrentRow(row);
    }
    void checkInvariant() const
    {
        const QString problem = oracle::jumpInvariantProblem(now(), editor->table());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    /// The first event with a label standing after its jump and at least one
    /// instruction between them.
    int eventWithForwardJump(int* jump = nullptr, int* label = nullptr)
    {
        for (int n = 0; n < int(editor->events().size()); ++n) {
            editor->selectEvent(n);
            for (int j = 0; j < int(now().attrib.size()); ++j) {
                if (!isJumpEntry(now().attrib[size_t(j)]))
                    continue;
                const int l = labelIndexOf(now(), j);
                if (l > j + 1) {
                    if (jump) *jump = j;
                    if (label) *label = l;
                    return n;
                }
            }
        }
        return -1;
    }
    /// For every jump in order, the instruction (counted from 0) its label stands before.
    std::vector<int> jumpTargets() const
    {
        std::vector<int> out;
        for (int j = 0; j < int(now().attrib.size()); ++j) {
            if (!isJumpEntry(now().attrib[size_t(j)]))
                continue;
            const int label = labelIndexOf(now(), j);
            int ordinal = 0;
            for (int i = 0; i < label; ++i)
                ordinal += isInstructionEntry(now().attrib[size_t(i)]) ? 1 : 0;
            out.push_back(ordinal);
        }
        return out;
    }
    /// Shows the first event holding an instruction of `code`; its row, or -1.
    int showRowWithCode(int code)
    {
        for (int n = 0; n < int(editor->events().size()); ++n) {
            editor->selectEvent(n);
            for (int i = 0; i < int(now().attrib.size()); ++i)
                if (now().attrib[size_t(i)].attribnum == code && isInstructionEntry(now().attrib[size_t(i)]))
                    return i;
        }
        return -1;
    }
    /// Shows another event and this one again: its decoded form is stored and parsed back.
    void storeAndReshow()
    {
        const int n = editor->shown().current;
        editor->selectEvent(n == 0 ? 1 : 0);
        editor->selectEvent(n);
    }

private slots:
    void init()
    {
        game = std::make_unique<TestGame>();
        QVERIFY(game->ok());
        prompts.shown.clear();
        openEditor();
        QVERIFY(!editor->readFailed());
    }

    void opensWithEventZeroListed()
    {
        QCOMPARE(editor->shown().current, 0);
        QVERIFY(editor->events().size() > 10);
        QCOMPARE(listing()->count(), int(now().attrib.size()));
        QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("eventChoice"))->count(), int(editor->events().size()));
        QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("talkChoice"))->count(), int(editor->talk().size()));
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"))->text(),
                 talkText(editor->talk(), 0, ctx.config.run.talkcode));
        QVERIFY(prompts.shown.isEmpty());
    }

    void insertUpwardJump_data()
    {
        QTest::addColumn<bool>("onMet");
        QTest::newRow("是（满足条件）则跳转") << true;
        QTest::newRow("否（不满足条件）则跳转") << false;
    }

    // The new jump reaches itself: its label stands directly above it.
    void insertUpwardJump()
    {
        QFETCH(bool, onMet);
        const int code = 5;  // 是否选择战斗: offsets in words 1 and 2
        const int words = instructionWords(editor->table(), code);
        const int before = int(now().attrib.size());
        selectRow(1);
        whenModal([&](QDialog* dlg) {
            auto* picker = qobject_cast<AddInstructionDialog*>(dlg);
            picker->list()->setCurrentRow(code + 1);
            QVERIFY(picker->choicesShown());
            picker->conditionButton(onMet ? 0 : 1)->setChecked(true);
            picker->directionButton(1)->setChecked(true);
            whenModal([](QDialog* edit) { edit->reject(); }, QStringLiteral("TForm18"));
            dlg->accept();
        }, QStringLiteral("AddInstructionDialog"));
        editor->insertInstruction();

        QCOMPARE(int(now().attrib.size()), before + 2);
        const Tattrib& jump = now().attrib[2];
        const Tattrib& label = now().attrib[1];
        QCOMPARE(int(jump.attribnum), code);
        QVERIFY(isLabelEntry(label));
        QCOMPARE(label.labelfrom, jump.labelstatus);
        QCOMPARE(int(jump.par[1]), onMet ? -words : 0);
        QCOMPARE(int(jump.par[2]), onMet ? 0 : -words);
        QCOMPARE(int(jump.labelway), onMet ? 1 : -1);
        QCOMPARE(listing()->currentRow(), 2);
        QVERIFY(lines()[1].startsWith(QStringLiteral(";Label")));
        checkInvariant();

        // Stored and decoded again, the jump still reaches itself.
        storeAndReshow();
        QCOMPARE(int(now().attrib[2].par[onMet ? 1 : 2]), -words);
        QVERIFY(isLabelEntry(now().attrib[1]));
    }

    // On a label line the command deletes the jump that owns the label, and the label.
    void deleteOnALabelLine()
    {
        int jump = 0, label = 0;
        const int n = eventWithForwardJump(&jump, &label);
        QVERIFY(n >= 0);
        const QString jumpLine = lines()[jump];
        const int labelsBefore = int(lines().filter(QStringLiteral(";Label")).size());
        const int before = int(now().attrib.size());
        const Tattrib next = now().attrib[size_t(jump + 1)];
        selectRow(label);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteInstruction();
        QCOMPARE(prompts.shown.last(), QStringLiteral("确实要删除指令:") + jumpLine + QStringLiteral(" 吗？"));
        QCOMPARE(prompts.captions.last(), QStringLiteral("删除指令"));
        QCOMPARE(int(now().attrib.size()), before - 2);
        QCOMPARE(now().attrib[size_t(jump)].par, next.par);
        QCOMPARE(lines().filter(QStringLiteral(";Label")).size(), labelsBefore - 1);
        checkInvariant();

        // Cancelling deletes nothing; the last entry cannot go.
        selectRow(0);
        prompts.queueAnswer(Prompts::Answer::Cancel);
        editor->deleteInstruction();
        QCOMPARE(int(now().attrib.size()), before - 2);
    }

    // Moving an instruction across a label keeps every jump reaching the same
    // instruction, and the event stored back lists the same.
    void moveAcrossLabels()
    {
        int jump = 0, label = 0;
        QVERIFY(eventWithForwardJump(&jump, &label) >= 0);
        const QStringList original = lines();

        selectRow(label - 1);  // the instruction just before the label
        editor->moveDown();
        QCOMPARE(listing()->currentRow(), label);
        QVERIFY(isLabelEntry(now().attrib[size_t(label - 1)]));
        checkInvariant();
        editor->moveUp();
        QCOMPARE(lines(), original);
        checkInvariant();

        // The jump itself moved down past the instruction after it.
        selectRow(jump);
        editor->moveDown();
        checkInvariant();
        QVERIFY(listing()->item(jump + 1)->isSelected());
        QVERIFY(listing()->item(labelIndexOf(now(), jump + 1))->isSelected());  // the label goes with it
        const std::vector<int> reached = jumpTargets();
        const QByteArray bytes = buildEventData(now()).data;
        storeAndReshow();
        QCOMPARE(jumpTargets(), reached);  // labels are renumbered, targets stay
        QCOMPARE(buildEventData(now()).data, bytes);
        const QStringList reshown = lines();

        // The first line cannot go up, the last cannot go down.
        selectRow(0);
        editor->moveUp();
        QCOMPARE(lines(), reshown);
        selectRow(listing()->count() - 1);
        editor->moveDown();
        QCOMPARE(lines(), reshown);
    }

    // "复制到剪切板" then "从剪切板复制" on another event reproduces the event.
    void clipboardTextReproducesTheEvent()
    {
        const int n = eventWithForwardJump();
        QVERIFY(n >= 0);
        const QStringList original = lines();
        const QByteArray bytes = buildEventData(now()).data;
        editor->copyToClipboard();
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.startsWith(QStringLiteral(";KdefEvent%1").arg(n)));

        const int other = n == 0 ? 1 : 0;
        editor->selectEvent(other);
        editor->pasteFromClipboard();
        QCOMPARE(lines(), original);
        storeAndReshow();
        QCOMPARE(editor->events()[size_t(other)].data, bytes);

        // A line holding only the first words of an instruction gets the rest as 0.
        QGuiApplication::clipboard()->setText(QStringLiteral("28 5\r\n-1 ;end"));
        editor->pasteFromClipboard();
        QCOMPARE(now().attrib[0].par, (std::vector<int16_t>{28, 5, 0, 0, 0, 0}));
    }

    void pastingArbitraryTextNeverCorrupts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fails");
        QTest::newRow("words") << "hello world" << true;
        QTest::newRow("number then text") << "1 2 x 4" << true;
        QTest::newRow("comments only") << ";KdefEvent3\n;;Label0\n\n" << false;
        QTest::newRow("huge numbers") << "99999999999 1" << true;
        QTest::newRow("codes outside the table") << "300 -7 12\n-32768" << false;
        QTest::newRow("control characters") << QString::fromUtf8("1\t2\x01 3") << true;
        QTest::newRow("empty") << "" << false;
    }

    void pastingArbitraryTextNeverCorrupts()
    {
        QFETCH(QString, text);
        QFETCH(bool, fails);
        editor->selectEvent(2);
        const QByteArray before = editor->events()[2].data;
        QGuiApplication::clipboard()->setText(text);
        editor->pasteFromClipboard();
        if (fails) {
            QCOMPARE(prompts.shown.last(), QStringLiteral("从剪切板复制失败！"));
            QCOMPARE(buildEventData(now()).data, before);
        }
        checkInvariant();
        QCOMPARE(listing()->count(), int(now().attrib.size()));
        storeAndReshow();
        checkInvariant();
    }

    // "应用参数修改" with another word count re-inserts the instruction: jumps
    // that cross it change by the difference.
    void applyingWordsOfAnotherSize()
    {
        int jump = 0, label = 0;
        QVERIFY(eventWithForwardJump(&jump, &label) >= 0);
        const int offsetBefore = activeOffset(now().attrib[size_t(jump)], editor->table());
        const int oldWords = int(now().attrib[size_t(jump + 1)].par.size());
        selectRow(jump + 1);
        QCOMPARE(words()->count(), oldWords);
        words()->clear();
        words()->addItems({QStringLiteral("17"), QStringLiteral("3")});  // 修改场景贴图: 6 words
        editor->applyWords();
        QCOMPARE(int(now().attrib[size_t(jump + 1)].attribnum), 17);
        QCOMPARE(now().attrib[size_t(jump + 1)].par, (std::vector<int16_t>{17, 3, 0, 0, 0, 0}));
        QCOMPARE(activeOffset(now().attrib[size_t(jump)], editor->table()), offsetBefore + 6 - oldWords);
        QCOMPARE(listing()->currentRow(), jump + 1);
        QCOMPARE(words()->count(), 6);
        checkInvariant();

        // A word edited through the input box is cut to 16 bits.
        prompts.queueText(QStringLiteral("65537"));
        editor->editWord(1);
        QCOMPARE(words()->item(1)->text(), QStringLiteral("1"));
        prompts.queueText(QStringLiteral("abc"));
        editor->editWord(1);
        QCOMPARE(words()->item(1)->text(), QStringLiteral("1"));
    }

    void inconsistentOffsetsAreMovedToABoundary_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("inside the next instruction") << 1 << false;
        QTest::newRow("beyond the event") << 30000 << true;
    }

    // Words typed into a jump that no longer fall on an instruction are
    // stored the way the decoder reads them: the label moves to a boundary.
    void inconsistentOffsetsAreMovedToABoundary()
    {
        QFETCH(int, offset);
        QFETCH(bool, toTheEnd);
        int jump = 0;
        QVERIFY(eventWithForwardJump(&jump) >= 0);
        const Tattrib& j = now().attrib[size_t(jump)];
        const TKDEFterm* entry = kdefEntry(editor->table(), j.attribnum);
        const int next = int(now().attrib[size_t(jump + 1)].par.size());
        QVERIFY(next > 1);
        selectRow(jump);
        words()->item(entry->yesjump)->setText(QString::number(offset));
        words()->item(entry->nojump)->setText(QStringLiteral("0"));
        editor->applyWords();
        checkInvariant();
        const int at = listing()->currentRow();
        QVERIFY(isJumpEntry(now().attrib[size_t(at)]));
        const int label = labelIndexOf(now(), at);
        if (toTheEnd) {
            QCOMPARE(label, int(now().attrib.size()) - 1);
        } else {
            QCOMPARE(label, at + 2);
            QCOMPARE(activeOffset(now().attrib[size_t(at)], editor->table()), next);
        }
        const QByteArray bytes = editor->events()[size_t(editor->shown().current)].data;
        storeAndReshow();
        QCOMPARE(editor->events()[size_t(editor->shown().current)].data, bytes);
    }

    // A double click opens the instruction's dialog; OK with a box that is not
    // a number keeps the dialog open and the instruction whole.
    void editingThroughTheDialog()
    {
        const int row = showRowWithCode(2);
        QVERIFY(row >= 0);
        selectRow(row);
        whenModal([this](QDialog* dlg) {
            dlg->findChild<QLineEdit*>(QStringLiteral("p2"))->setText(QStringLiteral("很多"));
            dlg->findChild<QComboBox*>(QStringLiteral("p1"))->setCurrentIndex(3);
            QMetaObject::invokeMethod(dlg, "accept");
            QVERIFY(dlg->isVisible());
            QVERIFY(prompts.shown.last().contains(QStringLiteral("数量")));
            dlg->findChild<QLineEdit*>(QStringLiteral("p2"))->setText(QStringLiteral("9"));
            QMetaObject::invokeMethod(dlg, "accept");
        }, QStringLiteral("TForm15"));
        editor->editCurrentInstruction();
        QCOMPARE(now().attrib[size_t(row)].par, (std::vector<int16_t>{2, 3, 9}));
        QVERIFY(lines()[row].endsWith(QStringLiteral("]9个")));
        QCOMPARE(listing()->currentRow(), row);

        selectRow(row);
        whenModal([](QDialog* dlg) { dlg->reject(); }, QStringLiteral("TForm15"));
        editor->editCurrentInstruction();
        QCOMPARE(now().attrib[size_t(row)].par, (std::vector<int16_t>{2, 3, 9}));
    }

    // Text typed into the dialogue box survives the dialogs that leave the
    // dialogues alone; a dialogue dialog that changed the shown dialogue
    // refills the box after OK.
    void dialogueBoxKeepsTypedTextAcrossInstructionDialogs()
    {
        auto* text = editor->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"));
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("talkChoice"));
        const int itemRow = showRowWithCode(2);
        QVERIFY(itemRow >= 0);
        text->setText(QStringLiteral("还没应用的对白"));
        selectRow(itemRow);
        whenModal([](QDialog* dlg) { QMetaObject::invokeMethod(dlg, "accept"); }, QStringLiteral("TForm15"));
        editor->editCurrentInstruction();
        QCOMPARE(text->text(), QStringLiteral("还没应用的对白"));

        const int talkRow = showRowWithCode(1);
        QVERIFY(talkRow >= 0);
        const int count = choice->count();
        selectRow(talkRow);
        whenModal([](QDialog* dlg) {
            dlg->findChild<QPushButton*>(QStringLiteral("addTalk"))->click();
            QMetaObject::invokeMethod(dlg, "accept");
        }, QStringLiteral("TForm14"));
        editor->editCurrentInstruction();
        QCOMPARE(choice->count(), count + 1);  // the list follows the added dialogue
        QCOMPARE(text->text(), QStringLiteral("还没应用的对白"));

        // Changing the dialogue the editor shows refreshes the box with it.
        const int shown = choice->currentIndex();
        selectRow(talkRow);
        whenModal([shown](QDialog* dlg) {
            dlg->findChild<QComboBox*>(QStringLiteral("p1"))->setCurrentIndex(shown);
            dlg->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"))->setText(QStringLiteral("对话框里改过的"));
            dlg->findChild<QPushButton*>(QStringLiteral("changeTalk"))->click();
            QMetaObject::invokeMethod(dlg, "accept");
        }, QStringLiteral("TForm14"));
        editor->editCurrentInstruction();
        QCOMPARE(choice->currentIndex(), shown);
        QCOMPARE(text->text(), QStringLiteral("对话框里改过的"));
        QVERIFY2(listing()->item(talkRow)->text().endsWith(QStringLiteral("]:对话框里改过的")),
                 qPrintable(listing()->item(talkRow)->text()));  // the listing shows the new text too
    }

    // The dialogue list decodes its lines when they are asked for and keeps
    // them: after every kind of change it must list what the document holds,
    // as a list filled line by line would, with the selection in place.
    void dialogueListFollowsEveryChange()
    {
        auto* text = editor->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"));
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("talkChoice"));
        QUndoStack* history = editor->document().undoStack();
        const auto listed = [choice] {
            QStringList out;
            for (int i = 0; i < choice->count(); ++i)
                out << choice->itemText(i);
            return out;
        };
        const auto expected = [this] { return talkListLines(editor->talk(), ctx.config.run.talkcode); };
        QCOMPARE(listed(), expected());  // every line is now kept decoded
        const int count = choice->count();
        QVERIFY(count > 2);
        QTest::keyClick(choice, Qt::Key_2);  // the keyboard search finds the line "2:…"
        QCOMPARE(choice->currentIndex(), 2);
        QCOMPARE(text->text(), talkText(editor->talk(), 2, ctx.config.run.talkcode));

        const QString before = talkText(editor->talk(), 1, ctx.config.run.talkcode);
        const QString codePage = QStringLiteral("長話短說：龍與劍");
        choice->setCurrentIndex(1);
        editor->dialogueChosen(1);
        text->setText(codePage);
        editor->changeDialogue();
        QCOMPARE(choice->currentText(), QStringLiteral("1:") + codePage);
        QCOMPARE(listed(), expected());

        editor->addDialogue();
        QCOMPARE(choice->count(), count + 1);
        QCOMPARE(choice->currentIndex(), count);
        QCOMPARE(choice->currentText(), talkListLine(count, newDialogueText()));
        QCOMPARE(listed(), expected());

        history->undo();  // the added line goes, the selection falls back to the last line
        QCOMPARE(listed(), expected());
        QCOMPARE(choice->currentIndex(), count - 1);
        choice->setCurrentIndex(1);
        editor->dialogueChosen(1);
        history->undo();  // the selected line changes back, and the text box follows it
        QCOMPARE(listed(), expected());
        QCOMPARE(choice->currentText(), QStringLiteral("1:") + before);
        QCOMPARE(text->text(), before);

        text->setText(QStringLiteral("还没应用的对白"));
        history->redo();
        QCOMPARE(choice->currentText(), QStringLiteral("1:") + codePage);
        QCOMPARE(text->text(), codePage);
        history->redo();
        history->undo();  // a change elsewhere leaves the text box alone
        QCOMPARE(listed(), expected());
        QCOMPARE(text->text(), codePage);

        prompts.queueText(QStringLiteral("删除"));
        editor->deleteDialogue();
        QCOMPARE(choice->count(), count - 1);
        QCOMPARE(choice->currentIndex(), count - 2);
        QCOMPARE(listed(), expected());
    }

    // The event numbers are made as they are shown and not measured one by
    // one where they cannot reach the minimum width; the drop-down lists and
    // keeps the size of a combo box filled with them, and measures them where
    // they can reach it.
    void eventChoiceIsSizedAsItsNumbersAsk_data()
    {
        QTest::addColumn<int>("minimumLength");
        QTest::newRow("numbers narrower than the minimum") << 8;
        QTest::newRow("numbers wider than the minimum") << 2;
    }
    void eventChoiceIsSizedAsItsNumbersAsk()
    {
        QFETCH(int, minimumLength);
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("eventChoice"));
        QVERIFY(choice->count() >= 100);
        choice->setMinimumContentsLength(minimumLength);
        QComboBox measured(choice->parentWidget());
        measured.setMinimumContentsLength(minimumLength);
        for (int i = 0; i < choice->count(); ++i) {
            measured.addItem(QString::number(i));
            QCOMPARE(choice->itemText(i), measured.itemText(i));
        }
        QCOMPARE(choice->count(), int(editor->events().size()));
        QCOMPARE(choice->sizeHint(), measured.sizeHint());
        QCOMPARE(choice->minimumSizeHint(), measured.minimumSizeHint());
    }

    void popupCopiesInstructionsAndEvents()
    {
        int jump = 0, label = 0;
        const int n = eventWithForwardJump(&jump, &label);
        selectRow(jump);  // selects its label too
        QVERIFY(listing()->item(label)->isSelected());
        editor->copyInstructions();
        const int copiedCode = now().attrib[size_t(jump)].attribnum;
        const int before = int(now().attrib.size());
        selectRow(0);
        editor->pasteInstructions();
        QCOMPARE(int(now().attrib.size()), before + 2);  // the jump and a label of its own
        QCOMPARE(int(now().attrib[0].attribnum), copiedCode);
        checkInvariant();

        editor->copyWholeEvent();
        const QStringList copied = lines();
        editor->selectEvent(n == 0 ? 1 : 0);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->findChild<QAction*>(QStringLiteral("pasteEventAction"))->trigger();
        QCOMPARE(prompts.captions.last(), QStringLiteral("粘贴事件"));
        QCOMPARE(lines(), copied);
    }

    void addingAndDeletingEvents()
    {
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("eventChoice"));
        const int count = int(editor->events().size());
        editor->addEvent();
        QCOMPARE(int(editor->events().size()), count + 1);
        QCOMPARE(choice->count(), count + 1);
        QCOMPARE(choice->itemText(count), QString::number(count));
        QCOMPARE(choice->currentIndex(), 0);
        QCOMPARE(editor->events().back().data, QByteArray("\xFF\xFF", 2));
        QCOMPARE(prompts.shown.last(), QStringLiteral("添加事件完成，编号%1").arg(count));
        QCOMPARE(editor->shown().current, 0);

        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteLastEvent();
        QCOMPARE(int(editor->events().size()), count);
        QCOMPARE(editor->shown().current, 0);

        editor->selectEvent(count - 1);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteLastEvent();
        QCOMPARE(editor->shown().current, count - 2);
        QCOMPARE(choice->count(), count - 1);
        QCOMPARE(choice->currentIndex(), count - 2);
    }

    void savingWritesBothPairs()
    {
        editor->selectEvent(3);
        selectRow(0);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteInstruction();
        editor->addDialogue();
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->saveFiles();
        QCOMPARE(prompts.shown.last(), QStringLiteral("保存事件文件和对话文件成功！"));
        EventList events;
        QVERIFY(readKdef(ctx.config.gameFile(ctx.config.files.kdefidx), ctx.config.gameFile(ctx.config.files.kdefgrp), events));
        QCOMPARE(events.size(), editor->events().size());
        for (size_t i = 0; i < events.size(); ++i)
            QCOMPARE(events[i].data, editor->events()[i].data);
        TalkList talk;
        readTalkFile(ctx.config.gameFile(ctx.config.files.talkidx), ctx.config.gameFile(ctx.config.files.talkgrp), ctx.config.run.talkinvert, talk);
        QCOMPARE(talk.size(), editor->talk().size());
        QCOMPARE(talkText(talk, int(talk.size()) - 1, ctx.config.run.talkcode), newDialogueText());
    }

    // One save is one batch: when the dialogue pair cannot be written, the
    // event pair is not replaced either.
    void failedDialogueWriteLeavesTheEventFilesAlone()
    {
        const QByteArray idx = fileBytes(ctx.config.gameFile(ctx.config.files.kdefidx));
        const QByteArray grp = fileBytes(ctx.config.gameFile(ctx.config.files.kdefgrp));
        editor->selectEvent(2);
        selectRow(0);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteInstruction();
        ctx.config.files.talkgrp = QStringLiteral("no/such/folder/talk.grp");
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->saveFiles();
        QCOMPARE(prompts.shown.last(), QStringLiteral("保存失败！"));
        QCOMPARE(fileBytes(ctx.config.gameFile(ctx.config.files.kdefidx)), idx);
        QCOMPARE(fileBytes(ctx.config.gameFile(ctx.config.files.kdefgrp)), grp);
    }

    // Names read in part, or half a name pair, are not written back by the
    // dialogue dialog's "保存修改".
    // Whichever step of a save the disk refuses, the user is told and every
    // file of the save keeps its old bytes: both pairs for "保存文件", the
    // dialogue pair for the dialogue list's own save.
    void everyDiskFaultIsReportedAndKeepsTheFiles_data()
    {
        QTest::addColumn<bool>("bothPairs");
        QTest::newRow("events and dialogue") << true;
        QTest::newRow("dialogue alone") << false;
    }

    void everyDiskFaultIsReportedAndKeepsTheFiles()
    {
        QFETCH(bool, bothPairs);
        editor->selectEvent(3);
        selectRow(0);
        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->deleteInstruction();
        editor->addDialogue();
        const FaultSweep sweep = sweepSaveFaults(game->dir(), [&] {
            prompts.shown.clear();
            if (bothPairs) {
                prompts.queueAnswer(Prompts::Answer::Ok);
                editor->saveFiles();
            } else {
                editor->saveDialogueFile();
            }
            return !prompts.shown.contains(QStringLiteral("保存失败！"));
        });
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, bothPairs ? 16 : 8);
    }

    void namesThatFailedToReadAreNotSaved_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("message");
        QTest::newRow("names cut short") << "short" << true;
        QTest::newRow("half a pair") << "half" << false;
    }

    void namesThatFailedToReadAreNotSaved()
    {
        QFETCH(QString, damage);
        QFETCH(bool, message);
        if (damage == QLatin1String("short"))
            QFile::resize(ctx.config.gameFile(ctx.config.files.namegrp), 3);
        else
            QFile::remove(ctx.config.gameFile(ctx.config.files.namegrp));
        const QByteArray idx = fileBytes(ctx.config.gameFile(ctx.config.files.nameidx));
        prompts.shown.clear();
        openEditor();
        QCOMPARE(prompts.shown.contains(QStringLiteral("读取名字出错！")), message);
        QVERIFY(!editor->readFailed());
        const int row = showRowWithCode(68);
        QVERIFY(row >= 0);
        selectRow(row);
        whenModal([](QDialog* dlg) {
            dlg->findChild<QPushButton*>(QStringLiteral("saveNames"))->click();
            dlg->reject();
        }, QStringLiteral("TForm38"));
        editor->editCurrentInstruction();
        QCOMPARE(prompts.shown.last(), EditorLoadState::refusalText());
        QCOMPARE(fileBytes(ctx.config.gameFile(ctx.config.files.nameidx)), idx);
    }

    void failedReadsRefuseToSave_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("instruction table") << "table" << "读取指令配置文件失败！";
        QTest::newRow("event file missing") << "kdefgrp" << "事件文件不存在！";
        QTest::newRow("dialogue file missing") << "talkgrp" << "对话文件不存在！";
        QTest::newRow("dialogue file short") << "talkshort" << "对话读取出错！";
    }

    void failedReadsRefuseToSave()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        if (damage == QLatin1String("table"))
            IniFile::writeKey(ctx.config.iniPath, QStringLiteral("KdefAttrib"), QStringLiteral("attrib3"),
                              QStringLiteral("zz 1 0 0 0 坏"));
        else if (damage == QLatin1String("kdefgrp"))
            QFile::remove(ctx.config.gameFile(ctx.config.files.kdefgrp));
        else if (damage == QLatin1String("talkgrp"))
            QFile::remove(ctx.config.gameFile(ctx.config.files.talkgrp));
        else
            QFile::resize(ctx.config.gameFile(ctx.config.files.talkgrp), 10);
        const QByteArray idx = fileBytes(ctx.config.gameFile(ctx.config.files.kdefidx));
        const QByteArray talkIdx = fileBytes(ctx.config.gameFile(ctx.config.files.talkidx));
        prompts.shown.clear();
        openEditor();
        QVERIFY(prompts.shown.contains(message));
        QVERIFY(editor->readFailed());
        QCOMPARE(listing()->count(), 0);

        prompts.queueAnswer(Prompts::Answer::Ok);
        editor->saveFiles();
        QVERIFY(prompts.shown.last().contains(QStringLiteral("不能保存")));
        editor->saveDialogueFile();
        QVERIFY(prompts.shown.last().contains(QStringLiteral("不能保存")));
        QCOMPARE(fileBytes(ctx.config.gameFile(ctx.config.files.kdefidx)), idx);
        QCOMPARE(fileBytes(ctx.config.gameFile(ctx.config.files.talkidx)), talkIdx);
        // Nothing else acts on the empty window.
        editor->insertInstruction();
        editor->deleteInstruction();
        editor->moveUp();
        editor->pasteFromClipboard();
        editor->copyToClipboard();
    }

    void dialogueGroup()
    {
        auto* text = editor->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"));
        auto* interval = editor->findChild<QLineEdit*>(QStringLiteral("starIntervalEdit"));
        auto* choice = editor->findChild<QComboBox*>(QStringLiteral("talkChoice"));
        QCOMPARE(interval->text(), QStringLiteral("12"));
        interval->setText(QStringLiteral("3"));
        text->setText(QStringLiteral("一二*三四五六七"));
        editor->rearrangeStars();
        QCOMPARE(text->text(), QStringLiteral("一二三*四五六*七"));
        QCOMPARE(IniFile(ctx.config.iniPath).readInt(QStringLiteral("Kdef"), QStringLiteral("talkarrange"), 0), 3);

        editor->changeDialogue();
        QCOMPARE(talkText(editor->talk(), 0, ctx.config.run.talkcode), QStringLiteral("一二三*四五六*七"));
        QVERIFY(choice->currentText().endsWith(QStringLiteral("七")));

        // The demo's last line is spoken by an event, so deleting it asks first.
        const int count = int(editor->talk().size());
        prompts.queueText(QStringLiteral("删除"));
        editor->deleteDialogue();
        QCOMPARE(int(editor->talk().size()), count - 1);
        QCOMPARE(choice->currentIndex(), count - 2);
        QCOMPARE(text->text(), talkText(editor->talk(), count - 2, ctx.config.run.talkcode));
    }
};

QTEST_MAIN(TestEventEditor)
#include "tst_eventeditor.moc"
