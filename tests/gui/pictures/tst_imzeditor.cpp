// ImzEditor and ImzEntryEditor driven as a user would, on the demo game's
// scene pack and its PNG folder.

#include "support/damagedpictures.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/imzentryeditor.h"
#include "gui/pictures/picturewindowtest.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Loads the demo game, then shows the editor at a fixed size.
struct Session {
    TestGame game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<ImzEditor> form;

    Session()
    {
        ctx = game.load(prompts);
        form = std::make_unique<ImzEditor>(services);
        // The menu hook does nothing, so a right-click only sets menuEntry and the actions'
        // enabled states, which the tests read.
        form->popupMenu = [](QPoint) {};
        form->resize(1100, 720);
        form->show();
        // Gives the newly shown window time to process its first events before any test uses it.
        QTest::qWait(20);
    }
    QString pack() const { return ctx.config.gameFile(ctx.config.files.SMAPIMZ); }
    QString folder() const { return ctx.config.gameFile(ctx.config.files.SMAPPNGPATH); }
    // Cells sit in rows of ten. Cell n is at column n % 10 and row n / 10 of the visible grid, and
    // the point lies 5 pixels in and 20 down inside it. For example, cell 7 is column 7 of the top
    // row.
    QPoint cell(int n) const { return QPoint((n % 10) * form->cellWidth() + 5, (n / 10) * ImzEditor::cellHeight() + 20); }
    QScrollBar* scroll() const { return named<QScrollBar>(form.get(), "ScrollBar1"); }
    QAction* action(const char* name) const { return named<QAction>(form.get(), name); }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    void click(const char* button) const { named<QPushButton>(form.get(), button)->click(); }
    // Right-clicks go through releaseGrid, so the menu state is set when the button comes up.
    void rightClick(int cellIndex) { form->releaseGrid(cell(cellIndex), Qt::RightButton); }
};

} // namespace

class TstImzForm : public QObject {
    Q_OBJECT
private slots:
    void showsPackAndScrollRange();
    void scrollMaximumFollowsRowsOfTen();
    void badPackAndMissingIndexAreReported();
    void damagedFramesShowTheDamagedMark();
    void failedReadsAreNeverSaved_data();
    void failedReadsAreNeverSaved();
    void folderModeReadsNewFramesAtRedraw();
    void menuFollowsModeAndPointer();
    void dragPublishesEntryFromImz();
    void packEditsAndSaveWritesPack();
    void folderSaveRewritesOnlyIndex();
    void everyDiskFaultIsReportedAndKeepsThePack_data();
    void everyDiskFaultIsReportedAndKeepsThePack();
    void entryEditorFramesAndOffsets();
    void handOverWhileEditingAnEntryLeavesTheNewPackAlone();
    void packButtonPacksFolder();
    void animationAdvancesAndStops();
    void opensMaximisedInTheMainWindow();
    void fitsTheMainWindow_data();
    void fitsTheMainWindow();
    void controlsFitAtOpeningSize();
};

void TstImzForm::showsPackAndScrollRange()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // 69 entries fill seven rows of ten, so the scroll bar's maximum is 6.
    QCOMPARE(int(s.form->pack().imzPNG.size()), 69);
    QCOMPARE(s.scroll()->maximum(), 6);
    QCOMPARE(s.form->getEditMode(), ImzEditMode::ImzMode);
    QVERIFY(s.prompts.shown.isEmpty());
    // A wheel step of -1 moves down one row, to entry 10. A step of 5 up stops at the top.
    s.form->wheelGrid(-1);
    QCOMPARE(s.form->firstEntry(), 10);
    s.form->wheelGrid(5);
    QCOMPARE(s.form->firstEntry(), 0);
}

void TstImzForm::scrollMaximumFollowsRowsOfTen()
{
    Session s;
    // The maximum is the number of rows of ten minus one, and never below 0. For example, 21
    // entries need 3 rows, giving 2, and 10 entries need 1 row, giving 0.
    for (auto [entries, max] : {std::pair{20, 1}, {21, 2}, {0, 0}, {10, 0}}) {
        Timz imz;
        imz.imzPNG.resize(size_t(entries));
        const QString path = s.game.file(QStringLiteral("n.imz"));
        QVERIFY(writeImzPackFile(imz, path));
        s.form->showPack(path, true);
        QCOMPARE(s.scroll()->maximum(), max);
    }
}

