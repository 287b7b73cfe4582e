// TImzForm and TImzPNGeditForm driven as a user would, on the demo game's
// scene pack and its PNG folder.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "gui/pictures/imzform.h"
#include "gui/pictures/imzpngeditform.h"
#include "gui/pictures/imzclickimage.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {

// Loads the demo game into ctx and shows a TImzForm on it; the short wait lets the pending show
// and paint events run before a test acts.
struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<TImzForm> form;

    Session()
    {
        ctx = game.load(prompts);
        form = std::make_unique<TImzForm>(services);
        form->resize(1100, 720);
        form->show();
        QTest::qWait(20);
    }
    // The scene pack and its PNG folder are looked up through the game's SMAPIMZ and SMAPPNGPATH
    // entries.
    QString pack() const { return ctx.gameFile(ctx.SMAPIMZ); }
    QString folder() const { return ctx.gameFile(ctx.SMAPPNGPATH); }
    // Ten cells per row with squareW and squareH sizes; cell(n) points inside the n-th cell
    // counted from the row shown at the top.
    QPoint cell(int n) const { return QPoint((n % 10) * form->squareW + 5, (n / 10) * form->squareH + 20); }
};

} // namespace

class TstImzForm : public QObject {
    Q_OBJECT
private slots:
    void showsPackAndScrollRange();
    void scrollMaximumFollowsRowsOfTen();
    void badPackAndMissingIndexAreReported();
    void folderModeReadsNewFramesAtRedraw();
    void menuFollowsModeAndPointer();
    void dragPublishesEntryFromImz();
    void packEditsAndSaveWritesPack();
    void folderSaveRewritesOnlyIndex();
    void entryEditorFramesAndOffsets();
    void packButtonPacksFolder();
    void animationAdvancesAndStops();
    void screenshots();
};

void TstImzForm::showsPackAndScrollRange()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // 69 entries fill 7 rows of ten, so the scroll range is rows 0 to 6.
    QCOMPARE(s.form->imz.PNGnum, 69);
    QCOMPARE(s.form->ScrollBar1->maximum(), 6);
    QCOMPARE(s.form->GetEditMode(), TIMZEditMode::zIMZmode);
    QVERIFY(s.prompts.shown.isEmpty());
    // A wheel of -1 moves down one row, so entry 10 comes to the top; moving up 5 rows from there
    // stops at 0.
    s.form->Image1Wheel(-1);
    QCOMPARE(s.form->firstpicnum, 10);
    s.form->Image1Wheel(5);
    QCOMPARE(s.form->firstpicnum, 0);
}

void TstImzForm::scrollMaximumFollowsRowsOfTen()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // The maximum is the number of ten-entry rows minus one and never below 0: 20 entries give 2
    // rows and max 1, 21 give 3 rows and max 2, 10 give 1 row and max 0, and 0 entries give 0.
    for (auto [entries, max] : {std::pair{20, 1}, {21, 2}, {0, 0}, {10, 0}}) {
        while (s.form->imz.PNGnum > entries)
            s.form->N5Click();
        while (s.form->imz.PNGnum < entries)
            s.form->imz.imzPNG.push_back(TimzPng()), s.form->imz.PNGnum++;
        s.form->Button5Click();  // rereads the file, so check the rule on a pack of that size
        Timz imz;
        imz.imzPNG.resize(size_t(entries));
        imz.PNGnum = entries;
        const QString path = s.game.file(QStringLiteral("n.imz"));
        QVERIFY(WriteImzPackFile(imz, path));
        s.form->showPack(path, true);
        QCOMPARE(s.form->ScrollBar1->maximum(), max);
    }
}

