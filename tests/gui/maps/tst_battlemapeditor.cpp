// BattleMapEditor driven on the demo game: opening and its failures, placing and
// picking through real mouse events, the field list's add and delete with the
// saved index, blocks and modules, picture modes, drops and fitting.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneview.h"
#include "core/model/inifile.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/mapimagewidget.h"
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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

QByteArray int32s(std::initializer_list<int32_t> values)
{
    QByteArray out;
    for (int32_t v : values)
        for (int b = 0; b < 4; ++b)
            out.append(char((uint32_t(v) >> (8 * b)) & 0xFF));
    return out;
}

} // namespace

class TestBattleMapEditor : public QObject {
    Q_OBJECT

    struct Session : MapSession<BattleMapEditor> {
        QPoint pixelOf(QPoint cell) const override { return diamondMiddle(warViewSize, cell); }
        QComboBox* fields() const { return child<QComboBox>("fieldChoice"); }
        QComboBox* layer() const { return child<QComboBox>("layerChoice"); }
        QString file(const char* key) const { return ctx.config.gameFile(key == QLatin1String("idx") ? ctx.config.files.WarMAPDefIDX : ctx.config.files.WarMAPDefGRP); }
    };

private slots:
    void opensOnFieldZero()
    {
        Session s;
        BattleMapEditor& f = s.open();
        QVERIFY(!f.openFailed());
        QVERIFY(f.ready());
        QCOMPARE(f.windowTitle(), QStringLiteral("战斗地图编辑[*]"));  // "*" while changes are unsaved
        QCOMPARE(s.fields()->count(), 10);
        QCOMPARE(s.fields()->itemText(9), QStringLiteral("9"));
        QCOMPARE(s.fields()->currentIndex(), 0);
        QCOMPARE(s.layer()->itemText(3), QStringLiteral("全部"));
        QCOMPARE(s.child<QLabel>("statusLabel")->font().pointSize(), 12);
        QCOMPARE(f.cleanImage().size(), warViewSize);
        // Field 0's ground is drawn: the middle of a cell is not black.
        const QPoint o = viewOrigin(warViewSize);
        QVERIFY(f.cleanImage().pixelIndex(iso::cellAnchor(o.x(), o.y(), 30, 30) - QPoint(0, 5)) != 0);
        QVERIFY(s.prompts.shown.isEmpty());
    }

    void openingFailureClosesTheWindow()
    {
        Session s;
        QVERIFY(QFile::remove(s.file("grp")));
        BattleMapEditor& f = s.open();
        QVERIFY(f.openFailed());
        QCOMPARE(s.prompts.shown.last(),
                 QStringLiteral("战斗地图编辑器打开失败！原因可能是贴图或地图文件错误或不存在！请检查游戏路径设置，以及ini文件设置！"));
    }

    // A missing palette is told and the editor opens all the same.
    void missingPaletteIsToldAndTheEditorOpens()
    {
        Session s;
        QVERIFY(QFile::remove(s.ctx.config.gameFile(s.ctx.config.files.palette)));
        BattleMapEditor& f = s.open();
        QVERIFY(!f.openFailed());
        QCOMPARE(s.prompts.shown.value(0), QStringLiteral("调色板设置失败！"));
    }

