// TForm3 driven as a user would, on the demo game's picture groups.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/picturegroup.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/grpviewer.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/pixeleditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace {

// One demo game made once; each session works on its own copy of it.
const TestGame& templateGame()
{
    // Built on the first call and kept for the whole test process, so the demo game is made once;
    // every GameCopy copies from its folder.
    static const TestGame game;
    return game;
}

// A plain copy: QFile::copy syncs every file to disk, which costs seconds.
void copyFolder(const QString& from, const QString& to)
{
    // With copy_options::recursive the whole tree is copied into the temporary folder, which
    // already exists; std::filesystem::copy throws filesystem_error when a copy fails.
    std::filesystem::copy(from.toStdString(), to.toStdString(), std::filesystem::copy_options::recursive);
}

// A private copy of the demo game in a temporary folder, removed with the object, so a test can
// write pictures and settings without touching the template.
struct GameCopy {
    QTemporaryDir tmp;
    GameCopy()
    {
        copyFolder(templateGame().dir(), tmp.path());
        // The copy's Vastor.ini gets section "run", key "gamepath" set to the copy's own folder,
        // so the configuration loaded later names this copy.
        IniFile::writeKey(iniPath(), QStringLiteral("run"), QStringLiteral("gamepath"), dir());
    }
    // Ends in a slash so file() can append a relative path directly, e.g. "<tmp>/" +
    // "data/smap.grp".
    QString dir() const { return tmp.path() + QLatin1Char('/'); }
    QString file(const QString& relative) const { return dir() + relative; }
    QString iniPath() const { return file(QStringLiteral("Vastor.ini")); }
    // A fresh context gets this copy's ini path and program folder before LoadEditorConfig fills
    // it; any message it shows goes to the scripted prompts.
    GameContext load(ScriptedPrompts& prompts) const
    {
        GameContext ctx;
        ctx.iniPath = iniPath();
        ctx.programDir = dir();
        LoadEditorConfig(ctx, prompts);
        return ctx;
    }
};

// Members are built in declaration order: the game copy first, then prompts and ctx, then services
// from both, then the windows that take services; they are destroyed in reverse, so the windows go
// before services and the game folder.
struct Session {
    GameCopy game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<TForm2> editor;
    std::unique_ptr<TForm3> form;
    // broadcasts and drags record what the form passes to the broadcastPicture and runDrag hooks,
    // so tests can check them without a real drag or another window.
    QList<QByteArray> broadcasts;
    QList<int> drags;

    Session()
    {
        ctx = game.load(prompts);
        editor = std::make_unique<TForm2>(services);
        // Only the name "TForm2" finds a window, the session's editor; every other name gets
        // nullptr.
        services.keptForm = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("TForm2") ? editor.get() : nullptr;
        };
        services.broadcastPicture = [this](const QByteArray& p) { broadcasts << p; };
        form = std::make_unique<TForm3>(services);
        form->runDrag = [this](int n) { drags << n; };
        // A no-op popup hook keeps a right click from opening a menu; the tests call the menu's N*
        // handlers themselves.
        form->popupMenu = [](QPoint) {};
        form->resize(1180, 820);
        form->show();
        // The short wait lets the show and layout events run before a test reads sizes or pixels.
        QTest::qWait(20);
    }
    void choose(int entry)
    {
        form->ComboBox1->setCurrentIndex(entry);
        // The change handler is called directly after the index is set, so the group is loaded
        // before choose() returns.
        form->ComboBox1Change();
    }
    // A point inside the nth shown cell: ten cells per row, each cellWidth wide and 100 pixels
    // tall, offset by (5, 30); e.g. n = 13 gives (3 * cellWidth + 5, 130). n counts from the first
    // shown picture, not from the start of the group.
    QPoint cell(int n) const { return QPoint((n % 10) * form->cellWidth + 5, (n / 10) * 100 + 30); }
    void rightClick(int cellIndex)
    {
        form->Image1MouseMove(cell(cellIndex));
        form->Image1MouseUp(cell(cellIndex), Qt::RightButton);
    }
    // n is not range-checked; it must index an existing entry of grppic.
    RLE8Header header(int n) const
    {
        RLE8Header h;
        ReadRLE8Header(form->grppic[size_t(n)].data, h);
        return h;
    }
};

} // namespace

