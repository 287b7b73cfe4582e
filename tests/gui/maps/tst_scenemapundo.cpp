// SceneMapEditor's undo and unsaved work on the demo game: every kind of change
// (undo and redo too) marks the window, saving clears the mark, undone and
// redone changes save what direct ones save, the depth setting limits the
// steps, a scene switch keeps them and a slot switch drops them, and
// closing or switching the slot with changes asks.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/mapsession.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>
#include <functional>

namespace {

struct Session : MapSession<SceneMapEditor> {
    Session() { open(); }
    QPoint pixelOf(QPoint cell) const override { return diamondMiddle(sceneViewSize, cell); }
    void layer(int item) { child<QComboBox>("layerChoice")->setCurrentIndex(item); }
    void place(QPoint cell, int picture)
    {
        layer(2);  // 建筑层
        form->model().setCurrentPicture(picture);
        tap(cell, Qt::RightButton);
    }
    QByteArray slotFiles(int slot) const
    {
        const SceneSlotPaths p = sceneSlotPaths(ctx.config, slot);
        return fileBytes(p.sidx) + fileBytes(p.sgrp) + fileBytes(p.didx) + fileBytes(p.dgrp);
    }
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
    QUndoStack* stack() const { return form->undo()->stack(); }
    void scene(int index) { child<QComboBox>("sceneChoice")->setCurrentIndex(index); }
    void undoAll()
    {
        while (form->undo()->undoAction()->isEnabled())
            form->undo()->undoAction()->trigger();
    }
    void redoAll()
    {
        while (form->undo()->redoAction()->isEnabled())
            form->undo()->redoAction()->trigger();
    }
};

// With room for twenty steps: a picture on scene 0, a scene added (a copy of
// scene 0) and edited on every kind of layer, scene 1 imported over scene 0,
// the last scene deleted and one more added: ten steps.
void makeChanges(Session& s)
{
    s.child<QSpinBox>("undoLimitSpin")->setValue(20);
    s.place(QPoint(10, 50), 22);
    s.press("addSceneButton");
    s.scene(12);
    s.place(QPoint(11, 50), 23);
    s.layer(5);  // 建筑海拔
    s.tap(QPoint(12, 50), Qt::LeftButton);
    s.child<QLineEdit>("elevationEdit")->setText("77");
    s.press("assignElevationButton");
    s.layer(4);  // 事件层
    s.tap(QPoint(2, 60), Qt::RightButton);
    s.tap(QPoint(2, 60), Qt::LeftButton);
    s.child<QLineEdit>("eventXEdit")->setText("3");
    s.press("confirmEventButton");
    s.scene(1);
    s.prompts.queueText(s.game.file(QStringLiteral("scene1")));
    s.form->exportScene();
    s.scene(0);
    s.prompts.queueText(s.game.file(QStringLiteral("scene1.map")));
    s.form->importScene();
    s.press("deleteLastSceneButton");
    s.press("addSceneButton");
}

const QString kClean = QStringLiteral("场景地图编辑");
const QString kModified = QStringLiteral("场景地图编辑*");

} // namespace

