// TForm12 driven on the demo game: opening, editing with the mouse, the
// history keys, picture modes, saving and the failure on missing files.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "core/model/inifile.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/scenemapeditor.h"
#include "support/testgame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

class TestSceneMapEditor : public QObject {
    Q_OBJECT

    struct Session {
        TestGame game;
        ScriptedPrompts prompts;
        GameContext ctx;
        AppServices app{ctx, prompts};
        std::unique_ptr<TForm12> form;
        Session()
        {
            ctx = game.load(prompts);
            prompts.shown.clear();
        }
        TForm12& open()
        {
            form = std::make_unique<TForm12>(app);
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            return *form;
        }
    };

    static QPoint pixelOf(QPoint cell)
    {
        const QPoint o = viewOrigin(SceneViewSize);
        return iso::cellAnchor(o.x(), o.y(), cell.x(), cell.y()) - QPoint(0, 9);
    }
    static void click(TForm12& f, QPoint cell, Qt::MouseButton b)
    {
        f.Image1MouseMove(pixelOf(cell));
        f.Image1MouseDown(pixelOf(cell), b);
        f.Image1MouseUp(pixelOf(cell), b);
        f.Timer1Timer();
    }

private slots:
    void opensOnSlotZeroWithSceneLabels()
    {
        Session s;
        TForm12& f = s.open();
        QVERIFY(f.ScenemapInitial);
        QCOMPARE(f.windowTitle(), QStringLiteral("场景地图编辑"));
        QCOMPARE(f.ComboBox1->count(), 3);
        QCOMPARE(f.ComboBox2->count(), 12);
        QCOMPARE(f.ComboBox2->itemText(0), QStringLiteral("0小村"));
        QCOMPARE(f.ComboBox3->itemText(7), QStringLiteral("全部"));
        QCOMPARE(f.SpinEdit1->value(), 10);  // undoAmount 10 shows as 9, within 10..100
        QCOMPARE(f.model().undoAmount(), 10);
        QVERIFY(s.prompts.shown.isEmpty());
    }

