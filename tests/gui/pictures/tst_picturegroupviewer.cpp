// PictureGroupViewer driven as a user would, on the demo game's picture groups.

#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/config/editorconfig.h"
#include "core/model/inifile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "core/refs/referencecheck.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/editorundo.h"
#include "gui/common/usagequery.h"
#include "gui/pictures/gamecopy.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pixeleditor.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace {

// Fixture for one viewer over a copy of the demo game; broadcasts and drags record what the viewer
// sends out through the services hooks instead of acting on them.
struct Session {
    GameCopy game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PixelEditor> editor;
    std::unique_ptr<PictureGroupViewer> form;
    QList<QByteArray> broadcasts;
    QList<int> drags;

    Session()
    {
        ctx = game.load(prompts);
        editor = std::make_unique<PixelEditor>(services);
        // The viewer reaches the pixel editor only through this lookup, so edits go to this
        // session's editor, and any other form name finds nothing.
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("PixelEditor") ? editor.get() : nullptr;
        };
        services.broadcastPicture = [this](const QByteArray& p) { broadcasts << p; };
        form = std::make_unique<PictureGroupViewer>(services);
        // Records the picture number in place of starting a real drag.
        form->setDragRunner([this](int n) { drags << n; });
        // An empty popup keeps a right click from blocking on a menu; the actions can still be
        // checked and triggered by name.
        form->popupMenu = [](QPoint) {};
        // A fixed size keeps the number of visible rows and the cell positions that cell() assumes
        // the same on every run.
        form->resize(1180, 820);
        form->show();
        // Lets the show and layout events run before the first step.
        QTest::qWait(20);
    }
    QComboBox* combo(const char* name) const { return named<QComboBox>(form.get(), name); }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    QScrollBar* scroll() const { return named<QScrollBar>(form.get(), "gridScrollBar"); }
    QAction* action(const char* name) const { return named<QAction>(form.get(), name); }
    void click(const char* button) const { named<QPushButton>(form.get(), button)->click(); }
    void choose(int entry) { form->chooseConfiguredGroup(entry); }
    // A point inside the nth visible cell, with ten cells to a row and rows 100 pixels high: with
    // a cell width of 110, n = 23 gives (3 * 110 + 5, 230). It is counted from the first shown
    // row, not from the group's start.
    QPoint cell(int n) const { return QPoint((n % 10) * form->cellWidth() + 5, (n / 10) * 100 + 30); }
    // Hovering first makes the released cell the menu's picture, just as a real pointer would.
    void rightClick(int cellIndex)
    {
        form->hoverGrid(cell(cellIndex));
        form->releaseGrid(cell(cellIndex), Qt::RightButton);
    }
    // Parses picture n of the viewer's group as it is now, edits included, not the file on disk.
    RLE8Header header(int n) const
    {
        RLE8Header h;
        readRLE8Header(form->group()[size_t(n)].data, h);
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
    void failedOpeningsAreReportedAndNeverSaved_data();
    void failedOpeningsAreReportedAndNeverSaved();
    void routedFileFindsItsPartner_data();
    void routedFileFindsItsPartner();
    void hoverAndDragPublishTheNumber();
    void copyPasteAndBroadcast();
    void insertDeleteAndAppend();
    void deletingAMapPictureCountsWhatItMoves();
    void bulkOffsetsSkipPngPictures();
    void editorStoresTheEditedPicture();
    void editorRefusesToStoreAPictureItCouldNotShow();
    void damagedPictureIsMarkedRefusedAndSavedUntouched();
    void pngPictureEditModes();
    void replaceWithPngAsRle8();
    void handOverDuringADialogLeavesTheNewGroupAlone();
    void saveWritesThePairAndReportsFailure();
    void everyDiskFaultIsReportedAndKeepsThePair();
    void controlsFitInTheMainWindow_data();
    void controlsFitInTheMainWindow();
    void screenshots();
};

void TstGrpViewer::listsConfiguredAndBattleGroups()
{
    Session s;
    QComboBox* groups = s.combo("groupChoice");
    const int listed = int(s.ctx.config.files.pictureList.size());
    // The list holds every configured picture group followed by fightnum battle groups, so entry
    // listed + 2 is the third battle group.
    QCOMPARE(groups->count(), listed + s.ctx.config.files.fightnum);
    QCOMPARE(groups->itemText(0), QStringLiteral("场景贴图"));
    QCOMPARE(groups->itemText(listed + 2), QStringLiteral("战斗贴图2"));
    s.choose(listed + 2);
    QVERIFY(s.edit("groupFileEdit")->text().endsWith(QStringLiteral("data/fight002.grp")));
    QVERIFY(s.form->isLoaded());
    QCOMPARE(s.form->pictureCount(), 6);
    QCOMPARE(s.combo("sectionChoice")->count(), 1);  // battle groups have no sections
    QVERIFY(s.prompts.shown.isEmpty());
}

