// PicFileEditor's undo stack, its "*" mark and its questions, on a pic file of
// three small pictures.

#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "gui/pictures/picfileeditor.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/undotest.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Picture i is 6 x 4, its left half red and its right half a shade of grey.
QImage halves(int i)
{
    // The grey level is 30 * i: halves(0) is black beside red and halves(7) is grey 210, so
    // pictures of different indices give different bytes.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(30 * i, 30 * i, 30 * i));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// tmp is declared first and destroyed last, so the directory outlives the editor; each test gets a
// fresh directory holding three pictures plus added.png, halves(7), for the insert and append
// commands.
struct Session {
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PicFileEditor> form;

    Session()
    {
        std::vector<TPicdata> pics;
        for (int i = 0; i < 3; ++i)
            pics.push_back(newPicData(imageToPngBytes(halves(i))));
        // The file is written before the editor exists, so the state it opens is the unchanged
        // baseline every test compares with.
        writePicFile(picPath(), pics);
        halves(7).save(path("added.png"));
        form = std::make_unique<PicFileEditor>(services);
        form->show();
        form->openFile(picPath());
    }
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
    QString picPath() const { return path("pictures.pic"); }
    QSpinBox* spin(const char* name) const { return named<QSpinBox>(form.get(), name); }
    void click(const char* button) const { named<QPushButton>(form.get(), button)->click(); }
    /// Saves through the button (back into the file read) and returns what was written.
    QByteArray save()
    {
        // Button9 writes into the file read, with no dialog.
        click("Button9");
        return fileBytes(picPath());
    }
    // The title as shown, carrying "*" while there are unsaved changes.
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
};

using Command = std::function<void(Session&)>;

// Typing "12" passes through 1: still one step.
void typeXOffset(Session& s)
{
    // selectAll makes the typed digits replace the value instead of adding to it.
    s.spin("SpinEdit2")->selectAll();
    QTest::keyClicks(s.spin("SpinEdit2"), QStringLiteral("12"));
}

void stepYOffset(Session& s)
{
    s.spin("SpinEdit3")->stepUp();
}

void blackBackground(Session& s)
{
    named<QCheckBox>(s.form.get(), "CheckBox1")->click();
}

void clickOffset(Session& s)
{
    named<QToolButton>(s.form.get(), "SpeedButton1")->setChecked(true);
    // In offset mode a click at (4, 2) moves picture 0's anchor.
    s.form->clickView(QPoint(4, 2));
}

void clickTransparentColour(Session& s)
{
    s.form->selectPicture(1);
    named<QToolButton>(s.form.get(), "SpeedButton2")->setChecked(true);
    // Picture 1 is picked at (1, 1), inside its red half.
    s.form->clickView(QPoint(1, 1));
}

void paste(Session& s)
{
    // Button3 pastes the clipboard image.
    QApplication::clipboard()->setImage(halves(5));
    s.click("Button3");
}

void rangeOffsets(Session& s)
{
    // Two steps: the spin change on picture 0, then Button10 over pictures 0..2.
    s.spin("SpinEdit2")->setValue(9);
    named<QLineEdit>(s.form.get(), "Edit1")->setText(QStringLiteral("0"));
    named<QLineEdit>(s.form.get(), "Edit2")->setText(QStringLiteral("2"));
    s.click("Button10");
}

void deleteCurrent(Session& s)
{
    s.form->selectPicture(1);
    s.click("Button6");
}

void insertAndAppend(Session& s)
{
    // Inserting and appending the same file count as two steps.
    s.prompts.queueText(s.path("added.png"));
    s.click("Button4");
    s.prompts.queueText(s.path("added.png"));
    s.click("Button5");
}

void everything(Session& s)
{
    // Counted steps: one each for the first six commands and for delete, two for range offsets and
    // two for insert and append, so 6 + 2 + 1 + 2 = 11.
    for (const Command& c : {typeXOffset, stepYOffset, blackBackground, clickOffset, clickTransparentColour, paste,
                             rangeOffsets, deleteCurrent, insertAndAppend})
        c(s);
}

} // namespace

// Q_DECLARE_METATYPE lets Command serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Command)

class TstPicEditUndo : public QObject {
    Q_OBJECT
private slots:
    void undoRedoSaveWhatDirectChangesSave_data();
    void undoRedoSaveWhatDirectChangesSave();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
    void openingAnotherFileAsks();
};

