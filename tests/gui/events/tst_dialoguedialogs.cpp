// The dialogue dialogs TForm38 "新对话" and TForm14: their dialogue and
// speaker-name buttons and the portrait preview.

#include "eventstestkit.h"
#include "support/savefaults.h"

#include "gui/events/dialoguebuttons.h"
#include "gui/events/dialoguedialogs.h"
#include "gui/events/instructiondialogs.h"
#include "gui/events/speakernamespanel.h"

#include "core/events/headportraits.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

// Tests the two dialogue instruction dialogs against a fresh copy of the demo game, built before
// each test, whose dialogue and speaker-name lists the dialog changes in place. Each test gives
// the dialog the shared environment, loads an instruction (code 68 for TForm38, code 1 for
// TForm14), clicks buttons found by object name, and checks the lists, the combo boxes and the
// words that store writes back. Messages go to the scripted prompts, whose shown list the tests
// read. Disk writes are checked by reading the files back or by the save-fault sweep.
class TestDialogueDialogs : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init before every test, so the lists a test changes start again from the demo
    // game.
    std::unique_ptr<DemoEventsData> d;
    // Made by the dialog factory from the form name and cast to NewDialogueDialog, so it needs
    // TForm38 to produce that class.
    std::unique_ptr<NewDialogueDialog> dlg;

    // Both helpers decode with the game's configured text code, the same decoding the dialog's
    // boxes show, so the strings compare directly.
    QString talkOf(int n) const { return talkText(d->talk, n, d->ctx.config.run.talkcode); }
    QString nameOf(int n) const { return speakerName(d->names, n, d->ctx.config.run.talkcode); }
    void click(QWidget* w, const char* name) { w->findChild<QPushButton*>(QLatin1String(name))->click(); }
    QComboBox* combo(const char* name) { return dlg->findChild<QComboBox*>(QLatin1String(name)); }
    // Sets the environment before loading an instruction of code 68; entry() puts the given words
    // after the code and leaves any missing words at 0.
    void openDialogue(const std::vector<int>& words)
    {
        dlg->setEnvironment(d->env.get());
        dlg->load(d->entry(68, words));
    }

