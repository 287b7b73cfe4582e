// WorldMapEditor driven on the demo game: opening and its failures, the window onto
// the map and how the scroll bars, wheel and keys move it, placing and the
// reference tool through real mouse events, the block copy and paste of the
// reference case, modules, saving, the export hand-over, drops and fitting.
#include "core/maps/mainmapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/model/inifile.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/worldmapexporter.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/worldmapsession.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

using namespace mapshape;

namespace {

// A stand-in for the export dialog that records what it was handed.
class RecordingExporter : public QDialog, public WorldMapExporter {
public:
    void exportMap(const Tmap& map, const MapPictures& pictures) override
    {
        ++calls;
        columns = map.x;
        mode = pictures.mode();
    }
    int calls = 0;
    int columns = 0;
    TMapEditMode mode = TMapEditMode::RLEMode;
};

} // namespace

class TestMainMapEditor : public QObject {
    Q_OBJECT

    struct Session : MainMapSession {
        /// A building cell of the demo map and a cell referring to it.
        bool findCoveredCell(QPoint& building, QPoint& covered) const
        {
            const Tmap& m = form->model().map();
            for (int r = 0; r < m.y; ++r)
                for (int c = 0; c < m.x; ++c) {
                    const QPoint ref(m.maplayer[MainRefX].pic[size_t(r)][size_t(c)], m.maplayer[MainRefY].pic[size_t(r)][size_t(c)]);
                    if (ref != QPoint(0, 0) && ref != QPoint(c, r)) {
                        building = ref;
                        covered = QPoint(c, r);
                        return true;
                    }
                }
            return false;
        }
    };

private slots:
    void opensWithTheViewInTheMiddle()
    {
        Session s;
        WorldMapEditor& f = s.open();
        QVERIFY(!f.openFailed());
        QVERIFY(f.ready());
        QCOMPARE(f.windowTitle(), QStringLiteral("主地图编辑[*]"));  // "*" while changes are unsaved
        QCOMPARE(s.combo()->count(), 6);
        QCOMPARE(s.combo()->itemText(4), QStringLiteral("引用建筑"));
        for (const char* name : {"horizontalScroll", "verticalScroll"}) {
            QCOMPARE(s.bar(name)->minimum(), 0);
            QCOMPARE(s.bar(name)->maximum(), 479);
            QCOMPARE(s.bar(name)->value(), 239);
            QCOMPARE(s.bar(name)->pageStep(), 10);
        }
        QCOMPARE(f.model().currentPicture(), -1);
        QCOMPARE(f.model().operatingLayer(), -1);
        QCOMPARE(f.model().rememberedReference(), QPoint(-1, -1));
        QCOMPARE(f.model().map().x, 480);
        QVERIFY(s.prompts.shown.isEmpty());
    }