void TstGrpViewer::sectionsLimitTheShownRange()
{
    Session s;
    s.choose(0);
    const TGRPlistSection& sec = s.ctx.config.files.pictureList[0].sections;
    QComboBox* sections = s.combo("sectionChoice");
    // Entry 0 is the whole group, so combo entry k stands for section k - 1.
    QCOMPARE(sections->count(), 1 + int(sec.size()));
    QCOMPARE(sections->itemText(0), QStringLiteral("全部"));
    QCOMPARE(sections->itemText(2), QStringLiteral("墙壁建筑"));
    s.form->chooseSection(2);
    QCOMPARE(s.form->firstShown(), sec[1].begin);
    // A section's end is exclusive: entry 2 shows sec[1].begin through sec[1].end - 1.
    QCOMPARE(s.form->lastShown(), sec[1].end - 1);
    sections->setCurrentIndex(int(sec.size()));  // the last section runs to "end"
    QCOMPARE(s.form->lastShown(), s.form->pictureCount() - 1);
    // Appending while a numeric section is chosen shows up to its end number.
    s.form->chooseSection(1);
    s.rightClick(0);
    s.form->appendPicture();
    // After the append the shown range reaches sec[0].end itself, one past where it stopped
    // before.
    QCOMPARE(s.form->lastShown(), sec[0].end);
}

void TstGrpViewer::scrollingMovesByRows()
{
    Session s;
    s.choose(0);
    const int count = s.form->pictureCount();
    // One scroll step is one row of ten: with 25 pictures the maximum is (25 - 1) / 10 = 2, and
    // value 2 starts the grid at picture 20.
    QCOMPARE(s.scroll()->maximum(), (count - 1) / 10);
    s.scroll()->setValue(2);
    QCOMPARE(s.form->firstShown(), 20);
    s.form->hoverGrid(s.cell(3));
    QCOMPARE(s.form->hoveredPicture(), 23);
    // A positive wheel step moves one row back, from 20 to 10.
    s.form->wheelGrid(1);
    QCOMPARE(s.form->firstShown(), 10);
}