void TstImzForm::badPackAndMissingIndexAreReported()
{
    Session s;
    QFile bad(s.game.file(QStringLiteral("bad.imz")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Eight bytes that the reader must refuse, so the failure message is the only prompt.
    bad.write(QByteArray("\x05\x00\x00\x00\x40\x00\x00\x00", 8));
    bad.close();
    s.form->showPack(bad.fileName(), true);
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("读取失败！")});
    QCOMPARE(s.form->imz.PNGnum, 0);
    // A folder without index.ka is reported with the index's path, and the form stays in pack
    // mode.
    s.form->showPack(s.game.file(QStringLiteral("data/")), false);
    QVERIFY(s.prompts.shown.last().startsWith(QStringLiteral("索引文件:")));
    QVERIFY(s.prompts.shown.last().endsWith(QStringLiteral("index.ka不存在！")));
    QCOMPARE(s.form->GetEditMode(), TIMZEditMode::zIMZmode);
}

void TstImzForm::folderModeReadsNewFramesAtRedraw()
{
    Session s;
    s.form->showPack(s.folder(), false);
    QCOMPARE(s.form->imz.PNGnum, 69);
    QCOMPARE(s.form->imz.imzPNG[5].frame, 1);
    // Entry 5's single file is swapped for 5_0 and 5_1; DrawImz counts frames again from the
    // files, so the count goes from 1 to 2 and then to 3 after 5_2 appears.
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("0.png"), s.folder() + QStringLiteral("5_0.png")));
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("1.png"), s.folder() + QStringLiteral("5_1.png")));
    QVERIFY(QFile::remove(s.folder() + QStringLiteral("5.png")));
    s.form->DrawImz();
    QCOMPARE(s.form->imz.imzPNG[5].frame, 2);
    QVERIFY(QFile::copy(s.folder() + QStringLiteral("2.png"), s.folder() + QStringLiteral("5_2.png")));
    s.form->DrawImz();
    QCOMPARE(s.form->imz.imzPNG[5].frame, 3);
}

