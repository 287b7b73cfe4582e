// SceneMapEditor driven on the demo game: opening, editing with the mouse, the
// history keys, picture modes and their failures, slots that fail to read,
// saving, dropping a picture and how the window fits.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "core/model/inifile.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/mapsession.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

class TestSceneMapEditor : public QObject {
    Q_OBJECT

    struct Session : MapSession<SceneMapEditor> {
        QPoint pixelOf(QPoint cell) const override { return diamondMiddle(sceneViewSize, cell); }
        QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
        /// The id of the checked mode radio (0 RLE, 1 pack, 2 folder), -1 when none.
        int checkedMode() const
        {
            const auto radios = child<QGroupBox>("pictureModeGroup")->findChildren<QRadioButton*>();
            for (int i = 0; i < radios.size(); ++i)
                if (radios[i]->isChecked())
                    return i;
            return -1;
        }
    };

private slots:
    void opensOnSlotZeroWithSceneLabels()
    {
        Session s;
        SceneMapEditor& f = s.open();
        QVERIFY(f.ready());
        QCOMPARE(f.windowTitle(), QStringLiteral("场景地图编辑[*]"));  // "*" while changes are unsaved
        // The demo game has three save slots and twelve scenes in slot 0.
        QCOMPARE(s.combo("slotChoice")->count(), 3);
        QCOMPARE(s.combo("sceneChoice")->count(), 12);
        QCOMPARE(s.combo("sceneChoice")->itemText(0), QStringLiteral("0小村"));
        QCOMPARE(s.combo("layerChoice")->itemText(7), QStringLiteral("全部"));
        QCOMPARE(s.child<QSpinBox>("undoLimitSpin")->value(), 10);  // undoAmount 10 shows as 9, within 10..100
        QCOMPARE(f.model().undoAmount(), 10);
        QVERIFY(s.prompts.shown.isEmpty());
    }