void TstGrpViewer::failedOpeningsAreReportedAndNeverSaved_data()
{
    // Each row pairs the pair's bytes with the first message the viewer must show.
    QTest::addColumn<QString>("idx");  // file name in the game folder, or "" for a missing file
    QTest::addColumn<QByteArray>("idxBytes");
    QTest::addColumn<QByteArray>("grpBytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << QByteArray() << QByteArray("abcd") << QStringLiteral("idx或grp文件不存在！");
    QTest::newRow("index of 6 bytes") << QStringLiteral("bad.idx") << QByteArray("123456") << QByteArray("abcd")
                                      << QStringLiteral("idx文件错误！");
    // An index claiming two gigabytes over four bytes of data.
    QTest::newRow("index beyond the data") << QStringLiteral("big.idx") << QByteArray("\x04\0\0\0\xf0\xff\xff\x7f", 8)
                                           << QByteArray("abcd") << QStringLiteral("grp文件错误！");
}

// "保存文件" after a failed opening would replace the pair with what little was read.
void TstGrpViewer::failedOpeningsAreReportedAndNeverSaved()
{
    QFETCH(QString, idx);
    QFETCH(QByteArray, idxBytes);
    QFETCH(QByteArray, grpBytes);
    QFETCH(QString, message);
    Session s;
    // A row with no name gets none.idx, which is never written, so the index is missing.
    const QString idxPath = s.game.file(idx.isEmpty() ? QStringLiteral("none.idx") : idx);
    const QString grpPath = s.game.file(QStringLiteral("pair.grp"));
    QVERIFY(putFile(grpPath, grpBytes));
    if (!idx.isEmpty())
        QVERIFY(putFile(idxPath, idxBytes));
    s.choose(0);  // a good group first: its pictures must not be saved over the bad pair either
    QVERIFY(s.form->isLoaded());
    s.form->showGroup(idxPath, grpPath);
    QCOMPARE(s.prompts.shown.value(0), message);
    QVERIFY(!s.form->isLoaded());
    // A failed opening leaves no rows to scroll to.
    QCOMPARE(s.scroll()->maximum(), 0);
    s.click("saveButton");
    s.form->saveFiles();  // the menu's "保存文件" as well
    // The button and the menu each refuse with the same text, after the opening's own message.
    QCOMPARE(s.prompts.shown.mid(1), QStringList(2, EditorLoadState::refusalText()));
    QCOMPARE(fileBytes(grpPath), grpBytes);
    // The refusal must not create the missing index either.
    QCOMPARE(QFileInfo::exists(idxPath), !idx.isEmpty());
    if (!idx.isEmpty())
        QCOMPARE(fileBytes(idxPath), idxBytes);
}

void TstGrpViewer::routedFileFindsItsPartner_data()
{
    // The file handed to the viewer, its partner on disk, and the name the index box must end up
    // showing; the names differ in letter case.
    QTest::addColumn<QString>("routed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("expectedIdx");
    QTest::newRow("same case") << "a.Grp" << "a.Idx" << "a.Idx";
    QTest::newRow("upper") << "B.GRP" << "B.IDX" << "B.IDX";
    QTest::newRow("index routed") << "c.IDX" << "c.GRP" << "c.IDX";
    QTest::newRow("partner in another case") << "d.Grp" << "d.idx" << "d.idx";
}

void TstGrpViewer::routedFileFindsItsPartner()
{
    QFETCH(QString, routed);
    QFETCH(QString, other);
    QFETCH(QString, expectedIdx);
    Session s;
    // Decides which of the two names gets the index bytes and which the group bytes.
    const bool routedIsIndex = routed.endsWith(QLatin1String("IDX"), Qt::CaseInsensitive);
    QVERIFY(QFile::copy(s.game.file(QStringLiteral("data/thing.idx")), s.game.file(routedIsIndex ? routed : other)));
    QVERIFY(QFile::copy(s.game.file(QStringLiteral("data/thing.grp")), s.game.file(routedIsIndex ? other : routed)));
    s.form->openRoutedFile(s.game.file(routed));
    QVERIFY2(s.prompts.shown.isEmpty(), qPrintable(s.prompts.shown.join(QLatin1Char(' '))));
    QVERIFY(s.form->isLoaded());
    QCOMPARE(s.edit("indexFileEdit")->text(), s.game.file(expectedIdx));
    // Each picture takes one four-byte index entry, so the count is the index size divided by 4.
    QCOMPARE(s.form->pictureCount(), int(fileBytes(s.game.file(QStringLiteral("data/thing.idx"))).size() / 4));
}

void TstGrpViewer::hoverAndDragPublishTheNumber()
{
    Session s;
    s.choose(1);
    s.scroll()->setValue(1);
    // With the grid scrolled one row, cell 4 is picture 14; the number goes both to the drag
    // runner and to the shared services.
    s.form->pressGrid(s.cell(4), Qt::LeftButton);
    QCOMPARE(s.drags, QList<int>{14});
    QCOMPARE(s.services.draggedPicture, 14);
    QVERIFY(!s.services.draggedFromImz);
    // The hover frame is drawn in the text colour along the cell's top edge.
    QCOMPARE(QColor(s.form->gridImage().pixel(4 * s.form->cellWidth() + 3, 0)), s.form->textColour());
    // Cells past the group's end neither hover nor drag.
    s.scroll()->setValue(s.scroll()->maximum());
    // Four rows below cell 9 at the last scroll position lies past the group's end, so the press
    // starts no second drag.
    s.form->pressGrid(s.cell(9) + QPoint(0, 400), Qt::LeftButton);
    QCOMPARE(s.drags.size(), 1);
}

void TstGrpViewer::copyPasteAndBroadcast()
{
    Session s;
    s.choose(3);
    s.rightClick(2);
    // The menu's paste stays disabled until something has been copied.
    QVERIFY(!s.action("pasteAction")->isEnabled());  // nothing copied yet
    s.form->copyPicture();
    QCOMPARE(s.broadcasts.size(), 1);
    // Copying both keeps the bytes and broadcasts them once to the other windows.
    QCOMPARE(s.broadcasts[0], s.form->group()[2].data);
    s.rightClick(5);
    QVERIFY(s.action("pasteAction")->isEnabled());
    s.action("pasteAction")->trigger();
    QCOMPARE(s.form->group()[5].data, s.form->group()[2].data);
    // A copied empty picture empties the target.
    s.rightClick(0);
    s.form->insertBlankPicture();
    s.rightClick(0);
    s.form->copyPicture();
    s.rightClick(1);
    s.form->pastePicture();
    // An empty copy is pasted as it is and is not taken as "nothing copied".
    QVERIFY(s.form->group()[1].data.isEmpty());
}

void TstGrpViewer::insertDeleteAndAppend()
{
    Session s;
    s.choose(3);
    const int count = s.form->pictureCount();
    const QByteArray third = s.form->group()[3].data;
    s.rightClick(2);
    s.form->insertBlankPicture();
    QCOMPARE(s.form->pictureCount(), count + 1);
    QVERIFY(s.form->group()[2].data.isEmpty());
    // Inserting at 2 moves the old picture 3 up to 4; removing at 2 brings it back to 3.
    QCOMPARE(s.form->group()[4].data, third);
    s.rightClick(2);
    s.form->removePicture();
    QCOMPARE(s.form->group()[3].data, third);
    s.rightClick(0);
    s.form->appendPicture();
    QCOMPARE(s.form->pictureCount(), count + 1);
    // An appended picture is eight zero bytes, and the view extends to show it, so lastShown is
    // its index, count.
    QCOMPARE(s.form->group().back().data, QByteArray(8, '\0'));
    QCOMPARE(s.form->lastShown(), count);
    // Without a picture under the pointer only save, append and the export are offered.
    s.rightClick(count + 4);
    QCOMPARE(s.form->menuPicture(), -1);
    QVERIFY(!s.action("editAction")->isEnabled() && !s.action("pasteAction")->isEnabled());
    QVERIFY(s.action("saveAction")->isEnabled() && s.action("appendAction")->isEnabled() && s.action("exportAllAction")->isEnabled());
    // With one picture left, deleting is refused.
    const QString idx = s.game.file(QStringLiteral("one.idx")), grp = s.game.file(QStringLiteral("one.grp"));
    // A pair with a single picture; opening it asks about the unsaved edits above, and the queued
    // "不保存" answers that question.
    QVERIFY(writePictureGroup(idx, grp, {makePicture(QByteArray(8, '\0'))}));
    s.prompts.queueText(QStringLiteral("不保存"));  // the changes above are given up when asked
    s.form->showGroup(idx, grp);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("是否保存修改？"));
    s.rightClick(0);
    s.form->removePicture();
    QCOMPARE(s.form->pictureCount(), 1);
    // The last picture is kept and the refusal is the newest prompt.
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("只剩一张图片，不可以删除"));
}