void TstPicEditUndo::undoRedoSaveWhatDirectChangesSave_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("steps");
    QTest::newRow("x offset typed") << Command(typeXOffset) << 1;
    QTest::newRow("y offset stepped") << Command(stepYOffset) << 1;
    QTest::newRow("black background") << Command(blackBackground) << 1;
    QTest::newRow("offset by a click") << Command(clickOffset) << 1;
    QTest::newRow("transparent colour") << Command(clickTransparentColour) << 1;
    QTest::newRow("paste") << Command(paste) << 1;
    QTest::newRow("range offsets") << Command(rangeOffsets) << 2;
    QTest::newRow("delete") << Command(deleteCurrent) << 1;
    QTest::newRow("insert and append") << Command(insertAndAppend) << 2;
    QTest::newRow("all in a row") << Command(everything) << 11;
}

void TstPicEditUndo::undoRedoSaveWhatDirectChangesSave()
{
    QFETCH(Command, command);
    QFETCH(int, steps);
    Session s;
    const QByteArray loaded = fileBytes(s.picPath());
    // The title carries "*" only between a change and a save.
    QCOMPARE(s.caption(), QStringLiteral("pic图片编辑"));
    command(s);
    QCOMPARE(s.caption(), QStringLiteral("pic图片编辑*"));
    const QByteArray direct = s.save();
    QVERIFY(direct != loaded);
    QCOMPARE(s.caption(), QStringLiteral("pic图片编辑"));

    // undoAll returns how many steps it undid; with all undone, saving writes the loaded bytes
    // again.
    QCOMPARE(undoAll(s.form.get()), steps);
    QCOMPARE(s.save(), loaded);
    // The spin boxes follow the current picture after undo and after redo.
    QCOMPARE(s.spin("SpinEdit2")->value(), s.form->pictures()[size_t(s.form->currentPicture())].xs);
    // Redoing every step brings back exactly the bytes the direct change saved.
    QCOMPARE(redoAll(s.form.get()), steps);
    QCOMPARE(s.save(), direct);
    QCOMPARE(s.spin("SpinEdit3")->value(), s.form->pictures()[size_t(s.form->currentPicture())].ys);
}

void TstPicEditUndo::closingAsksAboutChanges_data()
{
    // answers are texts queued for the close question; closes is close()'s result; written says
    // whether the file changed.
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("answers");  // the question's
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("no change: no question") << false << QStringList() << true << false;
    QTest::newRow("保存: into the file read, no dialog") << true << QStringList{QStringLiteral("保存")} << true << true;
    QTest::newRow("不保存") << true << QStringList{QStringLiteral("不保存")} << true << false;
    QTest::newRow("取消") << true << QStringList{QStringLiteral("取消")} << false << false;
}

void TstPicEditUndo::closingAsksAboutChanges()
{
    QFETCH(bool, changed);
    QFETCH(QStringList, answers);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    Session s;
    const QByteArray before = fileBytes(s.picPath());
    // The change deletes one of three pictures, so a saved file is shorter than before.
    if (changed)
        deleteCurrent(s);
    for (const QString& a : answers)
        s.prompts.queueText(a);
    QCOMPARE(s.form->close(), closes);
    // The question is shown exactly once when there is a change and never otherwise.
    QCOMPARE(s.prompts.shown.count(EditorUndo::questionText()), changed ? 1 : 0);
    QCOMPARE(fileBytes(s.picPath()) != before, written);
    if (written)
        QCOMPARE(fileBytes(s.picPath()).size() < before.size(), true);
    // "不保存" closes yet leaves the mark, and "取消" keeps both the window and the mark.
    QCOMPARE(s.form->isWindowModified(), changed && !written);
}

void TstPicEditUndo::openingAnotherFileAsks()
{
    Session s;
    const QString other = s.path("other.pic");
    // other.pic holds one picture; after the delete the editor shows two.
    QVERIFY(writePicFile(other, {newPicData(imageToPngBytes(halves(4)))}));
    deleteCurrent(s);
    // Cancelling the question keeps the edited pictures and their mark.
    s.prompts.queueText(QStringLiteral("取消"));
    s.form->openFile(other);
    QCOMPARE(s.form->pictures().size(), 2u);
    QVERIFY(s.form->isWindowModified());
    // "不保存" drops the changes, loads the one picture and leaves an empty undo stack.
    s.prompts.queueText(QStringLiteral("不保存"));
    s.form->openFile(other);
    QCOMPARE(s.form->pictures().size(), 1u);
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(stepCount(s.form.get()), 0);
    // Only the two pic files exist: neither answer wrote a file under another name.
    QCOMPARE(QDir(s.tmp.path()).entryList({QStringLiteral("*.pic")}), (QStringList{QStringLiteral("other.pic"), QStringLiteral("pictures.pic")}));
}

QTEST_MAIN(TstPicEditUndo)
#include "tst_picfileeditorundo.moc"