class TstGrpViewer : public QObject {
    Q_OBJECT
private slots:
    void listsConfiguredAndBattleGroups();
    void sectionsLimitTheShownRange();
    void scrollingMovesByRows();
    void missingAndBadFilesAreReported();
    void hoverAndDragPublishTheNumber();
    void copyPasteAndBroadcast();
    void insertDeleteAndAppend();
    void bulkOffsetsSkipPngPictures();
    void editorStoresTheEditedPicture();
    void pngPictureEditModes();
    void replaceWithPngAsRle8();
    void saveWritesThePairAndReportsFailure();
    void screenshots();
};

void TstGrpViewer::listsConfiguredAndBattleGroups()
{
    Session s;
    // One entry per configured picture file (filenumber), then one per battle group (fightnum).
    QCOMPARE(s.form->ComboBox1->count(), s.ctx.filenumber + s.ctx.fightnum);
    QCOMPARE(s.form->ComboBox1->itemText(0), QStringLiteral("场景贴图"));
    // Entry filenumber + 2 is the third battle group: its name ends in 2 and it opens
    // fight002.grp, so battle groups are numbered from 0.
    QCOMPARE(s.form->ComboBox1->itemText(s.ctx.filenumber + 2), QStringLiteral("战斗贴图2"));
    s.choose(s.ctx.filenumber + 2);
    QVERIFY(s.form->Edit2->text().endsWith(QStringLiteral("data/fight002.grp")));
    QVERIFY(s.form->loaded);
    QCOMPARE(s.form->grppicnum(), 6);
    QCOMPARE(s.form->ComboBox2->count(), 1);  // battle groups have no sections
    QVERIFY(s.prompts.shown.isEmpty());
}

void TstGrpViewer::sectionsLimitTheShownRange()
{
    Session s;
    s.choose(0);
    const TGRPlistSection& sec = s.ctx.pictureList[0].sections;
    QCOMPARE(s.form->ComboBox2->count(), 1 + sec.num);
    QCOMPARE(s.form->ComboBox2->itemText(0), QStringLiteral("全部"));
    QCOMPARE(s.form->ComboBox2->itemText(2), QStringLiteral("墙壁建筑"));
    s.form->ComboBox2->setCurrentIndex(2);
    // Index 0 of ComboBox2 is the whole group, so index 2 is section 1; the shown range is from
    // its begin number to its end number minus one.
    QCOMPARE(s.form->firstpic, sec.beginnum[1]);
    QCOMPARE(s.form->lastpic, sec.endnum[1] - 1);
    s.form->ComboBox2->setCurrentIndex(sec.num);  // the last section runs to "end"
    QCOMPARE(s.form->lastpic, s.form->grppicnum() - 1);
    // Appending while a numeric section is chosen shows up to its end number.
    s.form->ComboBox2->setCurrentIndex(1);
    s.rightClick(0);
    s.form->N6Click();
    // After appending, lastpic is the section's end number itself, one picture further than
    // before.
    QCOMPARE(s.form->lastpic, sec.endnum[0]);
}

void TstGrpViewer::scrollingMovesByRows()
{
    Session s;
    s.choose(0);
    const int count = s.form->grppicnum();
    // The scroll bar counts rows of ten: e.g. 25 pictures fill rows 0 to 2, so the maximum is (25
    // - 1) / 10 = 2.
    QCOMPARE(s.form->ScrollBar2->maximum(), (count - 1) / 10);
    s.form->ScrollBar2->setValue(2);
    // Scroll value 2 starts the view at row 2, picture 20; cell 3 is then picture 23.
    QCOMPARE(s.form->firstpic, 20);
    s.form->Image1MouseMove(s.cell(3));
    QCOMPARE(s.form->nowpic, 23);
    // One wheel step back moves up one row, from 20 to 10.
    s.form->Image1Wheel(1);
    QCOMPARE(s.form->firstpic, 10);
}