// Deleting a scene picture renumbers every picture after it, so the question
// counts the map cells naming it or any later one and offers "查找引用"; a
// group no map draws from is deleted from without a question.
void TstGrpViewer::deletingAMapPictureCountsWhatItMoves()
{
    Session s;
    std::vector<UsageQuery> asked;
    s.services.showUsages = [&](const UsageQuery& q) { asked.push_back(q); };
    s.choose(0);
    QCOMPARE(s.combo("groupChoice")->currentText(), QStringLiteral("场景贴图"));
    const int count = s.form->pictureCount();
    const int doomed = 5;
    RefGame game;
    loadRefGame(s.ctx, game);
    RefTarget scene;
    scene.kind = TargetKind::Picture;
    scene.pictures = PictureSet::Scene;
    size_t uses = 0;
    // Deleting picture 5 renumbers 5 and every later one, so the expected total adds up the map
    // uses of each of them.
    for (int n = doomed; n < count; ++n)
        uses += findUsages(game, scene, n).size();
    QVERIFY(uses > 0);

    s.rightClick(doomed);
    QCOMPARE(s.form->menuPicture(), doomed);
    // Cancelling leaves the group as it was.
    s.prompts.queueText(QStringLiteral("取消"));
    s.form->removePicture();
    QCOMPARE(s.form->pictureCount(), count);
    QVERIFY2(s.prompts.shown.last().contains(QStringLiteral("贴图 %1 及其后的贴图 还有 %2 处引用").arg(doomed).arg(uses)),
             qPrintable(s.prompts.shown.last()));
    QCOMPARE(s.prompts.choiceButtons, QStringList({"删除", "查找引用", "取消"}));

    s.prompts.queueText(QStringLiteral("查找引用"));
    s.form->removePicture();
    QCOMPARE(s.form->pictureCount(), count);
    QCOMPARE(int(asked.size()), 1);
    QCOMPARE(asked[0].target.pictures, PictureSet::Scene);
    QCOMPARE(asked[0].first, doomed);
    // last is one past the final picture, so the query covers doomed through count - 1, every
    // picture the deletion would renumber.
    QCOMPARE(asked[0].last, count);

    s.prompts.queueText(QStringLiteral("删除"));
    s.form->removePicture();
    QCOMPARE(s.form->pictureCount(), count - 1);

    // "查找引用" in the menu asks for the menu picture alone.
    s.rightClick(doomed);
    s.action("findUsagesAction")->trigger();
    QCOMPARE(int(asked.size()), 2);
    QCOMPARE(asked[1].first, doomed);
    // From the menu only the picture itself is asked about: doomed to doomed + 1.
    QCOMPARE(asked[1].last, doomed + 1);

    // A battle group: no map names its pictures.
    s.prompts.queueText(QStringLiteral("不保存"));
    s.choose(int(s.ctx.config.files.pictureList.size()) + 2);
    const int battleCount = s.form->pictureCount();
    const int shownBefore = int(s.prompts.shown.size());
    s.rightClick(1);
    s.form->removePicture();
    QCOMPARE(s.form->pictureCount(), battleCount - 1);
    // No new prompt at all: a battle group is deleted from without asking.
    QCOMPARE(int(s.prompts.shown.size()), shownBefore);
}