void TstImzForm::badPackAndMissingIndexAreReported()
{
    Session s;
    const QString bad = s.game.file(QStringLiteral("bad.imz"));
    // A short pack the reader refuses. The window reports it and is left with an empty pack.
    QVERIFY(putFile(bad, QByteArray("\x05\x00\x00\x00\x40\x00\x00\x00", 8)));
    s.form->showPack(bad, true);
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("读取失败！")});
    QCOMPARE(int(s.form->pack().imzPNG.size()), 0);
    // Folder mode needs index.ka inside the folder. When it is missing, that is reported and the
    // window stays in pack mode.
    s.form->showPack(s.game.file(QStringLiteral("data/")), false);
    QVERIFY(s.prompts.shown.last().startsWith(QStringLiteral("索引文件:")));
    QVERIFY(s.prompts.shown.last().endsWith(QStringLiteral("index.ka不存在！")));
    QCOMPARE(s.form->getEditMode(), ImzEditMode::ImzMode);
}

// A frame whose header claims 30000 x 30000 pixels shows a crossed box in
// its cell, in the frame colour, and in the entry editor's view and strip.
void TstImzForm::damagedFramesShowTheDamagedMark()
{
    Session s;
    Timz imz;
    imz.imzPNG.resize(2);
    setImzFrames(imz.imzPNG[0], {pngClaiming(30000, 30000)});
    QImage healthy(20, 20, QImage::Format_ARGB32);
    healthy.fill(Qt::blue);
    setImzFrames(imz.imzPNG[1], {encodedImage(healthy, "PNG")});
    const QString path = s.game.file(QStringLiteral("damaged.imz"));
    QVERIFY(writeImzPackFile(imz, path));
    s.form->showPack(path, true);
    QVERIFY(s.prompts.shown.isEmpty());
    const QImage grid = named<ImzClickImage>(s.form.get(), "Image1")->image();
    // A cell's picture is at most 90 pixels square, centred across the cell and 10 pixels below
    // its top. The three probes lie on the drawn cross.
    const int cw = s.form->cellWidth(), side = std::min(90, cw);
    const QPoint corner((cw - side) / 2, 10);
    for (const QPoint& onCross : {QPoint(6, 6), QPoint(side - 7, 6), QPoint(side / 2 - 20, side / 2 - 20)})
        QCOMPARE(grid.pixelColor(corner + onCross), QColor(Qt::red));
    // Entry 1's blue frame draws normally in the next cell.
    QCOMPARE(grid.pixelColor(cw + 5, 15), QColor(Qt::blue));  // the healthy frame beside it

    ImzEntryEditor editor(s.services, imz.imzPNG[0]);
    editor.initial(false);
    const QImage view = editor.frameView();
    QCOMPARE(view.size(), QSize(200, 200));  // the view's least size, not the claimed one
    QCOMPARE(view.pixelColor(55 + 6, 55 + 6), QColor(Qt::red));
}

void TstImzForm::failedReadsAreNeverSaved_data()
{
    QTest::addColumn<bool>("packMode");
    QTest::newRow("pack") << true;
    QTest::newRow("folder") << false;
}

