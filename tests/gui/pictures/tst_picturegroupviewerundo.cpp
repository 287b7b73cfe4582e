// PictureGroupViewer's undo stack, its "*" mark and its questions, on a small group of
// six pictures whose offsets tell them apart.

#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/undotest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Picture i is (4+i) by 3 pixels, filled with red 10*i and encoded with the numbers i and 2*i, so
// picture 3 is 7 by 3 with 3 and 6. Each picture differs in width and in those two numbers, so any
// reordering or lost picture changes the written files.
PictureGroup sixPictures()
{
    PictureGroup group;
    for (int i = 0; i < 6; ++i) {
        QImage image(4 + i, 3, QImage::Format_RGB32);
        image.fill(qRgb(10 * i, 0, 0));
        group.push_back(makePicture(encodeRLE8(image, image.rect(), RLE8Transparency::KeyColor, TransparentKeyColor,
                                               i, 2 * i, PaletteTable{}, 256)));
    }
    return group;
}

// The member order is needed: services is built from ctx and prompts, so both must be declared
// first. Because form is declared last, it is destroyed first, before the services it was given.
struct Session {
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PictureGroupViewer> form;

    Session()
    {
        // The ini path is put into the temporary directory next to the picture pair, before the
        // viewer is built from the services.
        ctx.config.iniPath = path("Vastor.ini");
        // The pair must exist on disk before showGroup reads it below.
        writePictureGroup(idx(), grp(), sixPictures());
        form = std::make_unique<PictureGroupViewer>(services);
        // onPicture ends with a right-button release. With the empty lambda, no real context menu
        // appears during the test.
        form->popupMenu = [](QPoint) {};
        form->resize(900, 700);
        form->show();
        form->showGroup(idx(), grp());
    }
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
    QString idx() const { return path("pics.idx"); }
    QString grp() const { return path("pics.grp"); }
    // The idx bytes are followed by the grp bytes, so one comparison covers both files of the
    // pair.
    QByteArray onDisk() const { return fileBytes(idx()) + fileBytes(grp()); }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    void save() const { named<QPushButton>(form.get(), "Button5")->click(); }
    void onPicture(int n) const
    {
        // The cell is found from ten cells per row and rows 100 pixels apart. For n = 4 it is (4 *
        // cellWidth + 5, 30), and for n = 12 it is (2 * cellWidth + 5, 130).
        const QPoint cell((n % 10) * form->cellWidth() + 5, (n / 10) * 100 + 30);
        // Hovering comes first so the release that follows lands on picture n.
        form->hoverGrid(cell);
        form->releaseGrid(cell, Qt::RightButton);
    }
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
};

using Command = std::function<void(Session&)>;

// Picture 1 is copied onto picture 4, and the data rows count this as one undo step.
void paste(Session& s)
{
    s.onPicture(1);
    s.form->copyPicture();
    s.onPicture(4);
    s.form->pastePicture();
}

void insertBlank(Session& s)
{
    s.onPicture(2);
    s.form->insertBlankPicture();
}

void deleteOne(Session& s)
{
    s.onPicture(3);
    s.form->removePicture();
}

void append(Session& s)
{
    s.form->appendPicture();
}

// Four boxes and the sign choice are filled in before Button9 is clicked, and the data rows count
// the whole action as one step.
void bulkOffsets(Session& s)
{
    s.edit("Edit4")->setText(QStringLiteral("1"));
    s.edit("Edit5")->setText(QStringLiteral("4"));
    named<QComboBox>(s.form.get(), "ComboBox3")->setCurrentText(QStringLiteral("+"));
    s.edit("Edit6")->setText(QStringLiteral("3"));
    s.edit("Edit7")->setText(QStringLiteral("-1"));
    named<QPushButton>(s.form.get(), "Button9")->click();
}

void replaceWithPng(Session& s)
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 128));
    const QString png = s.path("small.png");
    // The PNG is half transparent, which exercises the transparency path when it is encoded.
    QVERIFY(image.save(png));
    // The path is queued before the call because ScriptedPrompts answers the viewer's questions in
    // the order they are queued.
    s.prompts.queueText(png);
    s.onPicture(0);
    s.form->replaceWithPng();
}