void TstGrpViewer::bulkOffsetsSkipPngPictures()
{
    Session s;
    s.choose(2);  // portraits: every third one is a PNG
    const QByteArray png = s.form->group()[2].data;
    QVERIFY(isPngPicture(png));
    // Picture 0's x and picture 1's y are the values to watch.
    const int x0 = s.header(0).xOffset, y1 = s.header(1).yOffset;
    s.edit("offsetFromEdit")->setText(QStringLiteral("3"));
    // From 3 to 0 is taken as the range 0 to 3.
    s.edit("offsetToEdit")->setText(QStringLiteral("0"));  // reversed range
    s.combo("offsetOperatorChoice")->setCurrentText(QStringLiteral("+"));
    s.edit("xOffsetEdit")->setText(QStringLiteral("5"));
    s.edit("yOffsetEdit")->setText(QStringLiteral("-2"));
    // The x button changes only x: picture 0 gains 5, picture 1's y is untouched, and the PNG
    // picture 2 keeps its bytes.
    s.click("setXOffsetsButton");
    QCOMPARE(s.header(0).xOffset, x0 + 5);
    QCOMPARE(s.header(1).yOffset, y1);
    QCOMPARE(s.form->group()[2].data, png);
    s.combo("offsetOperatorChoice")->setCurrentText(QStringLiteral("/"));
    s.edit("xOffsetEdit")->setText(QStringLiteral("-2"));
    s.click("setOffsetsButton");
    QCOMPARE(s.header(0).xOffset, (x0 + 5) / -2);
    QCOMPARE(s.header(1).yOffset, y1 / 1);  // -2 divides y too
    s.edit("xOffsetEdit")->setText(QStringLiteral("0"));
    s.click("setXOffsetsButton");
    // Dividing by zero is reported and changes nothing.
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("Division by zero"));
    QCOMPARE(s.header(0).xOffset, (x0 + 5) / -2);
    s.edit("xOffsetEdit")->setText(QStringLiteral("abc"));
    const int shown = s.prompts.shown.size();
    s.click("setXOffsetsButton");
    // A field that is not a number ends the operation without any prompt.
    QCOMPARE(s.prompts.shown.size(), shown);  // a non-number cancels silently
}