// "保存" after "读取失败！" replaced the pack with a 4-byte one; after a
// missing index it would write an empty index.
void TstImzForm::failedReadsAreNeverSaved()
{
    QFETCH(bool, packMode);
    Session s;
    const QString target = packMode ? s.game.file(QStringLiteral("bad.imz")) : s.game.file(QStringLiteral("data/"));
    const QByteArray badPack("\x05\x00\x00\x00\x40\x00\x00\x00", 8);
    if (packMode)
        QVERIFY(putFile(target, badPack));
    // The good pack's path must not be where the failed read's save lands.
    s.form->showPack(s.pack(), true);  // a good pack first: it must not land on the bad one either
    s.form->showPack(target, packMode);
    // The failing read shows exactly one prompt, and the save that follows then shows the refusal.
    QCOMPARE(s.prompts.shown.size(), 1);
    s.click("Button4");
    QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    if (packMode)
        QCOMPARE(fileBytes(target), badPack);
    else
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("index.ka")));
    // A fresh window has read nothing either.
    ImzEditor fresh(s.services);
    // A window that has read nothing also refuses to save and creates no file.
    named<QLineEdit>(&fresh, "Edit2")->setText(s.game.file(QStringLiteral("fresh.imz")));
    fresh.save();
    QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    QVERIFY(!QFileInfo::exists(s.game.file(QStringLiteral("fresh.imz"))));
}

void TstImzForm::folderModeReadsNewFramesAtRedraw()
{
    Session s;
    s.form->showPack(s.folder(), false);
    QCOMPARE(int(s.form->pack().imzPNG.size()), 69);
    QCOMPARE(int(s.form->pack().imzPNG[5].framedata.size()), 1);
    // Frame files are named entry_frame.png. Once 5_0 and 5_1 exist and 5.png is gone, entry 5 has
    // two frames.
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("0.png"), s.folder() + QStringLiteral("5_0.png")));
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("1.png"), s.folder() + QStringLiteral("5_1.png")));
    QVERIFY(QFile::remove(s.folder() + QStringLiteral("5.png")));
    // The frames are read again at redraw, with no reopen of the folder.
    s.form->drawImz();
    QCOMPARE(int(s.form->pack().imzPNG[5].framedata.size()), 2);
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("2.png"), s.folder() + QStringLiteral("5_2.png")));
    s.form->drawImz();
    QCOMPARE(int(s.form->pack().imzPNG[5].framedata.size()), 3);
}