    void placesPicksUndoesAndRedoesWithTheKeys()
    {
        Session s;
        SceneMapEditor& f = s.open();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Layer combo item 2 edits model layer 1, and the model stores twice the picture number,
        // so picture 22 gives 44.
        s.combo("layerChoice")->setCurrentIndex(2);  // 建筑层
        const QPoint cell(10, 50);
        const int before = f.model().cell(1, cell);
        f.model().setCurrentPicture(22);
        s.click(cell, Qt::RightButton);
        QCOMPARE(f.model().cell(1, cell), 44);
        // A second placement makes a second undo step, so the two Ctrl+Z presses below undo both
        // placements.
        s.click(QPoint(11, 50), Qt::RightButton);
        f.model().setCurrentPicture(0);
        s.click(cell, Qt::LeftButton);  // pick
        QCOMPARE(f.model().currentPicture(), 22);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.model().cell(1, cell), before);
        // Ctrl+Shift+Z redoes one step: the first placement, at cell.
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.model().cell(1, cell), 44);
        // The tick refreshes the status text and the panel from the last cell the mouse was on.
        f.viewTick();
        QCOMPARE(s.text("statusLabel"), QStringLiteral("X=10,Y=50"));
        QCOMPARE(s.text("buildingNumber"), QStringLiteral("22"));
    }

    void hoveredEventAnimatesInThePanel()
    {
        Session s;
        SceneMapEditor& f = s.open();
        // Demo scene 0 has an animated villager (pictures 54..55) at (30, 32).
        s.hover(QPoint(30, 32));
        QCOMPARE(s.text("eventNumber"), QStringLiteral("54"));
        // Each animation tick moves to the next picture of the animation, and after 55 it goes
        // back to 54.
        f.animationTick();
        QCOMPARE(s.text("eventNumber"), QStringLiteral("55"));
        f.animationTick();
        QCOMPARE(s.text("eventNumber"), QStringLiteral("54"));
    }

    void eventPanelConfirmsAndRejectsBadNumbers()
    {
        Session s;
        SceneMapEditor& f = s.open();
        // Layer combo item 4 edits model layer 3, where each cell holds an event index, or -1 when
        // the cell has no event.
        s.combo("layerChoice")->setCurrentIndex(4);  // 事件层
        s.click(QPoint(2, 60), Qt::RightButton);
        const int index = f.model().cell(3, QPoint(2, 60));
        QVERIFY(index >= 0);
        // A left click on the event picks it, filling the panel's fields from it.
        s.click(QPoint(2, 60), Qt::LeftButton);
        QCOMPARE(s.child<QLineEdit>("eventNumberEdit")->text(), QString::number(index));
        // Confirming with X changed to 3 moves the event from (2, 60) to (3, 60) and leaves -1
        // behind.
        s.child<QLineEdit>("eventXEdit")->setText(QStringLiteral("3"));
        s.child<QPushButton>("confirmEventButton")->click();
        QCOMPARE(f.model().cell(3, QPoint(3, 60)), index);
        QCOMPARE(f.model().cell(3, QPoint(2, 60)), -1);
        // Non-integer text is refused with a message that quotes the text.
        s.child<QLineEdit>("startPictureEdit")->setText(QStringLiteral("abc"));
        s.child<QPushButton>("confirmEventButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("“abc”不是有效的整数"));
    }

    // A mode whose pictures cannot be read leaves the editor working in the
    // mode it had, with its pictures.
    void savesTheSlotAndSwitchesPictureModes()
    {
        Session s;
        SceneMapEditor& f = s.open();
        // Pack mode is remembered as SceneMode 1 in the ini, and it draws into an RGB32 image in
        // place of the indexed one used in RLE mode.
        QVERIFY(f.setEditMode(TMapEditMode::IMZMode));
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("SceneMode"), 0), 1);
        QCOMPARE(f.cleanImage().format(), QImage::Format_RGB32);
        // Pointing the folder path at a missing folder makes the switch to folder mode fail.
        s.ctx.config.files.SMAPPNGPATH = QStringLiteral("nowhere/");
        QVERIFY(!f.setEditMode(TMapEditMode::PNGMode));
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取IMZ文件夹失败！"));
        QVERIFY(f.ready());
        QCOMPARE(f.editMode(), TMapEditMode::IMZMode);
        // The radios, the mode and the ini all stay on pack mode after the failed switch.
        QCOMPARE(s.checkedMode(), 1);
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("SceneMode"), 0), 1);
        s.combo("layerChoice")->setCurrentIndex(1);
        f.model().setCurrentPicture(3);
        s.click(QPoint(20, 20), Qt::RightButton);
        // Picture 3 is stored as 6 in the ground layer, as in RLE mode.
        QCOMPARE(f.model().cell(0, QPoint(20, 20)), 6);

        // With the slot's index file removed, the save has to write it again.
        QFile::remove(s.game.file(QStringLiteral("data/allsin.idx")));
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存成功！"));
        QVERIFY(QFile::exists(s.game.file(QStringLiteral("data/allsin.idx"))));
    }

    // The remembered mode fails at opening: the message, then a working editor
    // (on the RLE pictures, or on none when those fail too).
    void rememberedModeThatFailsStillOpensAWorkingEditor_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<bool>("rleReadable");
        QTest::addColumn<QString>("message");
        QTest::newRow("pack") << 1 << true << "读取IMZ文件失败！";
        QTest::newRow("folder") << 2 << true << "读取IMZ文件夹失败！";
        QTest::newRow("folder, RLE gone too") << 2 << false << "读取IMZ文件夹失败！";
        QTest::newRow("RLE") << 0 << false << "读取IDX或GRP文件错误！";
    }

    void rememberedModeThatFailsStillOpensAWorkingEditor()
    {
        QFETCH(int, remembered);
        QFETCH(bool, rleReadable);
        QFETCH(QString, message);
        Session s;
        // The remembered mode is written before opening, so the editor tries that mode first.
        IniFile::writeKey(s.ctx.config.iniPath, QStringLiteral("File"), QStringLiteral("SceneMode"), QString::number(remembered));
        // Both the pack file and the folder point at nothing, so the remembered mode fails
        // whichever it is.
        s.ctx.config.files.SMAPIMZ = QStringLiteral("nowhere.imz");
        s.ctx.config.files.SMAPPNGPATH = QStringLiteral("nowhere/");
        if (!rleReadable)
            s.ctx.config.files.SMAPGRP = QStringLiteral("nowhere.grp");
        SceneMapEditor& f = s.open();
        QVERIFY(!f.openFailed());
        // Exactly one message is shown; falling back to RLE adds no second one, even when the RLE
        // pictures fail too.
        QCOMPARE(s.prompts.shown, QStringList{message});
        QVERIFY(f.ready());
        QCOMPARE(f.editMode(), TMapEditMode::RLEMode);
        QCOMPARE(s.checkedMode(), 0);
        // The remembered choice stays for a later opening.
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("SceneMode"), 0), remembered);
        // Ground is drawn inside every cell's diamond, or nothing without pictures.
        const QPoint inside = iso::cellAnchor(1250, 142, 20, 20) - QPoint(0, 5);
        QCOMPARE(f.cleanImage().pixelIndex(inside) != 0, rleReadable);
        s.combo("layerChoice")->setCurrentIndex(2);
        f.model().setCurrentPicture(7);
        // Placing works even without pictures: picture 7 is stored as 14.
        s.click(QPoint(12, 40), Qt::RightButton);
        QCOMPARE(f.model().cell(1, QPoint(12, 40)), 14);
        s.hover(QPoint(13, 40));
        QCOMPARE(s.text("statusLabel"), QStringLiteral("X=13,Y=40"));
    }

    // A slot whose files cannot be read shows no scene and refuses to save,
    // so its files are never replaced by an empty copy; a good slot saves again.
    void slotThatFailsToReadIsNeverSaved()
    {
        Session s;
        SceneMapEditor& f = s.open();
        // A copy of slot 1's names, read before any file is removed.
        const SaveSlot slot = s.ctx.config.files.saveSlots[1];
        // Without this file, reading slot 1 fails when the slot is chosen.
        QFile::remove(s.ctx.config.gameFile(slot.DGRP));
        const QByteArray maps = fileBytes(s.ctx.config.gameFile(slot.SGRP));
        QVERIFY(!maps.isEmpty());
        // Choosing the slot starts the read, which fails and empties the scene list.
        s.combo("slotChoice")->setCurrentIndex(1);
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取该进度的场景文件失败！"));
        QVERIFY(f.readFailed());
        QCOMPARE(s.combo("sceneChoice")->count(), 0);
        f.viewTick();  // draws nothing, fails nothing
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
        // Nothing is written: the slot's maps file keeps its bytes and the removed file is not
        // made again.
        QCOMPARE(fileBytes(s.ctx.config.gameFile(slot.SGRP)), maps);
        QVERIFY(!QFile::exists(s.ctx.config.gameFile(slot.DGRP)));

        // Going back to slot 0 reads again and clears the failed state, so saving works once more.
        s.combo("slotChoice")->setCurrentIndex(0);
        QVERIFY(!f.readFailed());
        QCOMPARE(s.combo("sceneChoice")->count(), 12);
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存成功！"));
    }

    // The four files of a slot are one save: one that cannot be written
    // leaves the others as they were.
    void failedSaveKeepsEveryFileOfTheSlot()
    {
        Session s;
        SceneMapEditor& f = s.open();
        const QString maps = s.ctx.config.gameFile(s.ctx.config.files.saveSlots[0].SGRP);
        const QByteArray before = fileBytes(maps);
        s.combo("layerChoice")->setCurrentIndex(1);
        f.model().setCurrentPicture(5);
        s.click(QPoint(1, 1), Qt::RightButton);
        // This name points into a folder that does not exist, so writing this file fails while the
        // slot's other files can still be written.
        s.ctx.config.files.saveSlots[0].DGRP = QStringLiteral("no/such/folder/alldef.grp");
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存失败！"));
        // The maps file of the slot keeps its bytes even though only the other file could not be
        // written.
        QCOMPARE(fileBytes(maps), before);
    }

    // Whichever step the disk refuses, the user is told and no file changes:
    // the slot's four files, an exported scene, a module and its preview.
    void everyDiskFaultIsReportedAndKeepsTheFiles()
    {
        Session s;
        SceneMapEditor& f = s.open();
        s.combo("layerChoice")->setCurrentIndex(1);
        f.model().setCurrentPicture(5);
        s.click(QPoint(1, 1), Qt::RightButton);
        // Old files are put in place first, so a failed export can be checked against bytes that
        // were already there.
        const QString scene = s.game.file(QStringLiteral("out.map")), block = s.game.file(QStringLiteral("yard.smd"));
        for (const QString& old : {scene, block, block + QStringLiteral(".bmp")})
            QVERIFY(putFile(old, "old"));
        // Each run clears the prompts first, so the returned flag only covers that run's messages:
        // true when no save failure was shown.
        auto sweep = [&](const std::function<void()>& save) {
            return sweepSaveFaults(s.game.dir(), [&] {
                s.prompts.shown.clear();
                save();
                return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
            });
        };
        const FaultSweep slot = sweep([&] { s.child<QPushButton>("saveButton")->click(); });
        QVERIFY2(slot.problem.isEmpty(), qPrintable(slot.problem));
        // The counts are 16 for the slot's four files, 4 for the one exported scene file and 8 for
        // the module and its preview.
        QCOMPARE(slot.steps, 16);
        const FaultSweep exported = sweep([&] {
            s.prompts.queueText(scene);
            f.exportScene();
        });
        QVERIFY2(exported.problem.isEmpty(), qPrintable(exported.problem));
        QCOMPARE(exported.steps, 4);
        s.combo("layerChoice")->setCurrentIndex(7);
        const FaultSweep module = sweep([&] {
            // The block is dragged again inside each run, so every run exports from a fresh
            // selection.
            s.drag(QPoint(30, 20), QPoint(33, 22));
            s.prompts.queueText(block);
            f.exportBlock();
        });
        QVERIFY2(module.problem.isEmpty(), qPrintable(module.problem));
        QCOMPARE(module.steps, 8);
    }

    void scenesBlocksAndExchangeFiles()
    {
        Session s;
        SceneMapEditor& f = s.open();
        QComboBox* scenes = s.combo("sceneChoice");
        QComboBox* layer = s.combo("layerChoice");
        // The new scene copies the shown scene and takes the next number, 12.
        f.addScene();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
        QCOMPARE(scenes->count(), 13);
        QCOMPARE(scenes->itemText(12), QStringLiteral("12"));
        scenes->setCurrentIndex(12);
        f.deleteLastScene();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("删除最后一个场景成功！"));
        QCOMPARE(scenes->count(), 12);
        // Deleting the shown last scene moves to the one before it, 11.
        QCOMPARE(f.model().scene(), 11);

        layer->setCurrentIndex(1);
        // Exporting a block is refused unless the layer is 全部, which is item 7 here.
        f.exportBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        layer->setCurrentIndex(7);
        s.drag(QPoint(30, 20), QPoint(33, 22));
        // Cells 30 to 33 give a width of 4, and rows 20 to 22 give the height of 3 checked later.
        QCOMPARE(f.model().block().x, 4);
        s.prompts.queueText(s.game.file(QStringLiteral("yard")));
        f.exportBlock();
        QVERIFY(QFile::exists(s.game.file(QStringLiteral("yard.smd.bmp"))));
        // The 4 and the 3 are the block's width and height, in the same form as the battle
        // module's 8 + 2 * 4 * 2 * 2 for a 4 x 2 block.
        QCOMPARE(QFileInfo(s.game.file(QStringLiteral("yard.smd"))).size(), 8 + 6 * 4 * 3 * 2);
        // While dragging, the rectangle's cells are outlined in the cursor colour (index 23 in RLE mode).
        s.mouse(QEvent::MouseButtonPress, QPoint(30, 20), Qt::LeftButton);
        f.viewTick();
        s.hover(QPoint(32, 21));
        const QPoint corner = iso::cellAnchor(1250, 142, 32, 21);
        QCOMPARE(f.shownImage().pixelIndex(corner), 23);
        s.mouse(QEvent::MouseButtonRelease, QPoint(32, 21), Qt::LeftButton);
        layer->setCurrentIndex(1);
        s.prompts.queueText(s.game.file(QStringLiteral("yard.smd")));
        f.importBlock();
        // Importing a block switches the layer to 全部 so that it can be pasted.
        QCOMPARE(layer->currentIndex(), 7);
        QCOMPARE(f.model().block().y, 3);

        s.prompts.queueText(s.game.file(QStringLiteral("none.map")));
        f.importScene();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("文件不存在！"));
        s.prompts.queueText(s.game.file(QStringLiteral("out")));
        f.exportScene();
        QCOMPARE(QFileInfo(s.game.file(QStringLiteral("out.map"))).size(), 49152);
    }

    void layerPanelsSettingsAndHistoryDepth()
    {
        Session s;
        SceneMapEditor& f = s.open();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto* elevation = s.child<QLineEdit>("elevationEdit");
        // Layer combo item 5 shows the elevation field and hides the passable field; item 4 shows
        // the passable field.
        s.combo("layerChoice")->setCurrentIndex(5);
        QVERIFY(elevation->isVisible());
        QVERIFY(!s.child<QLineEdit>("passableEdit")->isVisible());
        s.combo("layerChoice")->setCurrentIndex(4);
        QVERIFY(s.child<QLineEdit>("passableEdit")->isVisible());
        QVERIFY(!s.child<QCheckBox>("showGridCheck")->isVisible());
        // The grid checkbox is in the strip that only "more settings" shows.
        s.child<QCheckBox>("moreSettingsCheck")->setChecked(true);
        QVERIFY(s.child<QCheckBox>("showGridCheck")->isVisible());
        // A spin value of 20 is kept as 21, both in the model and under Run/undoAmount in the ini.
        s.child<QSpinBox>("undoLimitSpin")->setValue(20);
        QCOMPARE(f.model().undoAmount(), 21);
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("Run"), QStringLiteral("undoAmount"), 0), 21);
        // Elevation: a click raises by one and shows the value.
        s.combo("layerChoice")->setCurrentIndex(5);
        const int before = f.model().cell(4, QPoint(5, 5));
        // On the elevation layer a left click raises model layer 4 by one and shows the new value.
        s.click(QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(elevation->text(), QString::number(before + 1));
        elevation->setText(QStringLiteral("x1"));
        s.child<QPushButton>("assignElevationButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("“x1”不是有效的整数"));
    }

    void missingSceneFilesCloseTheWindow()
    {
        Session s;
        // Without the scene data file the editor cannot open, and the failure message is the first
        // prompt shown.
        QFile::remove(s.game.file(QStringLiteral("data/allsin.grp")));
        SceneMapEditor& f = s.open();
        QVERIFY(f.openFailed());
        QCOMPARE(s.prompts.shown.value(0),
                 QStringLiteral("场景地图编辑器打开失败！场景文件错误或找不到！可能是游戏路径设置问题，或者ini配置问题！"));
    }

    // A picture dropped from the chooser of the editor's mode becomes the
    // current picture, and the editor comes to the front of the main window.
    void droppedPictureBringsTheEditorToTheFront()
    {
        QMdiArea area;  // outlives the session, whose editor it shows
        Session s;
        area.resize(1200, 900);
        SceneMapEditor& f = s.open();
        QMdiSubWindow* scene = area.addSubWindow(&f);
        QMdiSubWindow* chooser = area.addSubWindow(new QWidget);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The chooser is made active first, so a drop that is taken can be seen bringing the
        // editor to the front.
        area.setActiveSubWindow(chooser);
        QCOMPARE(area.activeSubWindow(), chooser);
        s.combo("layerChoice")->setCurrentIndex(1);
        s.app.draggedPicture = 9;
        s.app.draggedFromImz = true;  // a pack picture does not fit the RLE mode
        s.drop();
        // A refused drop leaves the chooser active and the current picture unchanged.
        QCOMPARE(area.activeSubWindow(), chooser);
        QVERIFY(f.model().currentPicture() != 9);
        s.app.draggedFromImz = false;
        s.drop();
        QCOMPARE(f.model().currentPicture(), 9);
        QCOMPARE(area.activeSubWindow(), scene);
    }

    // Inside the main window's free area (its opening size in a large main
    // window, the whole area of a 1024 x 768 one), with the settings strip and
    // the event panel shown: every caption, button and mode radio has the room
    // its text needs, and no label covers another label or picture box.
    void everyTextFits_data()
    {
        QTest::addColumn<QSize>("window");
        // An invalid size keeps the window at its opening size.
        QTest::newRow("opening size") << QSize();
        QTest::newRow("1024 x 768 main window") << QSize(774, 690);
    }

    void everyTextFits()
    {
        QFETCH(QSize, window);
        QMdiArea area;
        Session s;
        SceneMapEditor& f = s.open();
        QMdiSubWindow* sub = area.addSubWindow(&f);
        area.resize(1670, 990);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        if (window.isValid())
            sub->resize(window);
        // The settings strip and the event panel are shown, since they hold the most text.
        s.child<QCheckBox>("moreSettingsCheck")->setChecked(true);
        s.combo("layerChoice")->setCurrentIndex(4);
        // Lets the layouts settle before sizes are read.
        QCoreApplication::processEvents();
        // A widget fits when it is at least as wide as its size hint.
        const auto fits = [](QWidget* w) { return w->width() >= w->sizeHint().width(); };
        const auto shown = [&f](QWidget* w) { return w->isVisible() && !w->visibleRegion().isEmpty(); };
        // The radios are checked whether or not they are shown.
        for (QRadioButton* radio : s.child<QGroupBox>("pictureModeGroup")->findChildren<QRadioButton*>())
            QVERIFY2(fits(radio), qPrintable(radio->text()));
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (shown(b))
                QVERIFY2(fits(b), qPrintable(b->text()));
        // What shows of a widget, in the editor's coordinates (a scrolled panel clips its labels).
        const auto seen = [&f](QWidget* w) {
            const QRect r = w->visibleRegion().boundingRect();
            return QRect(w->mapTo(&f, r.topLeft()), r.size());
        };
        const QList<QLabel*> labels = f.findChildren<QLabel*>();
        for (QLabel* label : labels) {
            // Hidden labels and labels without text take no room worth checking.
            if (!shown(label) || label->text().isEmpty())
                continue;
            QVERIFY2(fits(label), qPrintable(label->text()));
            for (QLabel* other : labels) {
                // Every pair is compared in both orders, so an overlap is reported with whichever
                // label comes first.
                if (other != label && shown(other) && seen(label).intersects(seen(other)))
                    QFAIL(qPrintable(label->text() + QStringLiteral(" covers ") + other->objectName() + other->text()));
            }
        }
        // The event fields show whole down to the last one and its button, without scrolling the panel.
        const auto whole = [&](QWidget* w) { return seen(w) == QRect(w->mapTo(&f, QPoint()), w->size()); };
        QWidget* lastCaption = nullptr;
        // The last label with this text is kept.
        for (QLabel* label : labels)
            if (label->text() == QStringLiteral("Y坐标"))
                lastCaption = label;
        QVERIFY(lastCaption);
        // The caption, the Y field and the confirm button must each show whole, not clipped by the
        // panel.
        for (QWidget* w : {lastCaption, static_cast<QWidget*>(s.child<QLineEdit>("eventYEdit")),
                           static_cast<QWidget*>(s.child<QPushButton>("confirmEventButton"))})
            QVERIFY2(shown(w) && whole(w), qPrintable(QStringLiteral("%1 at %2,%3 in %4 x %5; seen %6 x %7").arg(w->objectName()).arg(w->mapTo(&f, QPoint()).x()).arg(w->mapTo(&f, QPoint()).y()).arg(f.width()).arg(f.height()).arg(seen(w).width()).arg(seen(w).height())));
    }

    void screenshotsInRleAndPackModesWithTheGrid()
    {
        Session s;
        SceneMapEditor& f = s.open();
        f.resize(1400, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        s.child<QCheckBox>("moreSettingsCheck")->setChecked(true);
        s.child<QCheckBox>("showGridCheck")->setChecked(true);
        s.combo("layerChoice")->setCurrentIndex(2);
        f.model().setCurrentPicture(22);
        auto* scroll = s.child<QScrollArea>("mapScroll");
        // These scroll values bring the hovered cells into view for the screenshots.
        scroll->horizontalScrollBar()->setValue(700);
        scroll->verticalScrollBar()->setValue(380);
        s.hover(QPoint(26, 38));
        QCoreApplication::processEvents();
        // Screenshots are saved only when VASTOR_SHOTS names a folder; the checks do not depend on
        // them.
        const QString dir = qEnvironmentVariable("VASTOR_SHOTS");
        if (!dir.isEmpty())
            f.grab().save(dir + QStringLiteral("/tform12_rle.png"));
        // The switch to pack mode redraws on the next tick, which is why viewTick follows.
        QVERIFY(f.setEditMode(TMapEditMode::IMZMode));
        f.viewTick();
        s.hover(QPoint(27, 38));
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            f.grab().save(dir + QStringLiteral("/tform12_imz.png"));
        // The grid colour shows in the clean image in both modes.
        QCOMPARE(f.cleanImage().pixel(iso::cellAnchor(1250, 142, 63, 0)), 0xFF800080);
    }
};

QTEST_MAIN(TestSceneMapEditor)
#include "tst_scenemapeditor.moc"