void TstGrpViewer::editorStoresTheEditedPicture()
{
    Session s;
    // The caption numbers the picture by its index, so cell 4 shows "贴图编辑 - 4".
    s.choose(3);  // item icons, 40 x 40 at offsets 0, 0
    const PaletteTable before = s.editor->palette();
    bool checked = false;
    // Stands in for the modal editor: it checks what the editor was given, paints pixel (0, 0),
    // sets the x offset to 7 and stores before accepting.
    s.form->execEditor = [&](PixelEditor& e) {
        checked = EditorUndo::shownCaption(&e) == QStringLiteral("贴图编辑 - 4") && e.bitmap().size() == QSize(40, 40)
            && e.mode() == PixelEditor::Mode::Viewer && named<QLineEdit>(&e, "widthEdit")->text() == QStringLiteral("40");
        e.setCurrentColour(qRgb(252, 252, 252));
        e.chooseTool(PixelEditor::Paint);
        e.pressPicture(QPoint(0, 0), Qt::LeftButton);
        named<QLineEdit>(&e, "xOffsetEdit")->setText(QStringLiteral("7"));
        e.applySize();
        e.storePicture();
        return int(QDialog::Accepted);
    };
    s.ctx.pictures.paletteTable.rgb[0] = 99;  // the editor must use the viewer's palette, not the shared one
    s.rightClick(4);
    s.form->editPicture();
    QVERIFY(checked);
    // The stored picture keeps its 40 pixel width and takes the new offset.
    QCOMPARE(s.header(4).xOffset, 7);
    QCOMPARE(s.header(4).width, 40);
    const QImage shown = renderRLE8(s.form->group()[4].data, s.form->palette());
    QCOMPARE(shown.pixel(0, 0), qRgb(252, 252, 252));
    // The editor gets its own palette back once the dialog is over.
    QCOMPARE(s.editor->palette().rgb, before.rgb);  // its own palette is back
    // The hover is cleared once the editor closes.
    QCOMPARE(s.form->hoveredPicture(), -1);
}

// A PNG picture whose bytes do not decode (cut short, yet long enough to
// back its header) opens as an empty bitmap; storing that back would throw
// the picture away.
void TstGrpViewer::editorRefusesToStoreAPictureItCouldNotShow()
{
    Session s;
    s.choose(2);
    s.form->choosePngEditMode(2);  // always store PNG pictures as RLE8
    s.rightClick(2);
    // Paste with an empty clipboard changes nothing.
    s.form->pastePicture();  // nothing copied: no change
    // The first 100 bytes of the PNG: enough for its header, not enough to decode.
    QByteArray broken = s.form->group()[2].data.left(100);
    s.ctx.pictures.PictureClipboard = broken;
    s.form->pastePicture();
    QCOMPARE(s.form->group()[2].data, broken);
    bool storedInEditor = true;
    s.form->execEditor = [&](PixelEditor& e) {
        e.storePicture();
        storedInEditor = e.pictureStored();
        return int(QDialog::Rejected);
    };
    s.form->editPicture();
    QVERIFY(!storedInEditor);
    QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    // After the refusal the cut picture is still the same bytes.
    QCOMPARE(s.form->group()[2].data, broken);
}

// One item icon given a 30000 x 30000 header: its cell shows the damaged
// mark, "编辑贴图" refuses it without opening the pixel editor, and
// "保存文件" writes the pair back byte for byte.
void TstGrpViewer::damagedPictureIsMarkedRefusedAndSavedUntouched()
{
    Session s;
    const QString idx = s.game.file(QStringLiteral("data/thing.idx")), grp = s.game.file(QStringLiteral("data/thing.grp"));
    const int n = 2;
    const QByteArray idxBytes = fileBytes(idx);
    QByteArray grpBytes = fileBytes(grp);
    // The start of picture n is read from index entry n - 1, and its first two 16-bit header
    // fields are set to 30000.
    const qint32 start = qFromLittleEndian<qint32>(idxBytes.constData() + 4 * (n - 1));
    qToLittleEndian<qint16>(30000, grpBytes.data() + start);
    qToLittleEndian<qint16>(30000, grpBytes.data() + start + 2);
    QVERIFY(putFile(grp, grpBytes));
    s.choose(3);
    QVERIFY(s.edit("groupFileEdit")->text().endsWith(QStringLiteral("data/thing.grp")));
    QCOMPARE(s.header(n).height, 30000);

    // The mark: a box of at most 90 pixels centred in the thumbnail area, crossed corner to corner.
    const int cw = s.form->cellWidth(), side = std::min(90, cw);
    // The box lies centred in cell n, 10 pixels from the grid's top.
    const QPoint topLeft(n * cw + (cw - side) / 2, 10);
    const QImage grid = s.form->gridImage();
    const QRgb ink = s.form->textColour().rgb();
    QCOMPARE(grid.pixel(topLeft + QPoint(6, 6)), ink);
    QCOMPARE(grid.pixel(topLeft + QPoint(side - 7, 6)), ink);
    QCOMPARE(grid.pixel(topLeft + QPoint(side - 7, side - 7)), ink);
    // A point left of the box, halfway down the cell, must not be ink.
    QVERIFY(grid.pixel(n * cw + 2, 60) != ink);  // nothing of the claimed size is drawn beside it
    s.form->hoverGrid(s.cell(n));
    const QString damaged = QStringLiteral("第 2 号贴图已损坏（尺寸超出上限）");
    // The tooltip numbers the picture and names why it is damaged; the next cell, which is sound,
    // has none.
    QCOMPARE(named<QWidget>(s.form.get(), "pictureGrid")->toolTip(), damaged);
    s.form->hoverGrid(s.cell(n + 1));
    QVERIFY(named<QWidget>(s.form.get(), "pictureGrid")->toolTip().isEmpty());

    bool editorRan = false;
    s.form->execEditor = [&](PixelEditor&) {
        editorRan = true;
        return int(QDialog::Rejected);
    };
    s.rightClick(n);
    // The refusal is also logged as a warning naming the picture, the file and the claimed size.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^not editing picture 2 of .*thing\\.grp : .*30000 x 30000")));
    s.action("editAction")->trigger();
    QVERIFY(!editorRan);
    // The pixel editor was never given the picture.
    QVERIFY(s.editor->bitmap().isNull());
    QCOMPARE(s.prompts.shown.last(), damaged + QStringLiteral("，不能编辑。"));

    s.action("saveAction")->trigger();
    // The damaged picture is written back unchanged, and so is the index.
    QCOMPARE(fileBytes(idx), idxBytes);
    QCOMPARE(fileBytes(grp), grpBytes);
}