void TstImzForm::menuFollowsModeAndPointer()
{
    Session s;
    // Each row gives the mode, the cell that is right-clicked, and the enabled state expected for
    // actions N1 to N5.
    struct Row { bool pack; int cell; bool n1, n2, n3, n4, n5; };
    const Row rows[] = {
        {true, 3, true, true, true, true, true},
        {true, 9, false, false, false, true, true},   // past the last entry
        {false, 3, true, false, false, false, false},
        {false, 9, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        s.form->showPack(r.pack ? s.pack() : s.folder(), r.pack);
        s.scroll()->setValue(6);  // the last row: entries 60 to 68
        s.rightClick(r.cell);
        // menuEntry is set even for cell 9, entry 69, past the last entry.
        QCOMPARE(s.form->menuEntry(), 60 + r.cell);
        QCOMPARE(s.action("N1")->isEnabled(), r.n1);
        QCOMPARE(s.action("N2")->isEnabled(), r.n2);
        QCOMPARE(s.action("N3")->isEnabled(), r.n3);
        QCOMPARE(s.action("N4")->isEnabled(), r.n4);
        QCOMPARE(s.action("N5")->isEnabled(), r.n5);
    }
}

void TstImzForm::dragPublishesEntryFromImz()
{
    Session s;
    s.form->showPack(s.pack(), true);
    int dragged = -1;
    bool flagDuringDrag = false;
    // The runner stands in for the real drag. draggedFromImz is read inside it because it is set
    // only while the drag runs.
    s.form->setDragRunner([&](int entry) {
        dragged = entry;
        flagDuringDrag = s.services.draggedFromImz;
    });
    s.form->wheelGrid(-1);  // second row on top
    s.form->pressGrid(s.cell(7), Qt::LeftButton);
    // With the second row on top, cell 7 is entry 17. draggedPicture keeps 17 after the drag.
    QCOMPARE(dragged, 17);
    QCOMPARE(s.services.draggedPicture, 17);
    QVERIFY(flagDuringDrag);
    QVERIFY(!s.services.draggedFromImz);
    dragged = -1;
    s.scroll()->setValue(6);
    // No drag starts on an empty cell.
    s.form->pressGrid(s.cell(9), Qt::LeftButton);  // entry 69: past the end
    QCOMPARE(dragged, -1);
}

void TstImzForm::packEditsAndSaveWritesPack()
{
    Session s;
    s.form->showPack(s.pack(), true);
    const QByteArray png = fileBytes(s.folder() + QStringLiteral("17.png"));
    s.rightClick(2);
    s.prompts.queueText(s.folder() + QStringLiteral("17.png"));
    // N2 after a right-click on cell 2 inserts the picked PNG as entry 2, with x offset 0, so
    // there are 70 entries.
    s.action("N2")->trigger();
    QCOMPARE(int(s.form->pack().imzPNG.size()), 70);
    QCOMPARE(s.form->pack().imzPNG[2].framedata[0].data, png);
    QCOMPARE(s.form->pack().imzPNG[2].x, qint16(0));
    s.rightClick(0);
    // Deleting entry 0 moves the inserted entry to index 1. Then one entry is appended and two are
    // removed from the end, which leaves 68.
    s.form->deleteEntry();
    s.prompts.queueText(s.folder() + QStringLiteral("17.png"));
    s.form->appendEntry();
    s.form->deleteLastEntry();
    s.form->deleteLastEntry();
    QCOMPARE(int(s.form->pack().imzPNG.size()), 68);
    QCOMPARE(s.scroll()->maximum(), 6);
    // The save creates the missing "new/dir" folders on its way.
    const QString out = s.game.file(QStringLiteral("new/dir/edited.imz"));
    s.edit("Edit2")->setText(out);
    s.click("Button4");
    Timz back;
    QVERIFY(readImzPackFile(out, back));
    QCOMPARE(int(back.imzPNG.size()), 68);
    QCOMPARE(back.imzPNG[1].framedata[0].data, png);
    s.edit("Edit2")->clear();
    s.form->save();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存的文件名无效！"));
}

void TstImzForm::folderSaveRewritesOnlyIndex()
{
    Session s;
    s.form->showPack(s.folder(), false);
    // The y offset read before editing, which the refused "x" must leave in place.
    const qint16 oldY = s.form->pack().imzPNG[4].y;
    const QByteArray before0 = fileBytes(s.folder() + QStringLiteral("0.png"));
    bool framesLocked = false;
    s.form->execEditor = [&](ImzEntryEditor& editor) -> int {
        framesLocked = true;
        // Frame buttons 5 to 8 are disabled when an entry comes from a folder.
        for (const char* name : {"Button5", "Button6", "Button7", "Button8"})
            framesLocked = framesLocked && !named<QPushButton>(&editor, name)->isEnabled();
        named<QLineEdit>(&editor, "Edit1")->setText(QStringLiteral("-5"));
        named<QLineEdit>(&editor, "Edit2")->setText(QStringLiteral("x"));  // not a number: keeps the old y
        editor.confirmOffsets();
        named<QPushButton>(&editor, "Button1")->click();
        return editor.result();
    };
    s.rightClick(4);
    s.form->editEntry();
    QVERIFY(framesLocked);
    s.form->save();
    Timz index;
    QVERIFY(readImzFolderIndex(s.folder(), QStringLiteral("index.ka"), index));
    QCOMPARE(int(index.imzPNG.size()), 69);
    QCOMPARE(index.imzPNG[4].x, qint16(-5));
    QCOMPARE(index.imzPNG[4].y, oldY);
    // A folder save rewrites index.ka only. The frame PNGs keep their bytes.
    QCOMPARE(fileBytes(s.folder() + QStringLiteral("0.png")), before0);
}

void TstImzForm::entryEditorFramesAndOffsets()
{
    Session s;
    s.form->showPack(s.pack(), true);
    QCOMPARE(int(s.form->pack().imzPNG[66].framedata.size()), 3);
    s.form->execEditor = [&](ImzEntryEditor& editor) -> int {
        // QCOMPARE returns on failure. The void lambda keeps that return out of this int-returning
        // hook.
        [&] {
            QCOMPARE(editor.currentFrame(), 1);
            // Frames are numbered from 1, so the spin box's maximum equals the three frames.
            QCOMPARE(named<QSpinBox>(&editor, "SpinEdit1")->maximum(), 3);
            // A click on the frame view sets both offsets, to (7, 30), which the saved entry shows
            // afterwards.
            editor.clickFrame(QPoint(7, 30));
            QCOMPARE(named<QLineEdit>(&editor, "Edit1")->text(), QStringLiteral("7"));
            QCOMPARE(editor.frameView().pixelColor(7, 100), QColor(Qt::red));
            s.prompts.queueText(s.folder() + QStringLiteral("0.png"));
            // Appending makes a fourth frame and selects it.
            editor.appendFrame();
            QCOMPARE(editor.currentFrame(), 4);
            for (int i = 0; i < 3; ++i)
                editor.deleteFrame();
            QCOMPARE(int(editor.entry().framedata.size()), 1);
            // The last frame cannot be deleted, so a prompt is shown and one frame remains.
            editor.deleteFrame();
            QCOMPARE(s.prompts.shown.last(), QStringLiteral("最后一帧了"));
            QCOMPARE(int(editor.entry().framedata.size()), 1);
            QCOMPARE(int(s.form->pack().imzPNG[66].framedata.size()), 3);  // nothing changes before 保存
        }();
        editor.save();
        return editor.result();
    };
    s.scroll()->setValue(6);
    s.rightClick(6);
    s.form->editEntry();
    const TimzPng& torch = s.form->pack().imzPNG[66];
    QCOMPARE(int(torch.framedata.size()), 1);
    QCOMPARE(torch.x, qint16(7));
    QCOMPARE(torch.y, qint16(30));
}

// "编辑贴图" worked on a pointer into the pack; a pack handed over meanwhile
// got the old entry written into it (or freed memory written to).
void TstImzForm::handOverWhileEditingAnEntryLeavesTheNewPackAlone()
{
    Session s;
    const QString other = s.ctx.config.gameFile(s.ctx.config.files.MMAPIMZ);
    Timz otherPack;
    QVERIFY(readImzPackFile(other, otherPack));
    s.form->showPack(s.pack(), true);
    // With the third row on top, cell 2 is entry 22.
    s.scroll()->setValue(2);
    s.rightClick(2);  // entry 22
    s.form->execEditor = [&](ImzEntryEditor& editor) -> int {
        // The hand-over replaces the pack while the entry editor is open. The editor's save must
        // not reach the new pack.
        s.form->openRoutedFile(other);  // what a second copy's hand-over does
        editor.clickFrame(QPoint(3, 4));
        editor.save();
        return editor.result();
    };
    s.form->editEntry();
    QCOMPARE(s.edit("Edit2")->text(), other);
    QCOMPARE(int(s.form->pack().imzPNG.size()), int(otherPack.imzPNG.size()));
    // Every entry's offset, frame count and frame bytes match the other pack as read straight from
    // disk.
    for (int i = 0; i < int(otherPack.imzPNG.size()); ++i) {
        QCOMPARE(s.form->pack().imzPNG[size_t(i)].x, otherPack.imzPNG[size_t(i)].x);
        QCOMPARE(s.form->pack().imzPNG[size_t(i)].framedata.size(), otherPack.imzPNG[size_t(i)].framedata.size());
        for (size_t j = 0; j < otherPack.imzPNG[size_t(i)].framedata.size(); ++j)
            QCOMPARE(s.form->pack().imzPNG[size_t(i)].framedata[j].data, otherPack.imzPNG[size_t(i)].framedata[j].data);
    }
    // The same for an entry added from a file picked while the hand-over comes.
    s.form->showPack(s.pack(), true);
    s.rightClick(1);
    // The hand-over arrives while the file dialog is open. The insert must then add nothing to the
    // new pack.
    s.prompts.duringNextDialog = [&] { s.form->openRoutedFile(other); };
    s.prompts.queueText(s.folder() + QStringLiteral("17.png"));
    s.form->insertEntry();
    QCOMPARE(int(s.form->pack().imzPNG.size()), int(otherPack.imzPNG.size()));
}

void TstImzForm::packButtonPacksFolder()
{
    Session s;
    s.edit("Edit1")->setText(s.game.file(QStringLiteral("nowhere/")));
    s.click("Button2");
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("目录不存在！"));
    s.edit("Edit1")->setText(s.game.file(QStringLiteral("data/")));
    s.prompts.queueText(s.game.file(QStringLiteral("x.imz")));
    // The data folder has no offset file, so packing it stops with that prompt.
    s.form->packFolder();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("偏移文件不存在！"));
    s.edit("Edit1")->setText(s.folder());
    // The name is given without an extension, and the packed file appears as packed.imz.
    s.prompts.queueText(s.game.file(QStringLiteral("packed")));
    s.form->packFolder();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("IMZ文件打包成功！"));
    // Packing the demo PNG folder gives the same bytes as the demo pack.
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("packed.imz"))), fileBytes(s.pack()));
}

