// BattleMapEditor's undo and unsaved work on the demo game: clicks, pastes and fields
// added and deleted, undone and redone, save the bytes the same changes save
// when made directly; closing with changes asks.
#include "core/maps/isogeometry.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "gui/common/editorundo.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/mapimagewidget.h"
#include "gui/maps/mapsession.h"
#include "support/testfiles.h"
#include "support/testgame.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// Each session opens its editor as soon as it is built, so every test and every call to
// makeChanges starts on a loaded editor; pixelOf turns a cell into the middle of its diamond in
// the battle view, which the mouse helpers use to aim their events.
struct Session : MapSession<BattleMapEditor> {
    Session() { open(); }
    QPoint pixelOf(QPoint cell) const override { return diamondMiddle(warViewSize, cell); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    // Selecting by combo index goes through the editor's own change handling, the same way a
    // user's choice would.
    void field(int index) { combo("fieldChoice")->setCurrentIndex(index); }
    void layer(int item) { combo("layerChoice")->setCurrentIndex(item); }
    // Joins the index file and the data file, so one comparison covers both files of the battle
    // field pair.
    QByteArray files() const
    {
        return fileBytes(ctx.config.gameFile(ctx.config.files.WarMAPDefIDX)) + fileBytes(ctx.config.gameFile(ctx.config.files.WarMAPDefGRP));
    }
    QUndoStack* stack() const { return form->undo()->stack(); }
    // Reads the model directly, row (y) before column (x), with no range checks, so the field and
    // the cell must exist.
    int groundOf(int field, QPoint c) const
    {
        return form->model().fields().map[size_t(field)].maplayer[0].pic[size_t(c.y())][size_t(c.x())];
    }
};

// Ground and building on field 1, two fields added (copies of field 1), a
// block pasted on field 10, the last field deleted: six steps.
void makeChanges(Session& s)
{
    s.field(1);
    s.layer(1);
    s.form->model().setCurrentPicture(3);
    s.tap(QPoint(30, 30), Qt::RightButton);
    s.layer(2);
    s.form->model().setCurrentPicture(9);
    s.tap(QPoint(31, 30), Qt::RightButton);
    // Each add copies the shown field 1, so the first added field is index 10 and the second is
    // index 11.
    s.press("addFieldButton");
    s.press("addFieldButton");
    s.field(10);
    s.layer(3);
    // On 全部, a press at (30, 30) and a release at (32, 31) hold a 3 x 2 block; the selection
    // itself is not an undo step.
    s.mouse(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
    s.mouse(QEvent::MouseButtonRelease, QPoint(32, 31), Qt::LeftButton);
    // This paste is step five, which is stack command 4; the test expects its stored area to start
    // at (38, 39).
    s.tap(QPoint(40, 40), Qt::RightButton);
    // Field 0 is shown when deleting, so the delete removes field 11 whatever field is shown.
    s.field(0);
    s.press("deleteLastFieldButton");
}

} // namespace

class TestBattleMapUndo : public QObject {
    Q_OBJECT

private slots:
    void undoRedoSaveWhatDirectChangesSave()
    {
        // The same six changes, made and saved without undo, give the reference bytes for the redo
        // check.
        Session direct;
        makeChanges(direct);
        direct.press("saveButton");
        const QByteArray changed = direct.files();

        Session s;
        const QByteArray original = s.files();
        makeChanges(s);
        QCOMPARE(s.stack()->count(), 6);
        // 10 demo fields, plus 2 added, minus 1 deleted, gives 11.
        QCOMPARE(s.combo("fieldChoice")->count(), 11);
        QCOMPARE(s.groundOf(10, QPoint(38, 39)), 6);
        // The paste keeps its 3 x 2 target only.
        const auto* paste = dynamic_cast<const ReplaceStep<MapPatch>*>(s.stack()->command(4));
        QVERIFY(paste);
        QCOMPARE(paste->before().rect, QRect(38, 39, 3, 2));

        s.stack()->undo();  // the deleted field comes back
        QCOMPARE(s.combo("fieldChoice")->count(), 12);
        QCOMPARE(s.form->model().fieldCount(), 12);
        s.stack()->undo();  // the paste: its field is shown
        QCOMPARE(s.combo("fieldChoice")->currentIndex(), 10);
        QCOMPARE(s.groundOf(10, QPoint(38, 39)), s.groundOf(1, QPoint(38, 39)));
        // Steps through the undo action, as the menu would, until nothing is left; the window is
        // then unmodified and saving writes the original bytes.
        while (s.form->undo()->undoAction()->isEnabled())
            s.form->undo()->undoAction()->trigger();
        QCOMPARE(s.combo("fieldChoice")->count(), 10);
        QVERIFY(!s.form->isWindowModified());
        s.press("saveButton");
        QCOMPARE(s.files(), original);

        // Redoing everything must bring back exactly what the direct session saved.
        while (s.form->undo()->redoAction()->isEnabled())
            s.form->undo()->redoAction()->trigger();
        QCOMPARE(s.combo("fieldChoice")->count(), 11);
        QVERIFY(s.form->isWindowModified());
        s.press("saveButton");
        QVERIFY(!s.form->isWindowModified());
        QCOMPARE(s.files(), changed);
        QVERIFY(changed != original);
    }

    // Undoing the adding of the shown field shows the last one left.
    void undoingTheShownAddedField()
    {
        Session s;
        s.press("addFieldButton");
        // Index 10 is the field just added, so the undo removes the field that is shown.
        s.field(10);
        s.stack()->undo();
        QCOMPARE(s.form->model().fieldCount(), 10);
        QCOMPARE(s.combo("fieldChoice")->currentIndex(), 9);
        QCOMPARE(s.form->model().field(), 9);
    }

    // The rows come from closingAnswerRows and give the answer, whether the window closes and
    // whether the files are saved.
    void closingAsksAboutChanges_data() { closingAnswerRows(); }

    void closingAsksAboutChanges()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Session s;
        const QByteArray original = s.files();
        s.press("addFieldButton");
        QVERIFY(s.form->isWindowModified());
        // The answer is queued before close() so the question that close() asks can take it.
        s.prompts.queueText(answer);
        QCOMPARE(s.form->close(), closes);
        QCOMPARE(s.prompts.shown.last(), EditorUndo::questionText());
        QCOMPARE(s.files() != original, saved);
    }
};

QTEST_MAIN(TestBattleMapUndo)
#include "tst_battlemapundo.moc"