void TstGrpViewer::pngPictureEditModes()
{
    Session s;
    s.choose(2);
    QSize seen;
    s.form->execEditor = [&](PixelEditor& e) {
        seen = e.bitmap().size();
        return int(QDialog::Rejected);
    };
    const QByteArray png = s.form->group()[2].data;
    // PNG pictures ask first, under the caption "提示"; Yes opens the editor at the PNG's own size.
    s.prompts.queueAnswer(Prompts::Answer::Yes);
    s.rightClick(2);
    s.form->editPicture();
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("提示"));
    QCOMPARE(seen, pictureSize(png));
    QCOMPARE(s.form->group()[2].data, png);  // not stored: unchanged
    // Cancel at that question opens no editor.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    seen = QSize();
    s.form->editPicture();
    QVERIFY(!seen.isValid());
    // Mode 1 replaces the picture with a PNG file, kept as PNG.
    named<QButtonGroup>(s.form.get(), "pngModeChoice")->button(1)->click();
    QImage small(5, 4, QImage::Format_ARGB32);
    small.fill(qRgba(10, 20, 30, 128));
    const QString path = s.game.file(QStringLiteral("small.png"));
    QVERIFY(small.save(path));
    s.prompts.queueText(path);
    s.form->editPicture();
    QCOMPARE(s.form->group()[2].data, fileBytes(path));
    QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("file"), QStringLiteral("GRPselect"), -1), 1);
}

void TstGrpViewer::replaceWithPngAsRle8()
{
    Session s;
    s.choose(3);
    QImage image(30, 20, QImage::Format_ARGB32);
    // A fully transparent 30 by 20 image with one line at row 10 in the palette's 252 grey.
    image.fill(Qt::transparent);
    for (int x = 0; x < 30; ++x)
        image.setPixel(x, 10, qRgba(252, 252, 252, 255));
    const QString path = s.game.file(QStringLiteral("line.png"));
    QVERIFY(image.save(path));
    s.prompts.queueText(path);
    s.rightClick(1);
    s.action("replaceAsRle8Action")->trigger();
    const RLE8Header h = s.header(1);
    QCOMPARE(h.width, 30);
    QCOMPARE(h.height, 20);
    // The offsets of the replaced picture are reset: x becomes 0.
    QCOMPARE(h.xOffset, 0);
    const QImage back = renderRLE8(s.form->group()[1].data, s.form->palette());
    // Transparent pixels stay transparent after conversion, and the line keeps its colour.
    QCOMPARE(qAlpha(back.pixel(3, 3)), 0);
    QCOMPARE(back.pixel(3, 10), qRgb(252, 252, 252));
}