void TstImzForm::animationAdvancesAndStops()
{
    Session s;
    s.form->showPack(s.pack(), true);
    const int start = s.form->animationTicks();
    // Each call to animationTick advances the counter by one.
    s.form->animationTick();
    s.form->animationTick();
    QCOMPARE(s.form->animationTicks(), start + 2);
    auto* timer = named<QTimer>(s.form.get(), "Timer1");
    auto* animate = named<QCheckBox>(s.form.get(), "CheckBox1");
    // Clearing CheckBox1 stops Timer1 and resets the counter to 0. Checking it starts the timer
    // again.
    animate->click();
    QVERIFY(!timer->isActive());
    QCOMPARE(s.form->animationTicks(), 0);
    animate->click();
    QVERIFY(timer->isActive());
}

void TstImzForm::opensMaximisedInTheMainWindow()
{
    Session s;
    QMdiArea area;
    area.resize(1024, 700);
    area.show();
    auto* form = new ImzEditor(s.services);
    QMdiSubWindow* sub = area.addSubWindow(form);
    // The window maximises after it is shown, so the check polls.
    sub->show();  // as the shell shows a child window
    QTRY_VERIFY(sub->isMaximized());
    // Maximised in a 1024 x 700 area, the window is at least 800 x 570.
    QVERIFY(form->width() >= 800 && form->height() >= 570);
}

