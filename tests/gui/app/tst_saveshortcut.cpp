// Ctrl+S in every editor that saves: the same handler as its save button
// (the same files written, the same messages and refusals), shown in the
// button's tooltip, and only in the editor that holds the focus. Every such
// editor also shows undo and redo with their keys, not only as keys.

#include "core/model/savesteps.h"
#include "gui/common/editorundo.h"
#include "gui/events/eventeditor.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/headportraiteditor.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/imzentryeditor.h"
#include "gui/pictures/picfileeditor.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/records/recordeditor.h"
#include "gui/records/remakelisteditor.h"
#include "support/testgame.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Bundles one loaded test game with the prompts, context and services every editor is built from.
// ctx and prompts are declared before services, so both already exist when services is initialised
// from them.
struct Rig {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    // Lives as long as the rig, so the pack editor outlives the entry editor that is built from
    // its first entry in the "imz entry" row.
    std::unique_ptr<ImzEditor> packOwner;  // holds the entry an entry editor edits

    // The game is loaded in the body, after every member, including services, has been
    // constructed.
    Rig() { ctx = game.load(prompts); }
};

// How a row opens its editor and answers what its save asks.
struct EditorRow {
    // Builds a fresh editor on the rig. The caller owns the returned widget, and the tests hold it
    // in a unique_ptr.
    std::function<QWidget*(Rig&)> open;
    // Object name of the editor's save button, looked up with findChild.
    const char* saveButton;
    // Queues the answers a save will ask for. It is called again before each save, because each
    // save takes its own queued answers. The default queues nothing.
    std::function<void(Rig&)> answers = [](Rig&) {};
};

// With opened set, queues the .idx path and clicks Button1, queues the .grp path and clicks
// Button2, then clicks Button3. With opened false, nothing is clicked, so that row checks Ctrl+S
// against the button on an editor with nothing loaded.
QWidget* headPortraits(Rig& r, bool opened)
{
    auto* form = new HeadPortraitEditor(r.services);
    if (opened) {
        r.prompts.queueText(r.game.file(QStringLiteral("data/hdgrp.idx")));
        form->findChild<QAbstractButton*>(QStringLiteral("Button1"))->click();
        r.prompts.queueText(r.game.file(QStringLiteral("data/hdgrp.grp")));
        form->findChild<QAbstractButton*>(QStringLiteral("Button2"))->click();
        form->findChild<QAbstractButton*>(QStringLiteral("Button3"))->click();
    }
    return form;
}

QWidget* packForm(Rig& r)
{
    auto* form = new ImzEditor(r.services);
    // Replaced with a no-op so that no context menu pops up while the test runs.
    form->popupMenu = [](QPoint) {};
    form->showPack(r.ctx.config.gameFile(r.ctx.config.files.SMAPIMZ), true);
    return form;
}

// A std::map, so _data rows come out sorted by name. Each call builds new lambdas, and the tests
// only look rows up by name.
std::map<QString, EditorRow> editorRows()
{
    return {
        {"R editor", {[](Rig& r) { return new RecordEditor(r.services); }, "saveSlotButton"}},
        {"remake lists", {[](Rig& r) { return new RemakeListEditor(r.services); }, "saveButton"}},
        {"events", {[](Rig& r) { return new EventEditor(r.services); }, "saveFilesButton",
                    [](Rig& r) { r.prompts.queueAnswer(Prompts::Answer::Ok); }}},
        {"picture group", {[](Rig& r) {
                               auto* form = new PictureGroupViewer(r.services);
                               form->openRoutedFile(r.game.file(QStringLiteral("data/hdgrp.grp")));
                               return form;
                           }, "Button5"}},
        {"pic file", {[](Rig& r) {
                          auto* form = new PicFileEditor(r.services);
                          form->openRoutedFile(r.game.file(QStringLiteral("data/qzpic.pic")));
                          return form;
                      }, "Button9"}},
        {"imz pack", {[](Rig& r) { return packForm(r); }, "Button4"}},
        {"imz entry", {[](Rig& r) {
                           // The pack editor is handed to the rig to own, so it is not destroyed
                           // while the entry editor still edits its first entry.
                           r.packOwner.reset(static_cast<ImzEditor*>(packForm(r)));
                           auto* editor = new ImzEntryEditor(r.services, r.packOwner->pack().imzPNG[0]);
                           editor->initial(false);
                           return editor;
                       }, "Button1"}},
        {"pixel editor", {[](Rig& r) {
                              auto* editor = new PixelEditor(r.services);
                              // An 8x8 image gives the editor something to save.
                              editor->openForImport(QImage(8, 8, QImage::Format_RGB32));
                              return editor;
                          }, "Button3"}},
        {"head portraits", {[](Rig& r) { return headPortraits(r, true); }, "Button4"}},
        {"head portraits, nothing opened", {[](Rig& r) { return headPortraits(r, false); }, "Button4"}},
        {"scene maps", {[](Rig& r) { return new SceneMapEditor(r.services); }, "saveButton"}},
        {"world map", {[](Rig& r) { return new WorldMapEditor(r.services); }, "saveButton"}},
        {"battle maps", {[](Rig& r) { return new BattleMapEditor(r.services); }, "saveButton"}},
        {"battle data", {[](Rig& r) { return new BattleDataEditor(r.services); }, "saveBattlesButton"}},
    };
}