void TstGrpViewer::missingAndBadFilesAreReported()
{
    Session s;
    s.form->showGroup(s.game.file(QStringLiteral("data/none.idx")), s.game.file(QStringLiteral("data/none.grp")));
    QCOMPARE(s.prompts.shown.value(0), QStringLiteral("idx或grp文件不存在！"));
    QVERIFY(!s.form->loaded);
    QFile bad(s.game.file(QStringLiteral("bad.idx")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Six bytes are not a usable index; loading reports it and the scroll bar falls back to a
    // maximum of 0.
    bad.write("123456");
    bad.close();
    s.form->showGroup(bad.fileName(), s.game.file(QStringLiteral("data/smap.grp")));
    QCOMPARE(s.prompts.shown.value(1), QStringLiteral("idx文件错误！"));
    QCOMPARE(s.form->ScrollBar2->maximum(), 0);
    // A routed .grp opens its .idx beside it.
    s.form->openRoutedFile(s.game.file(QStringLiteral("data/thing.grp")));
    QVERIFY(s.form->loaded);
    QVERIFY(s.form->Edit1->text().endsWith(QStringLiteral("data/thing.idx")));
}

void TstGrpViewer::hoverAndDragPublishTheNumber()
{
    Session s;
    s.choose(1);
    s.form->ScrollBar2->setValue(1);
    // Scrolled one row down, cell 4 is picture 14; a left press hands 14 to the drag hook and to
    // services.draggedPicture.
    s.form->Image1MouseDown(s.cell(4), Qt::LeftButton);
    QCOMPARE(s.drags, QList<int>{14});
    QCOMPARE(s.services.draggedPicture, 14);
    QVERIFY(!s.services.draggedFromImz);
    // The hover frame is drawn in the text colour along the cell's top edge.
    QCOMPARE(QColor(s.form->listBitmap.pixel(4 * s.form->cellWidth + 3, 0)), s.form->textColor);
    // Cells past the group's end neither hover nor drag.
    s.form->ScrollBar2->setValue(s.form->ScrollBar2->maximum());
    // Four rows below cell 9 at the last scroll position lies past the group's end, so the drag
    // count stays at 1.
    s.form->Image1MouseDown(s.cell(9) + QPoint(0, 400), Qt::LeftButton);
    QCOMPARE(s.drags.size(), 1);
}

void TstGrpViewer::copyPasteAndBroadcast()
{
    Session s;
    s.choose(3);
    s.rightClick(2);
    // Paste (N4) and PNG1 stay disabled until something has been copied.
    QVERIFY(!s.form->N4->isEnabled());  // nothing copied yet
    QVERIFY(!s.form->PNG1->isEnabled());
    s.form->N3Click();
    QCOMPARE(s.broadcasts.size(), 1);
    // Copying (N3) broadcasts the exact bytes of the picture under the pointer.
    QCOMPARE(s.broadcasts[0], s.form->grppic[2].data);
    s.rightClick(5);
    QVERIFY(s.form->N4->isEnabled());
    s.form->N4Click();
    QCOMPARE(s.form->grppic[5].data, s.form->grppic[2].data);
    // A copied empty picture empties the target.
    s.rightClick(0);
    // N7 inserts an empty picture at position 0; copying it and pasting onto picture 1 leaves
    // picture 1 with size 0.
    s.form->N7Click();
    s.rightClick(0);
    s.form->N3Click();
    s.rightClick(1);
    s.form->N4Click();
    QCOMPARE(s.form->grppic[1].size, 0);
}

void TstGrpViewer::insertDeleteAndAppend()
{
    Session s;
    s.choose(3);
    const int count = s.form->grppicnum();
    const QByteArray third = s.form->grppic[3].data;
    s.rightClick(2);
    // Inserting at 2 shifts the old picture 3 to 4; deleting at 2 (N2) shifts it back.
    s.form->N7Click();
    QCOMPARE(s.form->grppicnum(), count + 1);
    QCOMPARE(s.form->grppic[2].size, 0);
    QCOMPARE(s.form->grppic[4].data, third);
    s.rightClick(2);
    s.form->N2Click();
    QCOMPARE(s.form->grppic[3].data, third);
    s.rightClick(0);
    s.form->N6Click();
    QCOMPARE(s.form->grppicnum(), count + 1);
    // N6 appends eight zero bytes as a new picture; with count + 1 pictures the view's lastpic
    // becomes count, the new last index.
    QCOMPARE(s.form->grppic.back().data, QByteArray(8, '\0'));
    QCOMPARE(s.form->lastpic, count);
    // Without a picture under the pointer only save and append are offered.
    s.rightClick(count + 4);
    QCOMPARE(s.form->popmenupic, -1);
    QVERIFY(!s.form->N1->isEnabled() && !s.form->N4->isEnabled());
    QVERIFY(s.form->N5->isEnabled() && s.form->N6->isEnabled());
    // With one picture left, deleting is refused.
    s.form->grppic.resize(1);
    s.rightClick(0);
    s.form->N2Click();
    QCOMPARE(s.form->grppicnum(), 1);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("只剩一张图片，不可以删除"));
}

void TstGrpViewer::bulkOffsetsSkipPngPictures()
{
    Session s;
    s.choose(2);  // portraits: every third one is a PNG
    const QByteArray png = s.form->grppic[2].data;
    QVERIFY(isPngPicture(png));
    const int x0 = s.header(0).xOffset, y1 = s.header(1).yOffset;
    s.form->Edit4->setText(QStringLiteral("3"));
    // The range is given backwards (3 to 0); pictures 0 and 1 still change, while the PNG picture
    // 2 keeps its bytes.
    s.form->Edit5->setText(QStringLiteral("0"));  // reversed range
    s.form->ComboBox3->setCurrentText(QStringLiteral("+"));
    s.form->Edit6->setText(QStringLiteral("5"));
    s.form->Edit7->setText(QStringLiteral("-2"));
    s.form->Button8Click();
    QCOMPARE(s.header(0).xOffset, x0 + 5);
    QCOMPARE(s.header(1).yOffset, y1);
    QCOMPARE(s.form->grppic[2].data, png);
    s.form->ComboBox3->setCurrentText(QStringLiteral("/"));
    s.form->Edit6->setText(QStringLiteral("-2"));
    s.form->Button9Click();
    // C++ integer division truncates toward zero: e.g. an x of 7 divided by -2 gives -3.
    QCOMPARE(s.header(0).xOffset, (x0 + 5) / -2);
    QCOMPARE(s.header(1).yOffset, y1 / 1);  // -2 divides y too
    s.form->Edit6->setText(QStringLiteral("0"));
    s.form->Button8Click();
    // A zero divisor shows "Division by zero" and leaves the offsets as they were.
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("Division by zero"));
    QCOMPARE(s.header(0).xOffset, (x0 + 5) / -2);
    s.form->Edit6->setText(QStringLiteral("abc"));
    const int shown = s.prompts.shown.size();
    s.form->Button8Click();
    // A divisor that is not a number shows no message at all.
    QCOMPARE(s.prompts.shown.size(), shown);  // a non-number cancels silently
}