    // Index 16384, 32768: two fields; "添加地图到最后" makes three and saving
    // writes 16384, 32768, 49152. Deleting the shown last field shows the one
    // before it; deleting when none is left fails.
    void addDeleteAndSaveTheFieldList()
    {
        Session s;
        QFile idx(s.file("idx"));
        QVERIFY(idx.open(QIODevice::WriteOnly));
        idx.write(int32s({16384, 32768}));
        idx.close();
        QVERIFY(QFile::resize(s.file("grp"), 32768));  // a whole pair of two fields, not a damaged one
        BattleMapEditor& f = s.open();
        QCOMPARE(s.fields()->count(), 2);
        s.fields()->setCurrentIndex(1);
        s.child<QPushButton>("addFieldButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
        QCOMPARE(s.fields()->count(), 3);
        QCOMPARE(s.fields()->itemText(2), QStringLiteral("2"));
        s.child<QPushButton>("saveButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存成功！"));
        QCOMPARE(fileBytes(s.file("idx")), int32s({16384, 32768, 49152}));
        const QByteArray data = fileBytes(s.file("grp"));
        QCOMPARE(data.size(), 49152);
        QCOMPARE(data.mid(32768), data.mid(16384, 16384));  // the copy of field 1

        s.fields()->setCurrentIndex(2);
        s.child<QPushButton>("deleteLastFieldButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("删除成功！"));
        QCOMPARE(s.fields()->count(), 2);
        QCOMPARE(s.fields()->currentIndex(), 1);
        QCOMPARE(f.model().field(), 1);
        s.child<QPushButton>("deleteLastFieldButton")->click();
        s.child<QPushButton>("deleteLastFieldButton")->click();
        QVERIFY(!f.model().hasField());
        f.viewTick();  // draws nothing, fails nothing
        s.child<QPushButton>("deleteLastFieldButton")->click();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("删除失败！"));
        // A field added to an empty list is an empty one, and it is shown.
        s.child<QPushButton>("addFieldButton")->click();
        QCOMPARE(s.fields()->currentIndex(), 0);
        QCOMPARE(f.model().field(), 0);
        QCOMPARE(f.model().cell(0, QPoint(5, 5)), 0);
    }

