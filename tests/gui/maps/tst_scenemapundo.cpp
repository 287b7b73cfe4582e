// SceneMapEditor's unsaved work on the demo game: every kind of change (its own
// history's undo and redo too) marks the window, saving clears the mark,
// undone and redone changes save what direct ones save, and closing or
// switching the slot with changes asks.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/mapsession.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {

struct Session : MapSession<SceneMapEditor> {
    Session() { open(); }
    QPoint pixelOf(QPoint cell) const override { return diamondMiddle(sceneViewSize, cell); }
    void layer(int item) { child<QComboBox>("ComboBox3")->setCurrentIndex(item); }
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
};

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
            {"undo button", [&] { s.press("Button9"); }},
            {"redo button", [&] { s.press("Button10"); }},
            {"Ctrl+Y redoes", [&] { s.press("Button9"); s.press("Button4"); QTest::keyClick(s.form.get(), Qt::Key_Y, Qt::ControlModifier); }},
            {"scene added", [&] { s.press("Button1"); }},
            {"last scene deleted", [&] { s.press("Button2"); }},
            {"elevation clicked", [&] { s.layer(5); s.tap(QPoint(12, 50), Qt::LeftButton); }},
            {"elevation assigned", [&] { s.child<QLineEdit>("Edit12")->setText("7"); s.press("Button12"); }},
            {"event placed", [&] { s.layer(4); s.tap(QPoint(2, 60), Qt::RightButton); }},
            {"event confirmed", [&] { s.tap(QPoint(2, 60), Qt::LeftButton); s.child<QLineEdit>("Edit10")->setText("3"); s.press("Button11"); }},
            {"scene imported", [&] {
                s.prompts.queueText(s.game.file(QStringLiteral("out")));
                s.form->exportScene();
                s.prompts.queueText(s.game.file(QStringLiteral("out.map")));
                s.form->importScene();
            }},
        };
        for (const auto& [name, change] : changes) {
            s.press("Button4");
            QVERIFY2(s.caption() == kClean, name);
            change();
            QVERIFY2(s.caption() == kModified, name);
        }
        s.form->viewTick();
        s.press("Button4");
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
        direct.press("Button4");

        Session s;
        const QByteArray original = s.slotFiles(0);
        s.place(QPoint(10, 50), 22);
        s.place(QPoint(11, 50), 23);
        s.press("Button9");
        s.press("Button9");
        s.press("Button4");
        QCOMPARE(s.slotFiles(0), original);
        s.press("Button10");
        s.press("Button10");
        s.press("Button4");
        QCOMPARE(s.slotFiles(0), direct.slotFiles(0));
        QVERIFY(original != direct.slotFiles(0));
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
        s.child<QComboBox>("ComboBox1")->setCurrentIndex(1);
        QCOMPARE(s.prompts.shown.last(), EditorUndo::questionText());
        QCOMPARE(s.child<QComboBox>("ComboBox1")->currentIndex(), shownSlot);
        QCOMPARE(s.slotFiles(0) != slot0, saved);
        QCOMPARE(s.slotFiles(1), slot1);
        QCOMPARE(s.caption(), shownSlot == 0 ? kModified : kClean);
        QCOMPARE(s.form->model().cell(1, QPoint(10, 50)) == 44, shownSlot == 0);
    }
};

QTEST_MAIN(TestSceneMapUndo)
#include "tst_scenemapundo.moc"