// A routed group arriving while a dialog of the old one is open replaces the
// group; the dialog's result must not land in the new one.
void TstGrpViewer::handOverDuringADialogLeavesTheNewGroupAlone()
{
    Session s;
    s.choose(3);
    const QString other = s.game.file(QStringLiteral("data/fight000.grp"));
    PictureGroup otherGroup;
    QVERIFY(readPictureGroup(s.game.file(QStringLiteral("data/fight000.idx")), other, otherGroup));
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const QString png = s.game.file(QStringLiteral("blue.png"));
    QVERIFY(image.save(png));
    // Opens another group while a dialog of the first is still open.
    auto handOver = [&] { s.form->openRoutedFile(other); };

    s.rightClick(1);
    s.prompts.duringNextDialog = handOver;
    s.prompts.queueText(png);
    s.form->replaceWithPng();
    // The picked PNG did not land in the new group: its picture 1 still equals the file's.
    QCOMPARE(s.form->group()[1].data, otherGroup[1].data);

    s.choose(3);
    s.rightClick(1);
    // The hand-over happens inside the editor; storing and accepting afterwards must leave every
    // picture of the new group as read.
    s.form->execEditor = [&](PixelEditor& e) {
        handOver();
        e.storePicture();
        return int(QDialog::Accepted);
    };
    s.form->editPicture();
    QCOMPARE(s.edit("groupFileEdit")->text(), other);
    for (size_t i = 0; i < otherGroup.size(); ++i)
        QCOMPARE(s.form->group()[i].data, otherGroup[i].data);
}

void TstGrpViewer::saveWritesThePairAndReportsFailure()
{
    Session s;
    // Before any group has been read, saving is refused.
    s.click("saveButton");  // nothing read yet: nothing to save
    QCOMPARE(s.prompts.shown.value(0), EditorLoadState::refusalText());
    s.prompts.shown.clear();
    s.choose(0);
    const QString idx = s.edit("indexFileEdit")->text(), grp = s.edit("groupFileEdit")->text();
    const QByteArray idxBytes = fileBytes(idx), grpBytes = fileBytes(grp);
    s.click("saveButton");
    // Saving an unchanged pair writes the same bytes back.
    QCOMPARE(fileBytes(idx), idxBytes);
    QCOMPARE(fileBytes(grp), grpBytes);
    s.rightClick(0);
    s.form->insertBlankPicture();
    s.action("saveAction")->trigger();
    PictureGroup g;
    QVERIFY(readPictureGroup(idx, grp, g));
    QCOMPARE(int(g.size()), s.form->pictureCount());
    // A good save shows no prompt.
    QVERIFY(s.prompts.shown.isEmpty());
    s.edit("groupFileEdit")->setText(s.game.file(QStringLiteral("no/such/folder/x.grp")));
    // The missing folder makes the save fail with a logged warning and "保存失败！".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^saving .*x\\.grp : .+")));
    s.click("saveButton");
    QCOMPARE(s.prompts.shown.value(0), QStringLiteral("保存失败！"));
    // The index on disk still holds the earlier save, so the failed save left it unchanged.
    QCOMPARE(fileBytes(idx), pictureGroupIndexBytes(g));
}

void TstGrpViewer::controlsFitInTheMainWindow_data()
{
    // Rows of main-window sizes shared with the other picture windows' tests.
    mainWindowSizeRows();
}

void TstGrpViewer::controlsFitInTheMainWindow()
{
    QFETCH(QSize, size);
    Session s;
    s.choose(0);
    // An empty string means that every control fits within the given size.
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
}

void TstGrpViewer::screenshots()
{
    // Skips unless a screenshot folder is set; one shot per group with cell 12 hovered, then group
    // 0 scrolled two rows.
    SCREENSHOT_FOLDER_OR_SKIP(dir);
    Session s;
    for (int i = 0; i < s.combo("groupChoice")->count(); ++i) {
        s.choose(i);
        s.form->hoverGrid(s.cell(12));
        QVERIFY(saveScreenshot(s.form.get(), dir, QStringLiteral("grpviewer_%1").arg(i)));
    }
    s.choose(0);
    s.scroll()->setValue(2);
    QVERIFY(saveScreenshot(s.form.get(), dir, QStringLiteral("grpviewer_0_rows2")));
}

void TstGrpViewer::everyDiskFaultIsReportedAndKeepsThePair()
{
    Session s;
    s.choose(0);
    s.rightClick(0);
    // The inserted picture gives the save something to write.
    s.form->insertBlankPicture();
    // The sweep saves over and over inside the game folder; the callback reports whether a save
    // went through without "保存失败！".
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.click("saveButton");
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    // An empty problem means each fault was reported and left the pair in place.
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    QCOMPARE(sweep.steps, 2 * 4);
}

QTEST_MAIN(TstGrpViewer)
#include "tst_picturegroupviewer.moc"