    void openingFailuresCloseTheWindow_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("palette") << "palette" << "大地图编辑器打开失败！原因是调色板设置失败，可能是调色板文件未找到。请检查游戏路径以及ini文件设置！";
        QTest::newRow("a layer file") << "layer" << "大地图编辑器打开失败！地图文件数据错误或未找到。请检查游戏路径以及ini文件设置！";
    }

    void openingFailuresCloseTheWindow()
    {
        QFETCH(QString, removed);
        QFETCH(QString, message);
        Session s;
        QVERIFY(QFile::remove(removed == "palette" ? s.ctx.config.gameFile(s.ctx.config.files.palette) : mainMapPaths(s.ctx.config).value(3)));
        WorldMapEditor& f = s.open();
        QVERIFY(f.openFailed());
        QVERIFY(!f.ready());
        QCOMPARE(s.prompts.shown.last(), message);
    }

    // The view follows the scroll bars: the image centre is the cell
    // (Hs + Vs - 240, Vs + 240 - Hs), and the bitmaps are 400 x 200 larger
    // than the image, whatever its size.
    void scrollBarsResizingAndPicking()
    {
        Session s;
        WorldMapEditor& f = s.openShown();
        const QSize imageSize = s.image()->size();
        QCOMPARE(f.cleanImage().size(), imageSize + QSize(400, 200));
        s.bar("horizontalScroll")->setValue(100);
        s.bar("verticalScroll")->setValue(200);
        QVERIFY(f.model().redrawRequested);
        f.viewTick();
        QVERIFY(!f.model().redrawRequested);
        QMouseEvent move(QEvent::MouseMove, QPointF(imageSize.width() / 2, imageSize.height() / 2 - 9), QPointF(),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s.image(), &move);
        f.viewTick();
        QCOMPARE(s.text("statusLabel"), QStringLiteral("X=60,Y=340"));
        // The image shows the bitmap from its column 200.
        const QImage grabbed = s.image()->grab().toImage();
        for (const QPoint p : {QPoint(0, 0), QPoint(imageSize.width() / 2, imageSize.height() / 3), QPoint(imageSize.width() - 1, 5)})
            QCOMPARE(QColor(grabbed.pixel(p)), QColor(f.shownImage().pixel(p + QPoint(200, 0))));
        f.resize(900, 700);
        QCoreApplication::processEvents();
        QCOMPARE(f.cleanImage().size(), s.image()->size() + QSize(400, 200));
        QVERIFY(s.image()->size() != imageSize);
    }

    // The wheel and the arrow keys move the view as the scroll bars do.
    void wheelAndArrowKeysScroll_data()
    {
        QTest::addColumn<int>("key");        // 0: a wheel turn
        QTest::addColumn<QPoint>("wheel");   // angle delta
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("moved");   // change of (ScrollBar1, ScrollBar2)
        const int lines = QApplication::wheelScrollLines();
        QTest::newRow("wheel down") << 0 << QPoint(0, -120) << 0 << QPoint(0, lines);
        QTest::newRow("wheel up twice") << 0 << QPoint(0, 240) << 0 << QPoint(0, -2 * lines);
        QTest::newRow("shift wheel") << 0 << QPoint(0, -120) << int(Qt::ShiftModifier) << QPoint(lines, 0);
        QTest::newRow("sideways wheel") << 0 << QPoint(120, 0) << 0 << QPoint(-lines, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << QPoint() << 0 << QPoint(1, 0);
        QTest::newRow("left") << int(Qt::Key_Left) << QPoint() << 0 << QPoint(-1, 0);
        QTest::newRow("down") << int(Qt::Key_Down) << QPoint() << 0 << QPoint(0, 1);
        QTest::newRow("up") << int(Qt::Key_Up) << QPoint() << 0 << QPoint(0, -1);
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QPoint() << 0 << QPoint(0, 10);
    }

    void wheelAndArrowKeysScroll()
    {
        QFETCH(int, key);
        QFETCH(QPoint, wheel);
        QFETCH(int, modifiers);
        QFETCH(QPoint, moved);
        Session s;
        WorldMapEditor& f = s.openShown();
        f.viewTick();
        const QImage before = f.cleanImage().copy();
        const QPoint start(s.bar("horizontalScroll")->value(), s.bar("verticalScroll")->value());
        if (key == 0) {
            const QPointF at(50, 50);
            QWheelEvent event(at, s.image()->mapToGlobal(at), QPoint(), wheel, Qt::NoButton,
                              Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
            QApplication::sendEvent(s.image(), &event);
        } else {
            s.image()->setFocus();
            QTest::keyClick(s.image(), Qt::Key(key));
        }
        QCOMPARE(QPoint(s.bar("horizontalScroll")->value(), s.bar("verticalScroll")->value()) - start, moved);
        f.viewTick();
        QVERIFY(f.cleanImage() != before);  // the map moved under the window
    }

    // Through real clicks on the shown image: a building with its self
    // reference, the reference tool's remembered cell and its yellow text,
    // the cell picture panel of a covered cell.
    void placingAndTheReferenceTool()
    {
        Session s;
        WorldMapEditor& f = s.openShown(QPoint(100, 200));
        s.chooseLayer(3);  // 建筑
        f.model().setCurrentPicture(5);
        s.click(QPoint(100, 200), Qt::RightButton);
        QCOMPARE(f.model().cell(MainBuilding, QPoint(100, 200)), 10);
        QCOMPARE(f.model().referenceOf(QPoint(100, 200)), QPoint(100, 200));
        QCOMPARE(s.text("buildingNumber"), QStringLiteral("5"));

        s.chooseLayer(4);  // 引用建筑
        QCOMPARE(f.model().rememberedReference(), QPoint(0, 0));
        s.click(QPoint(100, 200), Qt::LeftButton);
        QCOMPARE(f.model().rememberedReference(), QPoint(100, 200));
        s.click(QPoint(101, 200), Qt::RightButton);
        QCOMPARE(f.model().referenceOf(QPoint(101, 200)), QPoint(100, 200));
        s.hover(QPoint(101, 200));
        QCOMPARE(s.text("referenceNumber"), QStringLiteral("(100,200)"));
        // The text is written in the palette's yellow up and left of the anchor.
        const QPoint anchor = f.viewWindow().cellAnchor(QPoint(101, 200));
        const QImage shown = f.shownImage();
        const auto yellowish = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; };
        int yellow = 0;
        for (int y = anchor.y() - 9; y < anchor.y() + 9; ++y)
            for (int x = anchor.x() - 18; x < anchor.x() + 60; ++x)
                yellow += yellowish(shown.pixel(x, y)) && !yellowish(f.cleanImage().pixel(x, y));
        QVERIFY(yellow > 10);

        QPoint building, covered;
        QVERIFY(s.findCoveredCell(building, covered));
        s.centreOn(covered);
        s.hover(covered);
        QCOMPARE(s.text("referenceNumber"), QStringLiteral("(%1,%2)").arg(building.x()).arg(building.y()));
        QCOMPARE(s.text("buildingNumber"), QString::number(pictureOf(f.model().cell(MainBuilding, covered))));
        QCOMPARE(s.text("statusLabel"), QStringLiteral("X=%1,Y=%2").arg(covered.x()).arg(covered.y()));
    }

    // Choosing the entry already shown starts over as a first choice does:
    // "全部" drops the block copied with the mouse, "引用建筑" the remembered reference.
    void choosingTheShownLayerAgainStartsOver()
    {
        Session s;
        WorldMapEditor& f = s.openShown(QPoint(60, 60));
        s.chooseLayer(5);  // 全部
        s.drag(QPoint(58, 57), QPoint(60, 58));
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(3, 2));
        s.chooseLayer(5);
        QVERIFY(f.model().blockHeld());
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(1, 1));
        QCOMPARE(f.model().block().maplayer[MainRefX].pic[0][0], -1);

        s.chooseLayer(3);  // 建筑: a building that refers to its own cell
        f.model().setCurrentPicture(5);
        s.click(QPoint(60, 60), Qt::RightButton);
        s.chooseLayer(4);  // 引用建筑
        s.click(QPoint(60, 60), Qt::LeftButton);
        QCOMPARE(f.model().rememberedReference(), QPoint(60, 60));
        s.chooseLayer(4);
        QCOMPARE(f.model().rememberedReference(), QPoint(0, 0));
    }

    // The reference case, dragged and clicked in the window: copy 4 x 3 from
    // (10, 10) with cell (11, 12) referring to the building at (12, 10), paste
    // with the hovered cell (53, 42): map cell (51, 42) refers to (52, 40).
    void copyAndPasteTheReferenceCase()
    {
        Session s;
        WorldMapEditor& f = s.openShown(QPoint(31, 26));
        s.chooseLayer(3);
        f.model().setCurrentPicture(4);
        s.click(QPoint(12, 10), Qt::RightButton);
        s.chooseLayer(4);
        s.click(QPoint(12, 10), Qt::LeftButton);
        s.click(QPoint(11, 12), Qt::RightButton);
        s.chooseLayer(5);  // 全部
        // While dragging, the rectangle's cells are outlined in the cursor colour (index 23).
        s.mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        f.viewTick();
        s.hover(QPoint(13, 12));
        QCOMPARE(f.shownImage().pixelIndex(f.viewWindow().cellAnchor(QPoint(11, 11))), 23);
        s.mouse(QEvent::MouseButtonRelease, QPoint(13, 12), Qt::LeftButton);
        QVERIFY(f.model().blockHeld());
        QCOMPARE(f.model().block().maplayer[MainRefX].pic[2][1], 2);
        QCOMPARE(f.model().block().maplayer[MainRefY].pic[2][1], 0);
        s.click(QPoint(53, 42), Qt::RightButton);
        QCOMPARE(f.model().referenceOf(QPoint(51, 42)), QPoint(52, 40));
        QCOMPARE(f.model().cell(MainBuilding, QPoint(52, 40)), 8);
        // Saved, the five files hold the pasted references.
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存大地图成功！"));
        Tmap saved;
        QVERIFY(loadMainMap(s.ctx.config, saved));
        QCOMPARE(saved.maplayer[MainRefX].pic[42][51], 52);
        QCOMPARE(saved.maplayer[MainRefY].pic[42][51], 40);
    }

    // Modules: "导出图块" only on "全部"; the module and its preview; "导入图块"
    // holds the module and chooses "全部" without replacing it; a module of
    // an impossible size is refused.
    void modulesExportAndImport()
    {
        Session s;
        WorldMapEditor& f = s.openShown(QPoint(60, 60));
        s.chooseLayer(1);
        f.exportBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        s.chooseLayer(5);
        s.drag(QPoint(58, 57), QPoint(60, 58));
        s.prompts.queueText(s.game.file(QStringLiteral("port")));
        f.exportBlock();
        QCOMPARE(QFileInfo(s.game.file(QStringLiteral("port.mmd"))).size(), 8 + 5 * 3 * 2 * 2);
        QCOMPARE(QImage(s.game.file(QStringLiteral("port.mmd.bmp"))).size(), QSize((3 + 2) * 18 + 150, (3 + 2) * 9 + 150));
        QVERIFY(!f.model().mouseHeld());

        s.chooseLayer(1);
        s.prompts.queueText(s.game.file(QStringLiteral("port.mmd")));
        f.importBlock();
        QCOMPARE(s.combo()->currentIndex(), 5);
        QCOMPARE(f.model().operatingLayer(), MainMapEditModel::AllOp);
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(3, 2));

        QFile bad(s.game.file(QStringLiteral("bad.mmd")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray("\x00\x00\x00\x00\x02\x00\x00\x00", 8));
        bad.close();
        s.prompts.queueText(bad.fileName());
        f.importBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("地图错误！"));
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(3, 2));
    }

    // The five files are one save: one that cannot be written leaves all.
    void failedSaveKeepsEveryLayerFile()
    {
        Session s;
        WorldMapEditor& f = s.open();
        const QStringList paths = mainMapPaths(s.ctx.config);
        const QByteArray ground = fileBytes(paths[0]);
        s.chooseLayer(1);
        f.model().setCurrentPicture(3);
        f.model().mouseDown(QPoint(0, 0), MapButton::Right);
        s.ctx.config.files.MMAPStruct[4] = QStringLiteral("no/such/folder/buildy.002");
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存失败！"));
        QCOMPARE(fileBytes(paths[0]), ground);
    }

    // Whichever step of "保存" the disk refuses, the user is told and the
    // five layer files keep their old bytes.
    void everyDiskFaultIsReportedAndKeepsTheLayers()
    {
        Session s;
        WorldMapEditor& f = s.open();
        s.chooseLayer(1);
        f.model().setCurrentPicture(3);
        f.model().mouseDown(QPoint(0, 0), MapButton::Right);
        const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
            s.prompts.shown.clear();
            s.child<QPushButton>("saveButton")->click();
            return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
        });
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 5 * 4);
    }

    // "导出图块" over an older module: whichever step the disk refuses, the
    // user is told and the module and its preview keep their old bytes.
    void everyDiskFaultInAModuleExportIsReported()
    {
        Session s;
        s.openShown(QPoint(60, 60));
        s.chooseLayer(5);
        const FaultSweep sweep = s.sweepModuleExportFaults("port", ".mmd", QPoint(58, 57), QPoint(60, 58));
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 2 * 4);
    }

    // "导出地图" hands the map and the pictures (with the editor's mode) to the
    // kept export dialog; a kept form of another kind is left alone.
    void exportButtonHandsTheMapToTheDialog()
    {
        Session s;
        RecordingExporter exporter;
        QDialog other;
        QDialog* kept = &exporter;
        s.app.keptFormNamed = [&kept](const QString& name) { return name == QLatin1String("WorldMapExportDialog") ? kept : nullptr; };
        WorldMapEditor& f = s.open();
        QVERIFY(f.setEditMode(TMapEditMode::PNGMode));
        s.child<QPushButton>("exportMapButton")->click();
        QCOMPARE(exporter.calls, 1);
        QCOMPARE(exporter.columns, 480);
        QCOMPARE(exporter.mode, TMapEditMode::PNGMode);
        kept = &other;
        s.child<QPushButton>("exportMapButton")->click();
        QCOMPARE(exporter.calls, 1);
    }

    void pictureModesAndTheirFailures()
    {
        Session s;
        WorldMapEditor& f = s.openShown();
        QVERIFY(f.setEditMode(TMapEditMode::IMZMode));
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("MMapMode"), 0), 1);
        f.viewTick();
        QCOMPARE(f.cleanImage().format(), QImage::Format_RGB32);
        QCOMPARE(f.cleanImage().size(), s.image()->size() + QSize(400, 200));
        s.ctx.config.files.MMAPIDX = QStringLiteral("nowhere.idx");
        QVERIFY(!f.setEditMode(TMapEditMode::RLEMode));
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取IDX或GRP文件错误！"));
        QCOMPARE(f.editMode(), TMapEditMode::IMZMode);
        const auto radios = s.child<QGroupBox>("pictureModeGroup")->findChildren<QRadioButton*>();
        QVERIFY(radios.value(1)->isChecked());
        // The next opening starts in the remembered mode.
        s.form.reset();
        WorldMapEditor& again = s.open();
        QCOMPARE(again.editMode(), TMapEditMode::IMZMode);
    }

    // A picture dropped on "全部" is refused with a message; on another layer
    // a picture from the chooser of the editor's mode becomes current and the
    // editor comes to the front.
    void droppedPictures()
    {
        QMdiArea area;
        Session s;
        area.resize(1200, 900);
        WorldMapEditor& f = s.open();
        QMdiSubWindow* editor = area.addSubWindow(&f);
        QMdiSubWindow* chooser = area.addSubWindow(new QWidget);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.setActiveSubWindow(chooser);
        s.app.draggedPicture = 12;
        s.app.draggedFromImz = false;
        s.chooseLayer(5);
        s.drop();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("请选择其他图层再进行拖拽操作！"));
        QCOMPARE(f.model().currentPicture(), -1);
        s.chooseLayer(2);
        s.app.draggedFromImz = true;  // a pack picture does not fit the RLE mode
        s.drop();
        QCOMPARE(f.model().currentPicture(), -1);
        s.app.draggedFromImz = false;
        s.drop();
        QCOMPARE(f.model().currentPicture(), 12);
        QVERIFY(!f.model().blockHeld());
        QCOMPARE(area.activeSubWindow(), editor);
    }

    // In a 1024 x 768 main window's free area, with the settings strip shown,
    // every caption, button and radio has the room its text needs.
    void everyTextFits()
    {
        QMdiArea area;
        Session s;
        QVERIFY(showInSmallArea(area, s.open()));
        const QString cut = textThatDoesNotFit(s.form.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
        QVERIFY(s.image()->width() >= 200);
    }
};

QTEST_MAIN(TestMainMapEditor)
#include "tst_worldmapeditor.moc"