void TstImzForm::menuFollowsModeAndPointer()
{
    Session s;
    struct Row { bool pack; int cell; bool n1, n2, n3, n4, n5; };
    // Cell 9 on the last row is entry 69, past the last entry 68: the pack keeps only append and
    // delete-last, while the folder mode offers only the entry editor, and only on an entry.
    const Row rows[] = {
        {true, 3, true, true, true, true, true},
        {true, 9, false, false, false, true, true},   // past the last entry
        {false, 3, true, false, false, false, false},
        {false, 9, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        s.form->showPack(r.pack ? s.pack() : s.folder(), r.pack);
        s.form->ScrollBar1->setValue(6);  // the last row: entries 60 to 68
        s.form->Image1MouseUp(s.cell(r.cell), Qt::RightButton);
        // Hiding the menu keeps it from staying open while the next row runs.
        s.form->PopupMenu1->hide();
        QCOMPARE(s.form->popmenupic, 60 + r.cell);
        QCOMPARE(s.form->N1->isEnabled(), r.n1);
        QCOMPARE(s.form->N2->isEnabled(), r.n2);
        QCOMPARE(s.form->N3->isEnabled(), r.n3);
        QCOMPARE(s.form->N4->isEnabled(), r.n4);
        QCOMPARE(s.form->N5->isEnabled(), r.n5);
    }
}

void TstImzForm::dragPublishesEntryFromImz()
{
    Session s;
    s.form->showPack(s.pack(), true);
    int dragged = -1;
    bool flagDuringDrag = false;
    // The scripted drag records the entry and the flag as they are during the drag; afterwards the
    // flag must be cleared while draggedPicture stays 17.
    s.form->runDrag = [&](int entry) {
        dragged = entry;
        flagDuringDrag = s.services.draggedFromImz;
    };
    s.form->Image1Wheel(-1);  // second row on top
    s.form->Image1MouseDown(s.cell(7), Qt::LeftButton);
    QCOMPARE(dragged, 17);
    QCOMPARE(s.services.draggedPicture, 17);
    QVERIFY(flagDuringDrag);
    QVERIFY(!s.services.draggedFromImz);
    dragged = -1;
    s.form->ScrollBar1->setValue(6);
    s.form->Image1MouseDown(s.cell(9), Qt::LeftButton);  // entry 69: past the end
    QCOMPARE(dragged, -1);
}

void TstImzForm::packEditsAndSaveWritesPack()
{
    Session s;
    s.form->showPack(s.pack(), true);
    const QByteArray png = fileBytes(s.folder() + QStringLiteral("17.png"));
    s.form->popmenupic = 2;
    s.prompts.queueText(s.folder() + QStringLiteral("17.png"));
    // Inserting at entry 2 gives 70 entries; the new entry has 17.png as its frame and x 0.
    s.form->N2Click();
    QCOMPARE(s.form->imz.PNGnum, 70);
    QCOMPARE(s.form->imz.imzPNG[2].framedata[0].data, png);
    QCOMPARE(s.form->imz.imzPNG[2].x, qint16(0));
    s.form->popmenupic = 0;
    // Deleting entry 0, appending, then deleting the last twice leaves 70 - 1 + 1 - 2 = 68
    // entries, with the inserted entry now at index 1; 68 entries still need 7 rows, so the
    // maximum stays 6.
    s.form->N3Click();
    s.prompts.queueText(s.folder() + QStringLiteral("17.png"));
    s.form->N4Click();
    s.form->N5Click();
    s.form->N5Click();
    QCOMPARE(s.form->imz.PNGnum, 68);
    QCOMPARE(s.form->ScrollBar1->maximum(), 6);
    const QString out = s.game.file(QStringLiteral("new/dir/edited.imz"));
    s.form->Edit2->setText(out);
    // The read-back proves the save reached a path under the nested new/dir directories.
    s.form->Button4Click();
    Timz back;
    QVERIFY(ReadImzPackFile(out, back));
    QCOMPARE(back.PNGnum, 68);
    QCOMPARE(back.imzPNG[1].framedata[0].data, png);
    s.form->Edit2->clear();
    s.form->Button4Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存的文件名无效！"));
}

void TstImzForm::folderSaveRewritesOnlyIndex()
{
    Session s;
    s.form->showPack(s.folder(), false);
    const qint16 oldY = s.form->imz.imzPNG[4].y;
    const QByteArray before0 = fileBytes(s.folder() + QStringLiteral("0.png"));
    bool framesLocked = false;
    // In folder mode the four frame buttons must be disabled; Button2 applies the offsets and
    // Button1 saves, and returning 1 reports the edit as saved.
    s.form->execEditor = [&](TImzPNGeditForm& editor) -> int {
        framesLocked = !editor.Button5->isEnabled() && !editor.Button6->isEnabled() && !editor.Button7->isEnabled()
            && !editor.Button8->isEnabled();
        editor.Edit1->setText(QStringLiteral("-5"));
        editor.Edit2->setText(QStringLiteral("x"));  // not a number: keeps the old y
        editor.Button2Click();
        editor.Button1Click();
        return 1;
    };
    s.form->popmenupic = 4;
    s.form->N1Click();
    QVERIFY(framesLocked);
    // The folder save writes only the index: entry 4 gets x = -5 with y unchanged, and 0.png keeps
    // its bytes.
    s.form->Button4Click();
    Timz index;
    QVERIFY(ReadImzFolderIndex(s.folder(), QStringLiteral("index.ka"), index));
    QCOMPARE(index.PNGnum, 69);
    QCOMPARE(index.imzPNG[4].x, qint16(-5));
    QCOMPARE(index.imzPNG[4].y, oldY);
    QCOMPARE(fileBytes(s.folder() + QStringLiteral("0.png")), before0);
}

void TstImzForm::entryEditorFramesAndOffsets()
{
    Session s;
    s.form->showPack(s.pack(), true);
    TimzPng& torch = s.form->imz.imzPNG[66];
    QCOMPARE(torch.frame, 3);
    TImzPNGeditForm editor(s.services, &torch);
    editor.Initial(false);
    QCOMPARE(editor.framenum, 1);
    QCOMPARE(editor.SpinEdit1->maximum(), 3);
    // Clicking (7, 30) sets the offsets to 7 and 30, and the preview shows red in column 7 at a
    // row other than the clicked one.
    editor.Image2Click(QPoint(7, 30));
    QCOMPARE(editor.Edit1->text(), QStringLiteral("7"));
    QCOMPARE(editor.Image2->image().pixelColor(7, 100), QColor(Qt::red));
    s.prompts.queueText(s.folder() + QStringLiteral("0.png"));
    // Appending a frame to the three-frame torch makes the new fourth frame current.
    editor.Button6Click();
    QCOMPARE(editor.framenum, 4);
    editor.Button7Click();
    editor.Button7Click();
    // Three deletions take the working copy from 4 frames to 1; a fourth deletion is refused with
    // a message and the count stays 1.
    editor.Button7Click();
    QCOMPARE(editor.tempimzPNG.frame, 1);
    editor.Button7Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("最后一帧了"));
    QCOMPARE(editor.tempimzPNG.frame, 1);
    QCOMPARE(torch.frame, 3);  // nothing changes before 保存
    // The edits reach the pack entry only when saving: it then has 1 frame and offsets (7, 30).
    editor.Button1Click();
    QCOMPARE(torch.frame, 1);
    QCOMPARE(torch.x, qint16(7));
    QCOMPARE(torch.y, qint16(30));
}