    void placesPicksUndoesAndRedoesWithTheKeys()
    {
        Session s;
        TForm12& f = s.open();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.ComboBox3->setCurrentIndex(2);  // 建筑层
        const QPoint cell(10, 50);
        const int before = f.model().cell(1, cell);
        f.model().setCurrentPicture(22);
        click(f, cell, Qt::RightButton);
        QCOMPARE(f.model().cell(1, cell), 44);
        click(f, QPoint(11, 50), Qt::RightButton);
        f.model().setCurrentPicture(0);
        click(f, cell, Qt::LeftButton);  // pick
        QCOMPARE(f.model().currentPicture(), 22);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.model().cell(1, cell), before);
        QTest::keyClick(&f, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.model().cell(1, cell), 44);
        f.Timer1Timer();
        QCOMPARE(f.statusLabel->text(), QStringLiteral("X=10,Y=50"));
        QCOMPARE(f.panelNumbers[1]->text(), QStringLiteral("22"));
    }

    void hoveredEventAnimatesInThePanel()
    {
        Session s;
        TForm12& f = s.open();
        // Demo scene 0 has an animated villager (pictures 54..55) at (30, 32).
        f.Image1MouseMove(pixelOf(QPoint(30, 32)));
        f.Timer1Timer();
        QCOMPARE(f.panelNumbers[3]->text(), QStringLiteral("54"));
        f.Timer2Timer();
        QCOMPARE(f.panelNumbers[3]->text(), QStringLiteral("55"));
        f.Timer2Timer();
        QCOMPARE(f.panelNumbers[3]->text(), QStringLiteral("54"));
    }

    void eventPanelConfirmsAndRejectsBadNumbers()
    {
        Session s;
        TForm12& f = s.open();
        f.ComboBox3->setCurrentIndex(4);  // 事件层
        click(f, QPoint(2, 60), Qt::RightButton);
        const int index = f.model().cell(3, QPoint(2, 60));
        QVERIFY(index >= 0);
        click(f, QPoint(2, 60), Qt::LeftButton);
        QCOMPARE(f.eventEdits[1]->text(), QString::number(index));
        f.eventEdits[9]->setText(QStringLiteral("3"));
        f.confirmEvent();
        QCOMPARE(f.model().cell(3, QPoint(3, 60)), index);
        QCOMPARE(f.model().cell(3, QPoint(2, 60)), -1);
        f.eventEdits[5]->setText(QStringLiteral("abc"));
        f.confirmEvent();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("'abc' is not a valid integer value"));
    }

    void savesTheSlotAndSwitchesPictureModes()
    {
        Session s;
        TForm12& f = s.open();
        QVERIFY(f.SetEditMode(TMapEditMode::IMZMode));
        QCOMPARE(IniFile(s.ctx.iniPath).readInt(QStringLiteral("File"), QStringLiteral("SceneMode"), 0), 1);
        QCOMPARE(f.cleanImage().format(), QImage::Format_RGB32);
        s.ctx.SMAPPNGPATH = QStringLiteral("nowhere/");
        QVERIFY(!f.SetEditMode(TMapEditMode::PNGMode));
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取IMZ文件夹失败！"));
        QVERIFY(!f.ScenemapInitial);
        QCOMPARE(f.RadioGroup1->checkedId(), 1);
        QVERIFY(f.SetEditMode(TMapEditMode::IMZMode));

        QFile::remove(s.game.file(QStringLiteral("data/allsin.idx")));
        f.save();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存成功！"));
        QVERIFY(QFile::exists(s.game.file(QStringLiteral("data/allsin.idx"))));
    }

    void scenesBlocksAndExchangeFiles()
    {
        Session s;
        TForm12& f = s.open();
        f.addScene();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
        QCOMPARE(f.ComboBox2->count(), 13);
        QCOMPARE(f.ComboBox2->itemText(12), QStringLiteral("12"));
        f.ComboBox2->setCurrentIndex(12);
        f.deleteLastScene();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("删除最后一个场景成功！"));
        QCOMPARE(f.ComboBox2->count(), 12);
        QCOMPARE(f.model().scene(), 11);

        f.ComboBox3->setCurrentIndex(1);
        f.exportBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        f.ComboBox3->setCurrentIndex(7);
        f.Image1MouseDown(pixelOf(QPoint(30, 20)), Qt::LeftButton);
        f.Image1MouseUp(pixelOf(QPoint(33, 22)), Qt::LeftButton);
        QCOMPARE(f.model().block().x, 4);
        s.prompts.queueText(s.game.file(QStringLiteral("yard")));
        f.exportBlock();
        QVERIFY(QFile::exists(s.game.file(QStringLiteral("yard.smd.bmp"))));
        QCOMPARE(QFileInfo(s.game.file(QStringLiteral("yard.smd"))).size(), 8 + 6 * 4 * 3 * 2);
        // While dragging, the rectangle's cells are outlined in the cursor colour (index 23 in RLE mode).
        f.Image1MouseDown(pixelOf(QPoint(30, 20)), Qt::LeftButton);
        f.Timer1Timer();
        f.Image1MouseMove(pixelOf(QPoint(32, 21)));
        f.Timer1Timer();
        const QPoint corner = iso::cellAnchor(1250, 142, 32, 21);
        QCOMPARE(f.shownImage().pixelIndex(corner), 23);
        f.Image1MouseUp(pixelOf(QPoint(32, 21)), Qt::LeftButton);
        f.ComboBox3->setCurrentIndex(1);
        s.prompts.queueText(s.game.file(QStringLiteral("yard.smd")));
        f.importBlock();
        QCOMPARE(f.ComboBox3->currentIndex(), 7);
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
        TForm12& f = s.open();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.ComboBox3->setCurrentIndex(5);
        QVERIFY(f.Edit12->isVisible());
        QVERIFY(!f.eventEdits[0]->isVisible());
        f.ComboBox3->setCurrentIndex(4);
        QVERIFY(f.eventEdits[0]->isVisible());
        QVERIFY(!f.CheckBox2->isVisible());
        f.moreBox->setChecked(true);
        QVERIFY(f.CheckBox2->isVisible());
        f.SpinEdit1->setValue(20);
        QCOMPARE(f.model().undoAmount(), 21);
        QCOMPARE(IniFile(s.ctx.iniPath).readInt(QStringLiteral("Run"), QStringLiteral("undoAmount"), 0), 21);
        // Elevation: a click raises by one and shows the value.
        f.ComboBox3->setCurrentIndex(5);
        const int before = f.model().cell(4, QPoint(5, 5));
        click(f, QPoint(5, 5), Qt::LeftButton);
        QCOMPARE(f.Edit12->text(), QString::number(before + 1));
        f.Edit12->setText(QStringLiteral("x1"));
        f.assignElevation();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("'x1' is not a valid integer value"));
    }

    void missingSceneFilesCloseTheWindow()
    {
        Session s;
        QFile::remove(s.game.file(QStringLiteral("data/allsin.grp")));
        TForm12& f = s.open();
        QVERIFY(f.openFailed());
        QCOMPARE(s.prompts.shown.value(0),
                 QStringLiteral("场景地图编辑器打开失败！场景文件错误或找不到！可能是游戏路径设置问题，或者ini配置问题！"));
    }

    void screenshotsInRleAndPackModesWithTheGrid()
    {
        Session s;
        TForm12& f = s.open();
        f.resize(1400, 900);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCoreApplication::processEvents();
        f.moreBox->setChecked(true);
        f.CheckBox2->setChecked(true);
        f.ComboBox3->setCurrentIndex(2);
        f.model().setCurrentPicture(22);
        auto* scroll = f.findChild<QScrollArea*>(QStringLiteral("mapScroll"));
        scroll->horizontalScrollBar()->setValue(700);
        scroll->verticalScrollBar()->setValue(380);
        f.Image1MouseMove(pixelOf(QPoint(26, 38)));
        f.Timer1Timer();
        QCoreApplication::processEvents();
        const QString dir = qEnvironmentVariable("VASTOR_SHOTS");
        if (!dir.isEmpty())
            f.grab().save(dir + QStringLiteral("/tform12_rle.png"));
        QVERIFY(f.SetEditMode(TMapEditMode::IMZMode));
        f.Timer1Timer();
        f.Image1MouseMove(pixelOf(QPoint(27, 38)));
        f.Timer1Timer();
        QCoreApplication::processEvents();
        if (!dir.isEmpty())
            f.grab().save(dir + QStringLiteral("/tform12_imz.png"));
        // The grid colour shows in the clean image in both modes.
        QCOMPARE(f.cleanImage().pixel(iso::cellAnchor(1250, 142, 63, 0)), 0xFF800080);
    }
};

QTEST_MAIN(TestSceneMapEditor)
#include "tst_scenemapeditor.moc"