void TstGrpViewer::editorStoresTheEditedPicture()
{
    Session s;
    s.choose(3);  // item icons, 40 x 40 at offsets 0, 0
    const PaletteTable before = s.editor->palette;
    bool checked = false;
    // The hook stands in for running the editor dialog: it checks what the editor was given,
    // changes one pixel and the x offset, stores them with Button3Click and reports Accepted.
    s.form->execEditor = [&](TForm2& e) {
        checked = e.windowTitle() == QStringLiteral("贴图编辑 - 4") && e.bitmap.size() == QSize(40, 40)
            && e.mode == TForm2::Mode::Viewer && e.Edit1->text() == QStringLiteral("40");
        e.bitmap.setPixel(0, 0, qRgb(252, 252, 252));
        e.xOffset = 7;
        e.Button3Click();
        return int(QDialog::Accepted);
    };
    // Changed after the session loaded, so a picture drawn with the shared palette would differ
    // from one drawn with the form's own.
    s.ctx.paletteTable.rgb[0] = 99;  // the editor must use the viewer's palette, not the shared one
    s.rightClick(4);
    s.form->N1Click();
    QVERIFY(checked);
    QCOMPARE(s.header(4).xOffset, 7);
    QCOMPARE(s.header(4).width, 40);
    const QImage shown = renderRLE8(s.form->grppic[4].data, s.form->palette);
    QCOMPARE(shown.pixel(0, 0), qRgb(252, 252, 252));
    QCOMPARE(s.editor->palette.rgb, before.rgb);  // its own palette is back
    // No picture counts as under the pointer after the edit.
    QCOMPARE(s.form->nowpic, -1);
}