void paintInPixelEditor(Session& s)
{
    // execEditor stands in for running the dialog. The lambda drives the editor as a user would,
    // and it stores the picture before returning Accepted so that the viewer has a stored result
    // to take.
    s.form->execEditor = [](PixelEditor& e) {
        e.setCurrentColour(qRgb(252, 252, 252));
        e.chooseTool(PixelEditor::Paint);
        e.pressPicture(QPoint(1, 1), Qt::LeftButton);
        named<QLineEdit>(&e, "Edit3")->setText(QStringLiteral("7"));  // the palette is all black: offsets tell
        e.applySize();
        e.storePicture();
        return int(QDialog::Accepted);
    };
    s.onPicture(5);
    s.form->editPicture();
}

void everything(Session& s)
{
    // There are seven commands, each one step, which is why the "all in a row" row expects 7.
    for (const Command& c : {paste, insertBlank, deleteOne, append, bulkOffsets, replaceWithPng, paintInPixelEditor})
        c(s);
}

} // namespace

// QTest::addColumn<Command> and QFETCH need Command registered as a metatype.
Q_DECLARE_METATYPE(Command)

class TstGrpViewerUndo : public QObject {
    Q_OBJECT
private slots:
    void undoRedoSaveWhatDirectChangesSave_data();
    void undoRedoSaveWhatDirectChangesSave();
    void keysAndMenuReachTheStack();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void loadingAnotherPairAsksAndSavesTheShownOne();
    void screenshots();
};

void TstGrpViewerUndo::undoRedoSaveWhatDirectChangesSave_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("steps");
    QTest::newRow("paste") << Command(paste) << 1;
    QTest::newRow("insert") << Command(insertBlank) << 1;
    QTest::newRow("delete") << Command(deleteOne) << 1;
    QTest::newRow("append") << Command(append) << 1;
    QTest::newRow("bulk offsets") << Command(bulkOffsets) << 1;
    QTest::newRow("replace with a PNG") << Command(replaceWithPng) << 1;
    QTest::newRow("pixel editor") << Command(paintInPixelEditor) << 1;
    QTest::newRow("all in a row") << Command(everything) << 7;
}

// A clean load has no star; the command adds the star, and saving removes it while changing the
// files. Undoing every step must bring back the loaded bytes exactly, and redoing every step must
// bring back the directly saved bytes.
void TstGrpViewerUndo::undoRedoSaveWhatDirectChangesSave()
{
    QFETCH(Command, command);
    QFETCH(int, steps);
    Session s;
    const QByteArray loaded = s.onDisk();
    QCOMPARE(s.caption(), QStringLiteral("grp查看"));
    command(s);
    QCOMPARE(s.caption(), QStringLiteral("grp查看*"));
    s.save();
    const QByteArray direct = s.onDisk();
    QVERIFY(direct != loaded);
    QCOMPARE(s.caption(), QStringLiteral("grp查看"));

    QCOMPARE(undoAll(s.form.get()), steps);
    // After the undo the group matches the load but not the last save, so the star comes back.
    QCOMPARE(s.caption(), QStringLiteral("grp查看*"));
    QCOMPARE(s.form->pictureCount(), 6);
    s.save();
    QCOMPARE(s.onDisk(), loaded);
    QCOMPARE(redoAll(s.form.get()), steps);
    s.save();
    QCOMPARE(s.onDisk(), direct);
    // No prompt shown during the whole sequence may contain 失败.
    QVERIFY(s.prompts.shown.filter(QStringLiteral("失败")).isEmpty());
}

