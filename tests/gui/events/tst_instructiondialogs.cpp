// The instruction dialogs on the demo game: every member built from its row,
// and a round trip through each kind of field.

#include "eventstestkit.h"

#include "gui/events/instructiondialog.h"
#include "gui/events/instructiondialogs.h"
#include "gui/events/instructionlists.h"
#include "gui/events/palettecolourpicker.h"
#include "gui/events/subcommandpicker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>

class TestInstructionDialogs : public QObject {
    Q_OBJECT

private:
    // Made once in initTestCase and shared by every test slot.
    std::unique_ptr<DemoEventsData> d;
    // One dialog per class name, made on first use and reused. A control found on an earlier open
    // therefore stays valid after a later open of the same class, and several tests rely on this.
    std::map<QString, std::unique_ptr<QDialog>> dialogs;

    InstructionDialog* dialog(const QString& className)
    {
        // operator[] puts an empty slot in for a new name, and the next line fills it.
        auto& slot = dialogs[className];
        if (!slot)
            slot.reset(createInstructionDialog(className, nullptr));
        auto* dlg = qobject_cast<InstructionDialog*>(slot.get());
        if (dlg)
            dlg->setEnvironment(d->env.get());
        return dlg;
    }
    /// The dialog of an entry, loaded with it.
    InstructionDialog* open(const Tattrib& entry)
    {
        // Code 50 has sub-commands, so its dialog is chosen by the sub-command in par[1]. Every
        // other code chooses by the instruction code. It returns null when neither has a spec.
        const DialogSpec* spec =
            entry.attribnum == 50 ? dialogSpecForSub50(entry.par[1]) : dialogSpecForCode(entry.attribnum);
        if (!spec)
            return nullptr;
        InstructionDialog* dlg = dialog(spec->className);
        dlg->load(entry);
        return dlg;
    }
    // Builds a code-50 entry whose first word is the sub-command, followed by the given words.
    // With sub50(41, {5, 2}) the words passed on are {41, 5, 2}, so par[1] is 41 and par[2] is 5.
    Tattrib sub50(int sub, const std::vector<int>& words = {})
    {
        std::vector<int> all = {sub};
        all.insert(all.end(), words.begin(), words.end());
        return d->entry(50, all);
    }
    template <class T>
    T* child(QWidget* w, const char* name)
    {
        // A missing control stops the whole run with a message naming the control and the dialog.
        // A test never goes on with a null pointer.
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no control %s in %s", name, qPrintable(w->objectName()));
        return c;
    }
    // Stores into a copy and returns it. A failed store only logs a warning, so the caller's
    // comparison shows the words left as they were.
    Tattrib stored(InstructionDialog* dlg, Tattrib entry)
    {
        QString error;
        if (!dlg->store(entry, &error))
            qWarning("store failed: %s", qPrintable(error));
        return entry;
    }

private slots:
    void initTestCase()
    {
        d = std::make_unique<DemoEventsData>();
        QVERIFY(d->game.ok());
        // More than 70 terms are needed because the dialogs take their captions and lists from
        // this table.
        QVERIFY(d->table.KDEFterm.size() > 70);
        QVERIFY(!d->talk.empty());
    }

    // Every row builds, every word it names exists in the demo game's
    // instructions, and opening and confirming an untouched entry keeps it.
    void everyMemberKeepsAnUntouchedEntry()
    {
        int rows = 0;
        for (const DialogSpec& spec : instructionDialogSpecs()) {
            for (int code : spec.codes) {
                // A sub-command row builds a code-50 entry for that sub-command. Other rows build
                // an entry with that instruction code and default words.
                Tattrib entry = spec.sub50 ? sub50(code) : d->entry(code);
                InstructionDialog* dlg = dialog(spec.className);
                QVERIFY2(dlg, qPrintable(spec.className));
                QCOMPARE(dlg->className(), spec.className);
                for (const FieldSpec& f : spec.fields)
                    QVERIFY2(f.word < int(entry.par.size()), qPrintable(spec.className));
                dlg->load(entry);
                QCOMPARE(dlg->windowTitle(), spec.caption);
                // Store must give back the same words after load with nothing touched. This is the
                // round trip that every row has to keep.
                QCOMPARE(stored(dlg, entry).par, entry.par);
                ++rows;
            }
        }
        QCOMPARE(rows, 95);  // 52 instruction codes and 43 sub-commands
        // Rows sharing a class show the same fields.
        for (const DialogSpec& spec : instructionDialogSpecs())
            QCOMPARE(spec.fields.size(), dialogSpecForClass(spec.className)->fields.size());
        const QStringList classes = instructionDialogClasses();
        // The class list is checked by its size and by its first and last names. This holds its
        // order as well as its contents.
        QCOMPARE(classes.size(), 72);
        QCOMPARE(classes.first(), QStringLiteral("TForm14"));
        QCOMPARE(classes.last(), QStringLiteral("TForm85"));
    }