    // Whichever step of "保存" the disk refuses, the user is told and the
    // battle field pair keeps its old bytes.
    void everyDiskFaultIsReportedAndKeepsTheFields()
    {
        Session s;
        s.open();
        s.child<QPushButton>("addFieldButton")->click();  // a copy of field 0 added
        const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
            s.prompts.shown.clear();
            s.child<QPushButton>("saveButton")->click();
            return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
        });
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 2 * 4);
    }

    // "导出图块" over an older module: whichever step the disk refuses, the
    // user is told and the module and its preview keep their old bytes.
    void everyDiskFaultInAModuleExportIsReported()
    {
        Session s;
        s.open();
        s.layer()->setCurrentIndex(3);
        const FaultSweep sweep = s.sweepModuleExportFaults("camp", ".wmd", QPoint(10, 10), QPoint(13, 11));
        QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
        QCOMPARE(sweep.steps, 2 * 4);
    }

    // Through real clicks: place, pick, a one-cell "全部" copy stamped
    // elsewhere, the panel's numbers and the status text.
    void placingPickingAndStamping()
    {
        Session s;
        BattleMapEditor& f = s.open();
        s.layer()->setCurrentIndex(2);  // 建筑
        f.model().setCurrentPicture(31);
        const QImage before = f.cleanImage().copy();
        s.mouse(QEvent::MouseButtonPress, QPoint(20, 21), Qt::RightButton);
        QCOMPARE(f.model().cell(1, QPoint(20, 21)), 62);
        QCOMPARE(s.text("buildingNumber"), QStringLiteral("31"));
        QVERIFY(f.cleanImage() != before);  // drawn at once, before any timer tick
        s.hover(QPoint(20, 21));
        QCOMPARE(s.text("statusLabel"), QStringLiteral("X=20,Y=21"));
        f.model().setCurrentPicture(0);
        s.click(QPoint(20, 21), Qt::LeftButton);  // pick
        QCOMPARE(f.model().currentPicture(), 31);

        s.layer()->setCurrentIndex(3);  // 全部
        s.click(QPoint(20, 21), Qt::LeftButton);
        QVERIFY(f.model().blockHeld());
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(1, 1));
        s.click(QPoint(40, 41), Qt::RightButton);
        QCOMPARE(f.model().cell(1, QPoint(40, 41)), 62);
        QCOMPARE(f.model().cell(0, QPoint(40, 41)), f.model().cell(0, QPoint(20, 21)));
        // While dragging, the rectangle's cells are outlined in the cursor colour.
        s.mouse(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
        f.viewTick();
        s.hover(QPoint(32, 31));
        const QPoint o = viewOrigin(warViewSize);
        QCOMPARE(f.shownImage().pixelIndex(iso::cellAnchor(o.x(), o.y(), 31, 31)), 23);
        s.mouse(QEvent::MouseButtonRelease, QPoint(32, 31), Qt::LeftButton);
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(3, 2));
        // The held block shows under the mouse.
        s.hover(QPoint(50, 50));
        QVERIFY(f.shownImage() != f.cleanImage());
        // The mouse leaves the map: the preview goes and later ticks do not bring it back.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(s.image(), &leave);
        QCOMPARE(f.shownImage(), f.cleanImage());
        f.viewTick();
        QCOMPARE(f.shownImage(), f.cleanImage());
        QCOMPARE(s.image()->image(), f.cleanImage());
    }

    void modulesExportAndImport()
    {
        Session s;
        BattleMapEditor& f = s.open();
        s.layer()->setCurrentIndex(1);
        f.exportBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        s.layer()->setCurrentIndex(3);
        s.drag(QPoint(10, 10), QPoint(13, 11));
        s.prompts.queueText(s.game.file(QStringLiteral("camp")));
        f.exportBlock();
        QCOMPARE(QFileInfo(s.game.file(QStringLiteral("camp.wmd"))).size(), 8 + 2 * 4 * 2 * 2);
        QCOMPARE(QImage(s.game.file(QStringLiteral("camp.wmd.bmp"))).size(), QSize((4 + 2) * 18 + 150, (4 + 2) * 9 + 150));
        s.layer()->setCurrentIndex(1);
        s.prompts.queueText(s.game.file(QStringLiteral("camp.wmd")));
        f.importBlock();
        QCOMPARE(s.layer()->currentIndex(), 3);
        QCOMPARE(QSize(f.model().block().x, f.model().block().y), QSize(4, 2));
        QCOMPARE(f.model().block().maplayer[0].pic[1][3], f.model().cell(0, QPoint(13, 11)));
        s.prompts.queueText(s.game.file(QStringLiteral("none.wmd")));
        f.importBlock();
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("地图错误！"));
    }

    void pictureModesDropsAndTheFailedMode()
    {
        QMdiArea area;
        Session s;
        area.resize(1200, 900);
        BattleMapEditor& f = s.open();
        QMdiSubWindow* editor = area.addSubWindow(&f);
        QMdiSubWindow* chooser = area.addSubWindow(new QWidget);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(f.setEditMode(TMapEditMode::PNGMode));
        QCOMPARE(IniFile(s.ctx.config.iniPath).readInt(QStringLiteral("File"), QStringLiteral("WarMode"), 0), 2);
        f.viewTick();
        QCOMPARE(f.cleanImage().format(), QImage::Format_RGB32);
        s.ctx.config.files.WMAPIMZ = QStringLiteral("nowhere.imz");
        QVERIFY(!f.setEditMode(TMapEditMode::IMZMode));
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取IMZ文件失败！"));
        QCOMPARE(f.editMode(), TMapEditMode::PNGMode);
        QVERIFY(f.ready());

        area.setActiveSubWindow(chooser);
        s.app.draggedPicture = 7;
        s.app.draggedFromImz = true;
        s.layer()->setCurrentIndex(3);  // drops are ignored on "全部"
        s.drop();
        QCOMPARE(f.model().currentPicture(), -1);
        QCOMPARE(area.activeSubWindow(), chooser);
        s.layer()->setCurrentIndex(1);
        s.drop();
        QCOMPARE(f.model().currentPicture(), 7);
        QCOMPARE(area.activeSubWindow(), editor);
    }

    void everyTextFits()
    {
        QMdiArea area;
        Session s;
        QVERIFY(showInSmallArea(area, s.open()));
        const QString cut = textThatDoesNotFit(s.form.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
};

QTEST_MAIN(TestBattleMapEditor)
#include "tst_battlemapeditor.moc"