void TstGrpViewerUndo::keysAndMenuReachTheStack()
{
    Session s;
    QVERIFY(QTest::qWaitForWindowActive(s.form.get()));
    // These bytes are picture 3 before either command, kept so the undo can be checked against
    // them.
    const QByteArray third = s.form->group()[3].data;
    insertBlank(s);
    deleteOne(s);  // picture 3 is now the old picture 2
    QCOMPARE(stepCount(s.form.get()), 2);
    // A text box with the focus keeps Ctrl+Z for its own text; a click on the
    // grid takes the focus, so the keys reach the pictures.
    s.edit("Edit1")->setFocus();
    // The focus is given to Edit1 first, so this right-click on Image1 has to move the focus away
    // before the keys are sent.
    QTest::mouseClick(named<QWidget>(s.form.get(), "Image1"), Qt::RightButton, {}, QPoint(5, 5));
    undoRedoByKeys(QApplication::focusWidget(), 2, 0, 0);
    QCOMPARE(s.form->group()[3].data, third);
    // Both steps are undone at this point.
    QCOMPARE(s.form->pictureCount(), 6);
    undoRedoByKeys(QApplication::focusWidget(), 0, 1, 1);
    QCOMPARE(s.form->pictureCount(), 6);
    // A count of 6 with a blank picture at index 2 is the state after both commands, which shows
    // the redo keys reached the stack.
    QVERIFY(s.form->group()[2].data.isEmpty());
    // The context menu offers the pair after its own entries.
    const QList<QAction*> entries = named<QMenu>(s.form.get(), "PopupMenu1")->actions();
    // The last two entries of the menu must carry the texts 撤销 and 重做, in that order.
    QCOMPARE(entries.value(entries.size() - 2)->text(), QStringLiteral("撤销"));
    QCOMPARE(entries.last()->text(), QStringLiteral("重做"));
}

void TstGrpViewerUndo::closingAsksAboutChanges_data()
{
    closeQuestionRows();
}

// The rows come from closeQuestionRows. A change is one appended picture, and the queued answer
// goes to the question, if one is asked. The window stays marked modified only when there was a
// change and nothing was written.
void TstGrpViewerUndo::closingAsksAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    Session s;
    const QByteArray loaded = s.onDisk();
    if (changed)
        append(s);
    s.prompts.queueText(answer);
    // close() returns whether the window accepted closing, which depends on the answer.
    QCOMPARE(s.form->close(), closes);
    QCOMPARE(s.prompts.shown.contains(EditorUndo::questionText()), changed);
    if (changed)
        QCOMPARE(s.prompts.choiceButtons, EditorUndo::questionButtons());
    QCOMPARE(s.onDisk() != loaded, written);
    QCOMPARE(s.form->isVisible(), !closes);
    QCOMPARE(s.form->isWindowModified(), changed && !written);
}

// Choosing another pair sets the path boxes first: the question's save must
// still write the group that is shown to the files it came from.
void TstGrpViewerUndo::loadingAnotherPairAsksAndSavesTheShownOne()
{
    Session s;
    // The second pair holds one picture of eight zero bytes, so its count of 1 tells it apart from
    // the seven-picture group.
    const QString otherIdx = s.path("other.idx"), otherGrp = s.path("other.grp");
    QVERIFY(writePictureGroup(otherIdx, otherGrp, {makePicture(QByteArray(8, '\0'))}));
    const QByteArray other = fileBytes(otherIdx) + fileBytes(otherGrp);
    append(s);
    // With 取消, the load is refused: the seven pictures and the old paths in Edit1 and Edit2 stay.
    s.prompts.queueText(QStringLiteral("取消"));
    s.form->showGroup(otherIdx, otherGrp);
    QCOMPARE(s.form->pictureCount(), 7);
    QCOMPARE(s.edit("Edit1")->text(), s.idx());
    QCOMPARE(s.edit("Edit2")->text(), s.grp());

    // With 保存, the shown group is written to its own pair, while the other pair's bytes must stay
    // untouched.
    s.prompts.queueText(QStringLiteral("保存"));
    s.form->showGroup(otherIdx, otherGrp);
    QCOMPARE(s.form->pictureCount(), 1);
    QCOMPARE(fileBytes(otherIdx) + fileBytes(otherGrp), other);
    PictureGroup saved;
    QVERIFY(readPictureGroup(s.idx(), s.grp(), saved));
    QCOMPARE(int(saved.size()), 7);
    // The new pair starts clean with nothing to undo.
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(stepCount(s.form.get()), 0);
}

void TstGrpViewerUndo::screenshots()
{
    SCREENSHOT_FOLDER_OR_SKIP(dir);
    Session s;
    // The append leaves the window marked modified before the shot is taken.
    append(s);
    QVERIFY(saveScreenshot(s.form.get(), dir, QStringLiteral("grpviewer_modified")));
}

QTEST_MAIN(TstGrpViewerUndo)
#include "tst_picturegroupviewerundo.moc"