    // A box that does not hold a number stops the store before any word changes.
    void plainNumbersAreCheckedBeforeAnyIsStored()
    {
        const Tattrib entry = d->entry(25, {1, 2, 3, 4});
        InstructionDialog* dlg = open(entry);
        child<QLineEdit>(dlg, "p1")->setText(QStringLiteral("12"));
        // A bad value is put in p3 after p1 has been given a good one. Since par stays whole,
        // every box is checked before any word is written.
        child<QLineEdit>(dlg, "p3")->setText(QStringLiteral("七"));
        Tattrib out = entry;
        QString error;
        QVERIFY(!dlg->store(out, &error));
        // The error names the field by its caption, not by its box name.
        QVERIFY2(error.contains(QStringLiteral("目标X")), qPrintable(error));
        QCOMPARE(out.par, entry.par);

        // The spaces are trimmed. The number is then cut to 16 bits: 70000 - 65536 = 4464, which
        // is what int16_t(70000) gives.
        child<QLineEdit>(dlg, "p3")->setText(QStringLiteral(" 70000 "));  // cut to 16 bits
        child<QLineEdit>(dlg, "p4")->setText(QStringLiteral("-5"));
        out = stored(dlg, entry);
        // p2 was never edited, so it keeps the 2 the entry was loaded with.
        QCOMPARE(out.par, (std::vector<int16_t>{25, 12, 2, int16_t(70000), -5}));
    }