// In the MDI area of a 1024 x 768 and of a 1920 x 1080 main window the whole
// window shows: the "打包" box and the grid's scroll bar are not pushed off.
void TstImzForm::fitsTheMainWindow_data()
{
    // Supplies the "size" rows read by fitsTheMainWindow.
    mainWindowSizeRows();
}

void TstImzForm::fitsTheMainWindow()
{
    QFETCH(QSize, size);
    Session s;
    s.form->showPack(s.pack(), true);
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
}

// Every control keeps its full text at the opening size of the window and of
// the entry editor (a cut caption is a control narrower than its text needs).
void TstImzForm::controlsFitAtOpeningSize()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // The window's minimum size is the size it opens at.
    QCOMPARE(whatDoesNotFit(s.form.get(), s.form->minimumSize()), QString());
    ImzEntryEditor editor(s.services, s.form->pack().imzPNG[67]);
    editor.initial(false);
    QCOMPARE(whatDoesNotFit(&editor), QString());
}

void TstImzForm::everyDiskFaultIsReportedAndKeepsThePack_data()
{
    QTest::addColumn<bool>("packed");
    QTest::newRow("pack file") << true;
    QTest::newRow("folder index") << false;
}

// Whichever step of "保存" the disk refuses, the user is told and the pack
// (or the folder's index) keeps its old bytes.
void TstImzForm::everyDiskFaultIsReportedAndKeepsThePack()
{
    QFETCH(bool, packed);
    Session s;
    s.form->showPack(packed ? s.pack() : s.folder(), packed);
    // Removing one entry gives the save a change to write.
    s.form->deleteLastEntry();
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.form->save();
        // A run counts as successful when no save failure was reported.
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    // The number of save steps the sweep is expected to reach in either mode.
    QCOMPARE(sweep.steps, 4);
}

QTEST_MAIN(TstImzForm)
#include "tst_imzeditor.moc"