class TestSceneMapUndo : public QObject {
    Q_OBJECT

private slots:
    // Each change is made on a freshly saved window; saving clears the mark.
    void everyChangeMarksTheWindow()
    {
        Session s;
        s.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.form.get()));
        QCOMPARE(s.caption(), kClean);
        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"placing", [&] { s.place(QPoint(10, 50), 22); }},
            {"undo button", [&] { s.press("stripUndoButton"); }},
            {"redo button", [&] { s.press("stripRedoButton"); }},
            {"Ctrl+Y redoes", [&] { s.press("stripUndoButton"); s.press("saveButton"); QTest::keyClick(s.form.get(), Qt::Key_Y, Qt::ControlModifier); }},
            {"scene added", [&] { s.press("addSceneButton"); }},
            {"last scene deleted", [&] { s.press("deleteLastSceneButton"); }},
            {"elevation clicked", [&] { s.layer(5); s.tap(QPoint(12, 50), Qt::LeftButton); }},
            {"elevation assigned", [&] { s.child<QLineEdit>("elevationEdit")->setText("7"); s.press("assignElevationButton"); }},
            {"event placed", [&] { s.layer(4); s.tap(QPoint(2, 60), Qt::RightButton); }},
            {"event confirmed", [&] { s.tap(QPoint(2, 60), Qt::LeftButton); s.child<QLineEdit>("eventXEdit")->setText("3"); s.press("confirmEventButton"); }},
            {"scene imported", [&] {
                s.prompts.queueText(s.game.file(QStringLiteral("out")));
                s.form->exportScene();
                s.prompts.queueText(s.game.file(QStringLiteral("out.map")));
                s.form->importScene();
            }},
        };
        for (const auto& [name, change] : changes) {
            s.press("saveButton");
            QVERIFY2(s.caption() == kClean, name);
            change();
            QVERIFY2(s.caption() == kModified, name);
        }
        s.form->viewTick();
        s.press("saveButton");
        QCOMPARE(s.prompts.shown.last(), QStringLiteral("保存成功！"));
        QCOMPARE(s.caption(), kClean);
    }

    // Changes taken back with the window's own history and made again save
    // the bytes the same changes save when made once.
    void undoRedoSaveWhatDirectChangesSave()
    {
        Session direct;
        direct.place(QPoint(10, 50), 22);
        direct.place(QPoint(11, 50), 23);
        direct.press("saveButton");

        Session s;
        const QByteArray original = s.slotFiles(0);
        s.place(QPoint(10, 50), 22);
        s.place(QPoint(11, 50), 23);
        s.press("stripUndoButton");
        s.press("stripUndoButton");
        s.press("saveButton");
        QCOMPARE(s.slotFiles(0), original);
        s.press("stripRedoButton");
        s.press("stripRedoButton");
        s.press("saveButton");
        QCOMPARE(s.slotFiles(0), direct.slotFiles(0));
        QVERIFY(original != direct.slotFiles(0));
    }

    // Every kind of step, taken back and made again, saves the bytes the
    // changes save when made once; back at the start the mark goes.
    void everyKindOfStepSavesWhatDirectChangesSave()
    {
        Session direct;
        makeChanges(direct);
        direct.press("saveButton");

        Session s;
        const QByteArray original = s.slotFiles(0);
        makeChanges(s);
        QCOMPARE(s.stack()->count(), 10);
        // A placed picture keeps its one cell of one layer.
        const auto* placed = dynamic_cast<const ReplaceStep<ScenePiece>*>(s.stack()->command(0));
        QVERIFY(placed);
        QCOMPARE(placed->before().cells.size(), size_t(1));
        QCOMPARE(placed->before().cells[0].rect, QRect(10, 50, 1, 1));
        QCOMPARE(placed->before().cells[0].layers, std::vector<int>{1});
        QCOMPARE(s.child<QComboBox>("sceneChoice")->count(), 13);

        s.undoAll();
        QCOMPARE(s.child<QComboBox>("sceneChoice")->count(), 12);
        QCOMPARE(s.form->model().sceneCount(), 12);
        QCOMPARE(s.caption(), kClean);
        s.press("saveButton");
        QCOMPARE(s.slotFiles(0), original);

        s.redoAll();
        QCOMPARE(s.child<QComboBox>("sceneChoice")->count(), 13);
        QCOMPARE(s.caption(), kModified);
        s.press("saveButton");
        QCOMPARE(s.slotFiles(0), direct.slotFiles(0));
        QVERIFY(original != direct.slotFiles(0));
    }

    // The mark follows the saved state: undoing past a save sets it, redoing
    // back to the save clears it.
    void undoAfterSaveMarksAndRedoBackClears()
    {
        Session s;
        s.place(QPoint(10, 50), 22);
        s.press("saveButton");
        QCOMPARE(s.caption(), kClean);
        s.press("stripUndoButton");
        QCOMPARE(s.caption(), kModified);
        s.press("stripRedoButton");
        QCOMPARE(s.caption(), kClean);
        QVERIFY(!s.child<QPushButton>("stripRedoButton")->isEnabled());
    }

    // "撤销次数上限调整" is the number of steps kept; the oldest go first.
    // A new depth never gives up the steps held: it applies from the next load.
    void depthSettingDropsTheOldestSteps()
    {
        Session s;
        QCOMPARE(s.stack()->undoLimit(), 9);  // the demo's undoAmount 10 counts the shown state too
        s.child<QSpinBox>("undoLimitSpin")->setValue(11);
        QCOMPARE(s.stack()->undoLimit(), 11);
        s.place(QPoint(5, 40), 3);
        s.child<QSpinBox>("undoLimitSpin")->setValue(4);
        QCOMPARE(s.stack()->undoLimit(), 11);
        QCOMPARE(s.stack()->count(), 1);
        QCOMPARE(s.caption(), kModified);
        const int second = s.form->model().cell(1, QPoint(21, 40));
        for (int i = 0; i < 12; ++i)
            s.place(QPoint(20 + i, 40), 30 + i);
        QCOMPARE(s.stack()->count(), 11);
        s.undoAll();
        QCOMPARE(s.form->model().cell(1, QPoint(20, 40)), 60);  // the first of the twelve stays
        QCOMPARE(s.form->model().cell(1, QPoint(21, 40)), second);
        QCOMPARE(s.caption(), kModified);
    }

    // Like the battle fields, scenes are chosen without giving up the steps:
    // undoing an edit of another scene shows it. Another slot drops them all.
    void sceneSwitchKeepsStepsSlotSwitchDropsThem()
    {
        Session s;
        const int before = s.form->model().cell(1, QPoint(10, 50));
        s.place(QPoint(10, 50), 22);
        s.scene(3);
        QCOMPARE(s.stack()->count(), 1);
        s.press("stripUndoButton");
        QCOMPARE(s.child<QComboBox>("sceneChoice")->currentIndex(), 0);
        QCOMPARE(s.form->model().scene(), 0);
        QCOMPARE(s.form->model().cell(1, QPoint(10, 50)), before);
        s.press("stripRedoButton");
        s.prompts.queueText(QStringLiteral("不保存"));
        s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
        QCOMPARE(s.stack()->count(), 0);
        QVERIFY(!s.form->undo()->undoAction()->isEnabled());
        QCOMPARE(s.caption(), kClean);
    }

    void closingAsksAboutChanges_data() { closingAnswerRows(); }

    void closingAsksAboutChanges()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Session s;
        const QByteArray original = s.slotFiles(0);
        s.place(QPoint(10, 50), 22);
        s.prompts.queueText(answer);
        QCOMPARE(s.form->close(), closes);
        QCOMPARE(s.prompts.shown.last(), EditorUndo::questionText());
        QCOMPARE(s.slotFiles(0) != original, saved);
    }

    void switchingTheSlotAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("shownSlot");
        QTest::addColumn<bool>("saved");
        QTest::newRow("保存: the old slot is written") << "保存" << 1 << true;
        QTest::newRow("不保存") << "不保存" << 1 << false;
        QTest::newRow("取消: the old slot stays") << "取消" << 0 << false;
    }

    // The question's "保存" writes the slot the scenes came from, never the one chosen.
    void switchingTheSlotAsks()
    {
        QFETCH(QString, answer);
        QFETCH(int, shownSlot);
        QFETCH(bool, saved);
        Session s;
        const QByteArray slot0 = s.slotFiles(0);
        const QByteArray slot1 = s.slotFiles(1);
        s.place(QPoint(10, 50), 22);
        s.prompts.queueText(answer);
        s.child<QComboBox>("slotChoice")->setCurrentIndex(1);
        QCOMPARE(s.prompts.shown.last(), EditorUndo::questionText());
        QCOMPARE(s.child<QComboBox>("slotChoice")->currentIndex(), shownSlot);
        QCOMPARE(s.slotFiles(0) != slot0, saved);
        QCOMPARE(s.slotFiles(1), slot1);
        QCOMPARE(s.caption(), shownSlot == 0 ? kModified : kClean);
        QCOMPARE(s.form->model().cell(1, QPoint(10, 50)) == 44, shownSlot == 0);
    }
};

QTEST_MAIN(TestSceneMapUndo)
#include "tst_scenemapundo.moc"