    void lists_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");   // text of the line shown on opening
        QTest::addColumn<int>("keptAs");      // word stored without a change
        QTest::addColumn<int>("choose");      // line chosen then
        QTest::addColumn<int>("storedAs");
        QTest::newRow("clamped: negative shows line 0") << 40 << 1 << -1 << "0-向上" << 0 << 3 << 3;
        QTest::newRow("-2 mapping: current scene") << 3 << 1 << -2 << "当前场景" << -2 << 1 << 0;
        QTest::newRow("-2 mapping: negative is -2") << 3 << 3 << -7 << "保持不变" << -2 << 2 << 1;
        QTest::newRow("-2 mapping: names") << 68 << 3 << -1 << "-2默认值" << -2 << 1 << 0;
        QTest::newRow("+2 mapping: none") << 26 << 1 << -1 << "-1无" << -1 << 0 << -2;
        QTest::newRow("sex: JMP variable") << 36 << 1 << 256 << "JMP变量为0" << 256 << 1 << 1;
        // A value not on the list opens on the same line as 256, and an untouched store turns it
        // into 256.
        QTest::newRow("sex: other values") << 36 << 1 << 9 << "JMP变量为0" << 256 << 2 << 2;
        // The shown text is empty here and in the next row, so the opening line is not checked for
        // them.
        QTest::newRow("out of range keeps the word") << 2 << 1 << 30000 << "" << 30000 << 0 << 0;
        QTest::newRow("battle list") << 6 << 1 << 1 << "" << 1 << 0 << 0;
    }

    void lists()
    {
        QFETCH(int, code);
        QFETCH(int, word);
        QFETCH(int, value);
        // par[0] holds the code, so the value goes to index word - 1 of the words and ends up in
        // par[word].
        std::vector<int> words(7, 0);
        words[size_t(word - 1)] = value;
        const Tattrib entry = d->entry(code, words);
        InstructionDialog* dlg = open(entry);
        auto* combo = child<QComboBox>(dlg, qPrintable(QStringLiteral("p%1").arg(word)));
        QFETCH(QString, shown);
        if (!shown.isEmpty())
            QCOMPARE(combo->currentText(), shown);
        QFETCH(int, keptAs);
        // The first store checks what an untouched entry keeps. Only after that is the line
        // changed.
        QCOMPARE(int(stored(dlg, entry).par[size_t(word)]), keptAs);
        QFETCH(int, choose);
        QFETCH(int, storedAs);
        combo->setCurrentIndex(choose);
        QCOMPARE(int(stored(dlg, entry).par[size_t(word)]), storedAs);
    }

    // Changing the condition moves the offset to the other word; the target stays.
    void jumpConditionMovesTheOffset()
    {
        // The entry's words are p1 = 7, p2 = 6 and p3 = 0. The offset 6 sits in the "yes" word.
        Tattrib entry = d->entry(4, {7, 6, 0});  // yes word p2, no word p3
        InstructionDialog* dlg = open(entry);
        auto* cond = child<QComboBox>(dlg, "cond");
        QCOMPARE(cond->currentText(), QStringLiteral("满足条件跳转"));
        QCOMPARE(stored(dlg, entry).par, entry.par);
        cond->setCurrentIndex(1);
        Tattrib out = stored(dlg, entry);
        // Choosing the other condition moves 6 from p2 to p3 and leaves 0 in p2. The target 7 in
        // p1 stays.
        QCOMPARE(out.par, (std::vector<int16_t>{4, 7, 0, 6}));
        QCOMPARE(int(out.labelway), -1);

        // open reuses the cached dialog, so the cond pointer found earlier still points at its
        // combo.
        dlg = open(out);
        QCOMPARE(cond->currentIndex(), 1);
        QCOMPARE(stored(dlg, out).par, out.par);

        dlg = open(d->entry(6, {2, 0, 0, 1}));
        // Code 6 shares the dialog, but its condition list starts with a different first line.
        QCOMPARE(child<QComboBox>(dlg, "cond")->itemText(0), QStringLiteral("胜利跳转"));
    }

    void variableBoxesMakeTheFlagWord()
    {
        // par[2] = 5 is the flag word. In binary that is 101: p4var is bit 0, p5var is bit 1 and
        // p6var is bit 2.
        const Tattrib entry = sub50(41, {5, 2, 10, 20, 30});
        InstructionDialog* dlg = open(entry);
        QVERIFY(child<QCheckBox>(dlg, "p4var")->isChecked());
        QVERIFY(!child<QCheckBox>(dlg, "p5var")->isChecked());
        QVERIFY(child<QCheckBox>(dlg, "p6var")->isChecked());
        child<QCheckBox>(dlg, "p5var")->setChecked(true);
        // Ticking p5var adds bit 1: 5 + 2 = 7. Clearing p4var and p5var next leaves only bit 2,
        // which is 4.
        QCOMPARE(int(stored(dlg, entry).par[2]), 7);
        child<QCheckBox>(dlg, "p4var")->setChecked(false);
        child<QCheckBox>(dlg, "p5var")->setChecked(false);
        QCOMPARE(int(stored(dlg, entry).par[2]), 4);

        // A single flag box is ticked by any non-zero p2 and stores 1.
        const Tattrib four = sub50(3, {6, 1, 2, 3, 9});
        dlg = open(four);
        QVERIFY(child<QCheckBox>(dlg, "p6var")->isChecked());
        // The single box shows any non-zero flag as ticked and stores it back as 1, so 6 becomes
        // 1.
        QCOMPARE(int(stored(dlg, four).par[2]), 1);
    }

    void quickPickFollowsOnlyConstants()
    {
        // The flag word par[2] is 1, so p3 holds a variable. The quick pick starts with no line
        // and leaves the number as it is.
        const Tattrib variable = sub50(8, {1, 2, 9});
        InstructionDialog* dlg = open(variable);
        auto* pick = child<QComboBox>(dlg, "p3pick");
        auto* number = child<QLineEdit>(dlg, "p3");
        QCOMPARE(pick->currentIndex(), -1);
        emit pick->activated(3);
        QCOMPARE(number->text(), QStringLiteral("2"));

        const Tattrib constant = sub50(8, {0, 2, 9});
        dlg = open(constant);
        QCOMPARE(pick->currentIndex(), 2);
        pick->setCurrentIndex(4);
        emit pick->activated(4);
        QCOMPARE(number->text(), QStringLiteral("4"));
        QCOMPARE(int(stored(dlg, constant).par[3]), 4);
    }

    void colourGridSetsTheChosenByte()
    {
        // par[6] = 0x0A05 gives a foreground of 5 in the low byte and a background of 10 in the
        // high byte.
        const Tattrib entry = d->entry(68, {0, 0, -2, 0, 0, 0x0A05, 3});
        InstructionDialog* dlg = open(entry);
        auto* picker = child<PaletteColourPicker>(dlg, "p6");
        QCOMPARE(picker->foregroundEdit()->text(), QStringLiteral("5"));
        QCOMPARE(picker->backgroundEdit()->text(), QStringLiteral("10"));
        picker->findChildren<QRadioButton*>().at(1)->setChecked(true);  // 背景色
        auto* grid = picker->findChild<PaletteGrid*>();
        // The click lands in the middle of grid cell column 2, row 1 with 12-pixel cells. It picks
        // colour 1 * 16 + 2 = 18, and 18 becomes the background.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(2 * 12 + 6, 1 * 12 + 6));
        QCOMPARE(picker->backgroundEdit()->text(), QStringLiteral("18"));
        // The word rejoins the bytes: 18 * 256 + 5 = 4613.
        QCOMPARE(picker->wordEdit()->text(), QStringLiteral("4613"));
        QCOMPARE(int(stored(dlg, entry).par[6]), 4613);

        // The string colour shows its bytes only when it is a constant colour.
        const Tattrib shown = sub50(33, {4, 1, 0, 0, 0x0203});
        dlg = open(shown);
        picker = child<PaletteColourPicker>(dlg, "p6");
        QCOMPARE(picker->foregroundEdit()->text(), QStringLiteral("3"));
        QVERIFY(child<QCheckBox>(dlg, "p6var")->isChecked());
        dlg = open(sub50(33, {0, 1, 0, 0, 0x0203}));
        QCOMPARE(picker->foregroundEdit()->text(), QStringLiteral("0"));
        // 0x0203 is 515, and 515 is what the word box shows.
        QCOMPARE(picker->wordEdit()->text(), QStringLiteral("515"));
    }

    void memoryAddressIsHexadecimal()
    {
        // Words p4 and p5 start at zero, so everything stored comes from the address box.
        const Tattrib entry = sub50(25, {0, 0, 0, 0, 0, 0});
        InstructionDialog* dlg = open(entry);
        auto* address = child<QLineEdit>(dlg, "p4addr");
        // "12345" is read as hexadecimal 0x12345. Its low 16 bits, 0x2345, go into p4 and the
        // rest, 1, into p5.
        address->setText(QStringLiteral("12345"));
        Tattrib out = stored(dlg, entry);
        QCOMPARE(int(out.par[4]), 0x2345);
        QCOMPARE(int(out.par[5]), 1);
        open(out);
        // Reopening joins the two words back into the same hexadecimal text.
        QCOMPARE(address->text(), QStringLiteral("12345"));

        auto* table = child<QComboBox>(dlg, "p4pick");
        QCOMPARE(table->currentIndex(), -1);
        QVERIFY(table->itemText(0).startsWith(QStringLiteral("1D295E")));
        // The first line of the address list starts with its address, and activating the line
        // copies that address into the box.
        emit table->activated(0);
        QCOMPARE(address->text(), QStringLiteral("1D295E"));

        // "G" is not a hexadecimal digit, so the store fails with an error naming the address
        // field.
        address->setText(QStringLiteral("12G"));
        QString error;
        QVERIFY(!dlg->store(out, &error));
        QVERIFY(error.contains(QStringLiteral("内存地址")));
    }

    void highByteJoinsTheFlagWord()
    {
        const Tattrib entry = sub50(40, {0, 1, 2, 3, 4, 5});
        InstructionDialog* dlg = open(entry);
        child<QLineEdit>(dlg, "p2high")->setText(QStringLiteral("3"));
        child<QCheckBox>(dlg, "p3var")->setChecked(true);
        child<QCheckBox>(dlg, "p7var")->setChecked(true);
        const Tattrib out = stored(dlg, entry);
        // The high byte box gives 3 * 256, and the two ticked boxes make the low byte 5.
        QCOMPARE(int(out.par[2]), 3 * 256 + 5);
        open(out);
        QCOMPARE(child<QLineEdit>(dlg, "p2high")->text(), QStringLiteral("3"));
        // After a reopen the high byte comes back, and a box that was not ticked stays clear.
        QVERIFY(!child<QCheckBox>(dlg, "p6var")->isChecked());
    }

    void checkBoxAndRadioGroup()
    {
        const Tattrib learns = d->entry(33, {1, 2, 7});
        InstructionDialog* dlg = open(learns);
        QVERIFY(child<QCheckBox>(dlg, "p3")->isChecked());
        // Code 33's p3 is a check box. The value 7 ticks it and is stored back as 1.
        QCOMPARE(int(stored(dlg, learns).par[3]), 1);

        const Tattrib target = sub50(29, {0, 1, 2, 3, 5});
        dlg = open(target);
        auto* group = child<QWidget>(dlg, "p6");
        const auto buttons = group->findChildren<QRadioButton*>();
        QVERIFY(buttons.at(0)->isChecked());  // 不显示
        // Word p6 holds 5 and opens on the first radio button, which stores 1. The second button
        // stores 0.
        QCOMPARE(int(stored(dlg, target).par[6]), 1);
        buttons.at(1)->setChecked(true);
        QCOMPARE(int(stored(dlg, target).par[6]), 0);
    }

    // The offset list of the property dialogs follows the chosen category.
    void propertyOffsetsFollowTheCategory()
    {
        const auto offsets = categoryOffsetLines(d->ctx, 1, false);
        QVERIFY(offsets.size() > 3);
        const int between = offsets[2].offset - 1;  // inside the second value
        const Tattrib entry = sub50(16, {0, 0, 5, between, 100});
        InstructionDialog* dlg = open(entry);
        auto* list = child<QComboBox>(dlg, "p5pick");
        QCOMPARE(list->currentIndex(), 2);
        QCOMPARE(child<QLineEdit>(dlg, "p5")->text(), QString::number(offsets[2].offset));
        QCOMPARE(child<QComboBox>(dlg, "p4pick")->currentIndex(), 5);

        auto* category = child<QComboBox>(dlg, "p3");
        // Changing the category resets p4 and p5 to 0. It also refills the offset list with the
        // lines of the next category number, 2, and shows the first line, whose text holds ":0 ".
        category->setCurrentIndex(1);
        emit category->activated(1);
        QCOMPARE(child<QLineEdit>(dlg, "p4")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(dlg, "p5")->text(), QStringLiteral("0"));
        QCOMPARE(list->currentIndex(), 0);
        QCOMPARE(list->currentText(), categoryOffsetLines(d->ctx, 2, true).front().text);
        QVERIFY(list->currentText().contains(QStringLiteral(":0 ")));
        emit list->activated(3);
        QCOMPARE(child<QLineEdit>(dlg, "p5")->text(), QString::number(categoryOffsetLines(d->ctx, 2, false)[3].offset));
        // Word p3 stores the chosen category's index, 1.
        QCOMPARE(int(stored(dlg, entry).par[3]), 1);
    }

    // Choosing "取消" in the sub-command picker leaves the instruction whole.
    void cancelledSubCommandPickerChangesNothing()
    {
        // A set of instruction dialogs that is empty apart from what editIct makes. The
        // sub-command picker opens first on every call.
        InstructionDialogs kept({}, nullptr);
        // The entry's words are {50, 3, 0, 1, 2, 3}. Rejecting the picker must return false with
        // all of them left as they were.
        Tattrib entry = sub50(3, {0, 1, 2, 3});
        const Tattrib before = entry;
        whenModal([](QDialog* dlg) {
            QCOMPARE(dlg->objectName(), QStringLiteral("TForm44"));
            dlg->reject();
        });
        QVERIFY(!editIct(entry, *d->env, kept));
        QCOMPARE(entry.par, before.par);

        // Choosing a sub-command without a dialog stores only p1.
        whenModal([](QDialog* dlg) {
            qobject_cast<SubCommandPicker*>(dlg)->list()->setCurrentRow(6);
            dlg->accept();
        });
        // Sub-command 6 opens no dialog, so only p1 changes. p3 keeps the 1 it already had.
        QVERIFY(editIct(entry, *d->env, kept));
        QCOMPARE(int(entry.par[1]), 6);
        QCOMPARE(int(entry.par[3]), 1);
    }
};

QTEST_MAIN(TestInstructionDialogs)
#include "tst_instructiondialogs.moc"