// What one save did: the files it put in place, what it said, and for an
// editor that hands its work to its opener, whether it closed accepting it.
struct SaveEffect {
    // Names of the files a save moved into place (its Rename steps), sorted so that the order of
    // renames does not matter.
    QStringList files;
    // Messages shown during the save, then "(accepted)" if a dialog editor closed with Accepted.
    QStringList said;
    // Defaulted, so two effects are equal only when both lists match element by element.
    bool operator==(const SaveEffect&) const = default;
    bool empty() const { return files.isEmpty() && said.isEmpty(); }
    // Used in failure messages, e.g. files {"a","b"} and said {"ok"} give "a b | ok".
    QString text() const { return files.join(' ') + QStringLiteral(" | ") + said.join(' '); }
};

// Records one save. A hook notes the file name at each Rename step and returns true so every step
// goes ahead. The previous hook is restored right after save() and before any result is read. A
// dialog's result is reset to Rejected first, so an Accepted result can only come from this save.
SaveEffect saveEffect(Rig& r, QWidget* editor, const std::function<void()>& save)
{
    SaveEffect effect;
    const SaveStepHook before = setSaveStepHook([&](SaveStep step, const QString& path) {
        if (step == SaveStep::Rename)
            effect.files << QFileInfo(path).fileName();
        return true;
    });
    r.prompts.shown.clear();
    auto* dialog = qobject_cast<QDialog*>(editor);
    if (dialog)
        dialog->setResult(QDialog::Rejected);
    save();
    setSaveStepHook(before);
    effect.files.sort();
    effect.said = r.prompts.shown;
    if (dialog && dialog->result() == QDialog::Accepted)
        effect.said << QStringLiteral("(accepted)");
    return effect;
}

// The editor shown, its window active and the focus on one of its controls.
bool focusInside(QWidget* editor)
{
    editor->show();
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor))
        return false;
    for (QWidget* w : editor->findChildren<QWidget*>())
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            break;
        }
    if (!editor->isAncestorOf(QApplication::focusWidget()))
        editor->setFocus();
    return editor->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == editor;
}

} // namespace

class TstSaveShortcut : public QObject {
    Q_OBJECT
private slots:
    void ctrlSDoesWhatTheSaveButtonDoes_data();
    void ctrlSDoesWhatTheSaveButtonDoes();
    void ctrlSSavesOnlyTheEditorWithTheFocus();
    // Runs over the same rows as the Ctrl+S test.
    void undoAndRedoShowWithTheirKeys_data() { ctrlSDoesWhatTheSaveButtonDoes_data(); }
    void undoAndRedoShowWithTheirKeys();
};