private slots:
    void init()
    {
        d = std::make_unique<DemoEventsData>();
        QVERIFY(d->game.ok());
        QVERIFY(d->talk.size() > 2);
        QVERIFY(!d->names.empty());
        dlg.reset(static_cast<NewDialogueDialog*>(createInstructionDialog(QStringLiteral("TForm38"), nullptr)));
    }

    void dialogueButtonsChangeTheDialogueList()
    {
        // Word 2 is the dialogue number, so word 2 = 1 shows dialogue 1 in the text box.
        openDialogue({0, 1, -2, 0, 0, 0, 0});
        auto* text = dlg->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"));
        QCOMPARE(text->text(), talkOf(1));
        const size_t count = d->talk.size();

        click(dlg.get(), "addTalk");
        QCOMPARE(d->talk.size(), count + 1);
        // The added dialogue goes to the end, index count, and becomes the choice.
        QCOMPARE(combo("p2")->currentIndex(), int(count));
        QCOMPARE(text->text(), newDialogueText());

        text->setText(QStringLiteral("少侠请留步*"));
        click(dlg.get(), "changeTalk");
        QCOMPARE(talkOf(int(count)), QStringLiteral("少侠请留步*"));
        // Combo lines read "number:text", so dialogue count shows as "count:少侠请留步*".
        QCOMPARE(combo("p2")->currentText(), QStringLiteral("%1:少侠请留步*").arg(count));

        combo("p2")->setCurrentIndex(0);
        QCOMPARE(text->text(), talkOf(0));
        // Even with dialogue 0 chosen, the last dialogue is removed and the choice falls to the
        // new last index, count - 1.
        click(dlg.get(), "deleteTalk");  // always the last one
        QCOMPARE(d->talk.size(), count);
        QCOMPARE(combo("p2")->currentIndex(), int(count) - 1);

        // With the list cut to one dialogue, the delete must be refused and the prompt must say
        // so.
        d->talk.resize(1);
        openDialogue({0, 0});
        click(dlg.get(), "deleteTalk");
        QCOMPARE(d->talk.size(), size_t(1));
        QCOMPARE(d->prompts.shown.last(), QStringLiteral("只剩一个对话，不可删除"));
    }

    // The dialogue list keeps what the buttons did even when the dialog is cancelled.
    void cancellingKeepsAnAddedDialogue()
    {
        Tattrib entry = d->entry(68, {0, 1, -2, 0, 0, 0, 0});
        const Tattrib before = entry;
        const size_t count = d->talk.size();
        dlg->setEnvironment(d->env.get());
        whenModal([](QDialog* shown) {
            shown->findChild<QPushButton*>(QStringLiteral("addTalk"))->click();
            shown->reject();
        });
        // A rejected edit returns false and leaves the instruction's words as they were, yet the
        // added dialogue stays in the shared list.
        QVERIFY(!dlg->edit(entry));
        QCOMPARE(entry.par, before.par);
        QCOMPARE(d->talk.size(), count + 1);
    }

    // "保存修改" of the names: whichever step the disk refuses, the user is
    // told and the name pair keeps its old bytes.
    void everyDiskFaultInTheNameSaveIsReported()
    {
        openDialogue({0, 0, 0, 0, 0, 0, 0});
        SpeakerNamesPanel* panel = dlg->namesPanel();
        panel->nameEdit()->setText(QStringLiteral("神秘老人"));
        click(panel, "addName");
        // The callback clears the prompts, saves, and returns true only when no "保存失败！" message
        // appeared; the test expects the sweep to count eight steps for this save of the name
        // pair.
        const FaultSweep sweep = sweepSaveFaults(d->game.dir(), [&] {
            d->prompts.shown.clear();
            click(panel, "saveNames");
            return !d->prompts.shown.contains(QStringLiteral("保存失败！"));
        });
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 8);
    }

    void nameButtonsChangeTheNamesAndTheChoice()
    {
        openDialogue({0, 0, 0, 0, 0, 0, 0});
        SpeakerNamesPanel* panel = dlg->namesPanel();
        const int count = int(d->names.size());
        QCOMPARE(panel->list()->count(), count);
        // p3 has one item before the names, so name n sits at index n + 1; word 3 = 0 therefore
        // shows index 1.
        QCOMPARE(combo("p3")->count(), count + 1);
        QCOMPARE(combo("p3")->currentIndex(), 1);

        panel->list()->setCurrentRow(0);
        QCOMPARE(panel->nameEdit()->text(), nameOf(0));

        panel->nameEdit()->setText(QStringLiteral("神秘老人"));
        click(panel, "addName");
        QCOMPARE(int(d->names.size()), count + 1);
        QCOMPARE(nameOf(count), QStringLiteral("神秘老人"));
        QCOMPARE(panel->list()->currentRow(), count);
        // The name added as number count shows at p3 index count + 1.
        QCOMPARE(combo("p3")->itemText(count + 1), QStringLiteral("%1:神秘老人").arg(count));

        panel->list()->setCurrentRow(0);
        panel->nameEdit()->setText(QStringLiteral("店小二"));
        click(panel, "changeName");
        QCOMPARE(nameOf(0), QStringLiteral("店小二"));
        QCOMPARE(combo("p3")->currentIndex(), 1);
        QCOMPARE(combo("p3")->currentText(), QStringLiteral("0:店小二"));

        // Only "保存修改" writes the name pair, and it writes what the list holds.
        TalkList onDisk;
        // Read before "saveNames": adding the name has not changed the file yet.
        readTalkFile(d->ctx.config.gameFile(d->ctx.config.files.nameidx), d->ctx.config.gameFile(d->ctx.config.files.namegrp), d->ctx.config.run.talkinvert, onDisk);
        QCOMPARE(int(onDisk.size()), count);
        click(panel, "saveNames");
        QCOMPARE(d->prompts.shown.last(), QStringLiteral("保存成功！"));
        onDisk.clear();
        readTalkFile(d->ctx.config.gameFile(d->ctx.config.files.nameidx), d->ctx.config.gameFile(d->ctx.config.files.namegrp), d->ctx.config.run.talkinvert, onDisk);
        QCOMPARE(int(onDisk.size()), count + 1);
        QCOMPARE(speakerName(onDisk, 0, d->ctx.config.run.talkcode), QStringLiteral("店小二"));

        // After a failed read of the names, saving them is refused.
        d->env->namesLoad.setLoaded(false);
        const QByteArray idx = [&] {
            QFile f(d->ctx.config.gameFile(d->ctx.config.files.nameidx));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        click(panel, "saveNames");
        QVERIFY(d->prompts.shown.last().contains(QStringLiteral("不能保存")));
        QFile f(d->ctx.config.gameFile(d->ctx.config.files.nameidx));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), idx);
    }

    void storingTakesEveryWord()
    {
        // The target starts all zero, so every word after the code must come from the dialog's
        // boxes.
        Tattrib entry = d->entry(68, {0, 0, 0, 0, 0, 0, 0});
        openDialogue({2, 1, 0, 1, 1, 0x0A05, 7});
        combo("p1")->setCurrentIndex(1);
        combo("p3")->setCurrentIndex(0);
        QString error;
        QVERIFY(dlg->store(entry, &error));
        // p1 index 1 gives word 1 = 1, p3 index 0 (the item before the names) gives word 3 = -2,
        // and words 2 and 4 to 7 come back as loaded.
        QCOMPARE(entry.par, (std::vector<int16_t>{68, 1, 1, -2, 1, 1, 0x0A05, 7}));
    }

    // The preview shows the portrait from the top-left corner on white, and
    // stays white when the pack cannot be read.
    void portraitPreview()
    {
        openDialogue({0, 0});
        QVERIFY(combo("p1")->count() > 1);
        const QImage shown = dlg->preview();
        QImage portrait;
        QVERIFY(readHeadPortrait(d->ctx.config, 0, portrait));
        // The portrait is narrower than the preview, so white is left to its right.
        QVERIFY(portrait.width() < shown.width());
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).drawImage(0, 0, portrait);
        QCOMPARE(shown, expected);
        // A non-white centre pixel shows the portrait was drawn and not just the fill.
        QVERIFY(shown.pixel(portrait.width() / 2, portrait.height() / 2) != qRgb(255, 255, 255));
        combo("p1")->setCurrentIndex(1);
        QVERIFY(dlg->preview() != shown);

        // A 30-byte pack makes the count fail with a "cannot fit" error and a count of 0; the
        // reopened dialog then lists no portraits and previews plain white.
        QFile::resize(d->ctx.config.gameFile(d->ctx.config.files.headpicname), 30);
        QString error;
        int count = -1;
        QVERIFY(!headPortraitCount(d->ctx.config, count, &error));
        QVERIFY2(error.contains(QStringLiteral("cannot fit")), qPrintable(error));
        QCOMPARE(count, 0);
        openDialogue({0, 0});
        QCOMPARE(combo("p1")->count(), 0);
        const QImage blank = dlg->preview();
        QCOMPARE(blank.pixel(10, 10), qRgb(255, 255, 255));
    }

    void instructionOneHasTheDialogueButtons()
    {
        // The holder owns the TForm14 dialog, which handles code 1.
        std::unique_ptr<QDialog> holder(createInstructionDialog(QStringLiteral("TForm14"), nullptr));
        auto* one = static_cast<TalkInstructionDialog*>(holder.get());
        one->setEnvironment(d->env.get());
        Tattrib entry = d->entry(1, {2, 3, 4});
        one->load(entry);
        auto* text = one->findChild<QLineEdit*>(QStringLiteral("talkTextEdit"));
        QCOMPARE(text->text(), talkOf(2));
        QCOMPARE(one->findChild<QComboBox*>(QStringLiteral("p3"))->currentText(),
                 QStringLiteral("4对话框上，头像右上"));
        text->setText(QStringLiteral("改过的对话"));
        one->findChild<QPushButton*>(QStringLiteral("changeTalk"))->click();
        QCOMPARE(talkOf(2), QStringLiteral("改过的对话"));
        QString error;
        QVERIFY(one->store(entry, &error));
        // Changing the dialogue text edits the shared list only; the stored words stay 2, 3, 4.
        QCOMPARE(entry.par, (std::vector<int16_t>{1, 2, 3, 4}));
    }
};

QTEST_MAIN(TestDialogueDialogs)
#include "tst_dialoguedialogs.moc"