void TstImzForm::packButtonPacksFolder()
{
    Session s;
    // Packing a folder checks first that the directory exists and then that it holds the offset
    // file; packing the demo folder into "packed" writes packed.imz with the same bytes as the
    // demo pack.
    s.form->Edit1->setText(s.game.file(QStringLiteral("nowhere/")));
    s.form->Button2Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("目录不存在！"));
    s.form->Edit1->setText(s.game.file(QStringLiteral("data/")));
    s.prompts.queueText(s.game.file(QStringLiteral("x.imz")));
    s.form->Button2Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("偏移文件不存在！"));
    s.form->Edit1->setText(s.folder());
    s.prompts.queueText(s.game.file(QStringLiteral("packed")));
    s.form->Button2Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("IMZ文件打包成功！"));
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("packed.imz"))), fileBytes(s.pack()));
}

void TstImzForm::animationAdvancesAndStops()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // Each tick advances Timercount; while timerdraw is set a tick leaves it unchanged.
    s.form->Timer1Timer();
    s.form->Timer1Timer();
    QCOMPARE(s.form->Timercount, 2);
    s.form->timerdraw = true;
    s.form->Timer1Timer();
    QCOMPARE(s.form->Timercount, 2);
    s.form->timerdraw = false;
    // Unchecking the box stops the timer and resets the count; checking it again restarts the
    // timer.
    s.form->CheckBox1->click();
    QVERIFY(!s.form->Timer1->isActive());
    QCOMPARE(s.form->Timercount, 0);
    s.form->CheckBox1->click();
    QVERIFY(s.form->Timer1->isActive());
}

void TstImzForm::screenshots()
{
    Session s;
    s.form->showPack(s.pack(), true);
    // Hovering over cell 14 before the grab puts the hover state into the pack screenshot.
    s.form->Image1MouseMove(s.cell(14));
    s.form->grab().save(QStringLiteral("/tmp/imzform_pack.png"));
    s.form->showPack(s.folder(), false);
    s.form->Timer1Timer();
    s.form->grab().save(QStringLiteral("/tmp/imzform_folder.png"));
    TImzPNGeditForm editor(s.services, &s.form->imz.imzPNG[67]);
    editor.Initial(false);
    editor.show();
    QTest::qWait(20);
    editor.grab().save(QStringLiteral("/tmp/imzpngedit.png"));
}

QTEST_MAIN(TstImzForm)
#include "tst_imzform.moc"
