// WorldMapEditor's undo and unsaved work on the demo game: clicks undone and redone
// save the bytes the same clicks save when made directly, a step keeps only
// the cells it wrote, and closing with changes asks.
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "gui/common/editorundo.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/worldmapsession.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

using namespace mapshape;

namespace {

struct Session : MainMapSession {
    Session() { openShown(QPoint(110, 105)); }
    void layer(int item) { chooseLayer(item); }
    void save() { press("saveButton"); }
    QList<QByteArray> files() const
    {
        QList<QByteArray> all;
        for (const QString& path : mainMapPaths(ctx.config))
            all << fileBytes(path);
        return all;
    }
    QUndoStack* stack() const { return form->undo()->stack(); }
};

// Ground, building, a reference and a pasted block: four steps. The second
// ground click writes what the cell holds and is none.
void makeChanges(Session& s)
{
    s.layer(1);
    s.form->model().setCurrentPicture(3);
    s.click(QPoint(100, 100), Qt::RightButton);
    s.click(QPoint(100, 100), Qt::RightButton);
    s.layer(3);
    s.form->model().setCurrentPicture(5);
    s.click(QPoint(102, 100), Qt::RightButton);
    s.layer(4);
    s.click(QPoint(102, 100), Qt::LeftButton);
    s.click(QPoint(103, 100), Qt::RightButton);
    s.layer(5);
    s.drag(QPoint(100, 100), QPoint(103, 101));
    s.click(QPoint(120, 110), Qt::RightButton);
}

bool sameMap(const Tmap& a, const Tmap& b)
{
    if (a.maplayer.size() != b.maplayer.size())
        return false;
    for (size_t l = 0; l < a.maplayer.size(); ++l)
        if (a.maplayer[l].pic != b.maplayer[l].pic)
            return false;
    return true;
}

} // namespace

class TestMainMapUndo : public QObject {
    Q_OBJECT

private slots:
    void undoRedoSaveWhatDirectChangesSave()
    {
        Session direct;
        makeChanges(direct);
        direct.save();
        const QList<QByteArray> changed = direct.files();

        Session s;
        const QList<QByteArray> original = s.files();
        Tmap loaded;
        QVERIFY(loadMainMap(s.ctx.config, loaded));
        makeChanges(s);
        QCOMPARE(s.stack()->count(), 4);
        QCOMPARE(EditorUndo::shownCaption(s.form.get()), QStringLiteral("主地图编辑*"));
        // A step keeps the layers it changed in its rectangle: the ground
        // picture one cell of one layer, the paste its 4 x 2 target (the
        // block's last cell on the click).
        const auto* ground = dynamic_cast<const ReplaceStep<MapPatch>*>(s.stack()->command(0));
        QVERIFY(ground);
        QCOMPARE(ground->after().layers, std::vector<int>{MainGround});
        QCOMPARE(ground->after().values, std::vector<int16_t>{6});
        const auto* paste = dynamic_cast<const ReplaceStep<MapPatch>*>(s.stack()->command(3));
        QVERIFY(paste);
        QCOMPARE(paste->before().rect, QRect(117, 109, 4, 2));
        QCOMPARE(paste->before().layers.front(), int(MainGround));
        QCOMPARE(paste->after().values.size(), paste->after().layers.size() * 4 * 2);

        // Ctrl+Z reaches the editor through its map image and takes the paste back.
        QCOMPARE(s.form->model().cell(MainGround, QPoint(117, 109)), 6);
        QVERIFY(loaded.maplayer[MainGround].pic[109][117] != 6);
        s.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
        s.image()->setFocus();
        QTest::keyClick(s.image(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.stack()->index(), 3);
        QCOMPARE(s.form->model().cell(MainGround, QPoint(117, 109)), loaded.maplayer[MainGround].pic[109][117]);
        while (s.form->undo()->undoAction()->isEnabled())
            s.form->undo()->undoAction()->trigger();
        QVERIFY(sameMap(s.form->model().map(), loaded));
        QVERIFY(!s.form->isWindowModified());

        QTest::keyClick(s.image(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(s.form->model().cell(MainGround, QPoint(100, 100)), 6);
        while (s.form->undo()->redoAction()->isEnabled())
            s.form->undo()->redoAction()->trigger();
        QVERIFY(s.form->isWindowModified());
        s.save();
        QVERIFY(!s.form->isWindowModified());
        QCOMPARE(s.files(), changed);
        QVERIFY(changed != original);
    }

    void closingAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("保存") << true << "保存" << true << true;
        QTest::newRow("不保存") << true << "不保存" << true << false;
        QTest::newRow("取消") << true << "取消" << false << false;
        QTest::newRow("no change: no question") << false << "" << true << false;
    }

    void closingAsksAboutChanges()
    {
        QFETCH(bool, change);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Session s;
        const QList<QByteArray> original = s.files();
        if (change) {
            s.layer(2);
            s.form->model().setCurrentPicture(9);
            s.click(QPoint(105, 105), Qt::RightButton);
            s.prompts.queueText(answer);
        }
        QCOMPARE(s.form->close(), closes);
        QCOMPARE(s.prompts.shown.contains(EditorUndo::questionText()), change);
        QCOMPARE(s.files() != original, saved);
        QCOMPARE(s.form->isWindowModified(), change && !saved);  // "不保存" gives the changes up as the window goes
    }
};

QTEST_MAIN(TestMainMapUndo)
#include "tst_worldmapundo.moc"