void TstGrpViewer::pngPictureEditModes()
{
    Session s;
    s.choose(2);
    QSize seen;
    s.form->execEditor = [&](TForm2& e) {
        seen = e.bitmap.size();
        return int(QDialog::Rejected);
    };
    const QByteArray png = s.form->grppic[2].data;
    // The queued Yes answers the question asked for a PNG picture; the editor then gets the PNG's
    // own size, and its Rejected result leaves the bytes unchanged.
    s.prompts.queueAnswer(Prompts::Answer::Yes);
    s.rightClick(2);
    s.form->N1Click();
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("提示"));
    QCOMPARE(seen, pictureSize(png));
    QCOMPARE(s.form->grppic[2].data, png);  // not stored: unchanged
    // Answering Cancel stops before the editor opens, so seen stays invalid.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    seen = QSize();
    s.form->N1Click();
    QVERIFY(!seen.isValid());
    // Mode 1 replaces the picture with a PNG file, kept as PNG.
    s.form->RadioGroup1->button(1)->click();
    QImage small(5, 4, QImage::Format_ARGB32);
    small.fill(qRgba(10, 20, 30, 128));
    const QString path = s.game.file(QStringLiteral("small.png"));
    QVERIFY(small.save(path));
    s.prompts.queueText(path);
    s.form->N1Click();
    QCOMPARE(s.form->grppic[2].data, fileBytes(path));
    QCOMPARE(IniFile(s.ctx.iniPath).readInt(QStringLiteral("file"), QStringLiteral("GRPselect"), -1), 1);
}

void TstGrpViewer::replaceWithPngAsRle8()
{
    Session s;
    s.choose(3);
    QImage image(30, 20, QImage::Format_ARGB32);
    // A transparent 30 x 20 picture with one opaque row at y = 10, to check that transparency
    // survives the conversion to RLE8.
    image.fill(Qt::transparent);
    for (int x = 0; x < 30; ++x)
        image.setPixel(x, 10, qRgba(252, 252, 252, 255));
    const QString path = s.game.file(QStringLiteral("line.png"));
    QVERIFY(image.save(path));
    s.prompts.queueText(path);
    s.rightClick(1);
    s.form->PNGRLE81Click();
    const RLE8Header h = s.header(1);
    QCOMPARE(h.width, 30);
    QCOMPARE(h.height, 20);
    QCOMPARE(h.xOffset, 0);
    const QImage back = renderRLE8(s.form->grppic[1].data, s.form->palette);
    QCOMPARE(qAlpha(back.pixel(3, 3)), 0);
    QCOMPARE(back.pixel(3, 10), qRgb(252, 252, 252));
}

void TstGrpViewer::saveWritesThePairAndReportsFailure()
{
    Session s;
    s.choose(0);
    const QString idx = s.form->Edit1->text(), grp = s.form->Edit2->text();
    const QByteArray idxBytes = fileBytes(idx), grpBytes = fileBytes(grp);
    s.form->Button5Click();
    // Saving an unchanged group writes both files back byte for byte.
    QCOMPARE(fileBytes(idx), idxBytes);
    QCOMPARE(fileBytes(grp), grpBytes);
    s.rightClick(0);
    s.form->N7Click();
    s.form->Button5Click();
    PictureGroup g;
    // After inserting and saving, the pair reads back without error and with the form's picture
    // count.
    QCOMPARE(ReadPictureGroup(idx, grp, g), PictureGroupError::None);
    QCOMPARE(int(g.size()), s.form->grppicnum());
    QVERIFY(s.prompts.shown.isEmpty());
    s.form->Edit2->setText(s.game.file(QStringLiteral("no/such/folder/x.grp")));
    s.form->Button5Click();
    QCOMPARE(s.prompts.shown.value(0), QStringLiteral("保存失败！"));
    // The failed save left the index file as the previous successful save wrote it.
    QCOMPARE(fileBytes(idx), pictureGroupIndexBytes(g));
}

void TstGrpViewer::screenshots()
{
    const QString dir = qEnvironmentVariable("VASTOR_SCREENSHOTS");
    if (dir.isEmpty())
        QSKIP("set VASTOR_SCREENSHOTS to a folder to write the screenshots");
    Session s;
    for (int i = 0; i < s.form->ComboBox1->count(); ++i) {
        s.choose(i);
        // Hovering cell 12 puts the hover frame into each screenshot.
        s.form->Image1MouseMove(s.cell(12));
        QVERIFY(s.form->grab().save(QStringLiteral("%1/grpviewer_%2.png").arg(dir).arg(i)));
    }
    s.choose(0);
    s.form->ScrollBar2->setValue(2);
    QVERIFY(s.form->grab().save(QStringLiteral("%1/grpviewer_0_rows2.png").arg(dir)));
}

QTEST_MAIN(TstGrpViewer)
#include "tst_grpviewer.moc"