// Buttons "撤销 (Ctrl+Z)" / "重做 (Ctrl+Y)", or the editor's undo and redo
// entries in its context menu (where the menu shows the keys beside them).
void TstSaveShortcut::undoAndRedoShowWithTheirKeys()
{
    QFETCH(QString, editor);
    Rig r;
    std::unique_ptr<QWidget> form(editorRows().at(editor).open(r));
    auto* undoButton = form->findChild<QPushButton*>(QStringLiteral("undoButton"));
    auto* redoButton = form->findChild<QPushButton*>(QStringLiteral("redoButton"));
    // Finding either button means the editor uses buttons, so both must exist with their key
    // captions. Otherwise the editor's undo stack has to supply the actions.
    if (undoButton || redoButton) {
        QVERIFY(undoButton && redoButton);
        QCOMPARE(undoButton->text(), QStringLiteral("撤销 (Ctrl+Z)"));
        QCOMPARE(redoButton->text(), QStringLiteral("重做 (Ctrl+Y)"));
        return;
    }
    EditorUndo* undo = EditorUndo::of(form.get());
    QVERIFY2(undo, "neither buttons nor an undo stack");
    bool inMenu = false;
    // Passes only if one single menu holds both the undo and the redo action.
    for (QMenu* menu : form->findChildren<QMenu*>())
        inMenu = inMenu || (menu->actions().contains(undo->undoAction()) && menu->actions().contains(undo->redoAction()));
    QVERIFY2(inMenu, "undo is only a key");
    QCOMPARE(undo->undoAction()->shortcut().toString(), QStringLiteral("Ctrl+Z"));
    QCOMPARE(undo->redoAction()->shortcut().toString(), QStringLiteral("Ctrl+Y"));
}

void TstSaveShortcut::ctrlSDoesWhatTheSaveButtonDoes_data()
{
    QTest::addColumn<QString>("editor");
    for (const auto& [name, row] : editorRows())
        QTest::newRow(qPrintable(name)) << name;
}

void TstSaveShortcut::ctrlSDoesWhatTheSaveButtonDoes()
{
    QFETCH(QString, editor);
    // A copy of the row, so its lambdas stay valid after the temporary map is gone.
    const EditorRow row = editorRows().at(editor);
    Rig r;
    std::unique_ptr<QWidget> form(row.open(r));
    auto* button = form->findChild<QAbstractButton*>(QLatin1String(row.saveButton));
    QVERIFY(button);
    const QString caption = button->text();
    // The tooltip must be the unchanged caption with " (Ctrl+S)" added.
    QCOMPARE(button->toolTip(), caption + QStringLiteral(" (Ctrl+S)"));

    // The focus is placed inside before each save. The key goes to the form itself, and the save
    // is expected to act only while the editor holds the focus.
    QVERIFY(focusInside(form.get()));
    row.answers(r);
    const SaveEffect byKey = saveEffect(r, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier); });
    QVERIFY2(!byKey.empty(), "Ctrl+S did nothing");

    QVERIFY(focusInside(form.get()));
    row.answers(r);
    const SaveEffect byButton = saveEffect(r, form.get(), [&] { button->click(); });
    // Both routes must rename the same files, show the same messages and end with the same dialog
    // result.
    QVERIFY2(byKey == byButton, qPrintable(byKey.text() + QStringLiteral(" <> ") + byButton.text()));
    // The save must not leave the button's caption changed.
    QCOMPARE(button->text(), caption);
}

// Two editors in the main window's area: Ctrl+S saves the one in front only.
void TstSaveShortcut::ctrlSSavesOnlyTheEditorWithTheFocus()
{
    // Lists is made the active subwindow, so records sits behind it. The test then checks that
    // Ctrl+S saves lists the same way its button does, and that it writes none of the files
    // records' own button writes.
    Rig r;
    QMdiArea area;
    area.resize(1200, 800);
    auto* records = new RecordEditor(r.services);
    auto* lists = new RemakeListEditor(r.services);
    area.addSubWindow(records);
    QMdiSubWindow* listsWindow = area.addSubWindow(lists);
    area.show();
    area.setActiveSubWindow(listsWindow);
    QVERIFY(focusInside(lists));
    const SaveEffect byKey = saveEffect(r, lists, [&] { QTest::keyClick(lists, Qt::Key_S, Qt::ControlModifier); });
    const SaveEffect byButton = saveEffect(r, lists, [&] {
        lists->findChild<QAbstractButton*>(QStringLiteral("saveButton"))->click();
    });
    QVERIFY(!byKey.files.isEmpty());
    QVERIFY2(byKey == byButton, qPrintable(byKey.text() + QStringLiteral(" <> ") + byButton.text()));

    const SaveEffect recordsSave = saveEffect(r, records, [&] {
        records->findChild<QAbstractButton*>(QStringLiteral("saveSlotButton"))->click();
    });
    // Records must write at least one file, otherwise the check below would pass trivially.
    QVERIFY(!recordsSave.files.isEmpty());
    for (const QString& name : recordsSave.files)
        QVERIFY2(!byKey.files.contains(name), qPrintable(name + " was saved by Ctrl+S in the other editor"));
}

QTEST_MAIN(TstSaveShortcut)
#include "tst_saveshortcut.moc"
