// The undo stacks of ImzEditor and of its entry editor ImzEntryEditor, their
// "*" marks and their questions, on a pack and a folder of four entries.

#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/imzentryeditor.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/undotest.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Encodes a width-by-2 image filled with red at the given shade as PNG bytes in memory, so frames
// made with different shades or widths compare unequal as bytes.
QByteArray pngBytes(int shade, int width = 3)
{
    QImage image(width, 2, QImage::Format_ARGB32);
    image.fill(qRgba(shade, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Entries 0, 1 and 3 have one frame, entry 2 has two; offsets (i, 10 + i).
Timz fourEntries()
{
    Timz imz;
    imz.imzPNG.resize(4);
    for (int i = 0; i < 4; ++i) {
        imz.imzPNG[size_t(i)].x = qint16(i);
        imz.imzPNG[size_t(i)].y = qint16(10 + i);
        // The shade is 40 * i, so entries 0 to 3 get 0, 40, 80 and 120, and entry 2's second frame
        // gets 81, which keeps every frame's bytes distinct.
        std::vector<QByteArray> frames{pngBytes(40 * i)};
        if (i == 2)
            frames.push_back(pngBytes(40 * i + 1));
        setImzFrames(imz.imzPNG[size_t(i)], frames);
    }
    return imz;
}

// Wraps one entry in a one-entry pack and encodes it, which gives two states of an entry a byte
// form that QCOMPARE can check.
QByteArray entryBytes(const TimzPng& entry)
{
    Timz one;
    one.imzPNG = {entry};
    return imzPackBytes(one);
}

// Builds a temporary game with the pack scene.imz, the folder pngs/ with index.ka and one PNG per
// frame, and a spare framefile.png, then shows an ImzEditor on the pack or the folder. Members are
// destroyed in reverse order, so form goes before the temporary directory it reads.
struct Session {
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    GameContext ctx;
    // services holds ctx and prompts, which are declared above it and so are constructed first.
    AppServices services{ctx, prompts};
    std::unique_ptr<ImzEditor> form;

    explicit Session(bool folderMode = false)
    {
        ctx.config.iniPath = path("Vastor.ini");
        ctx.config.programDir = tmp.path() + QLatin1Char('/');
        const Timz imz = fourEntries();
        writeImzPackFile(imz, packPath());
        putFile(path("framefile.png"), pngBytes(200, 5));
        QDir().mkpath(folder());
        writeImzFolderIndex(imz, folder(), QStringLiteral("index.ka"));
        // Entry 2 has two frames, so its files follow the entry_frame pattern; the shade is the
        // name's first character code, so the files differ from one another.
        for (const char* name : {"0.png", "1.png", "2_0.png", "2_1.png", "3.png"})
            putFile(folder() + QString::fromLatin1(name), pngBytes(name[0]));
        form = std::make_unique<ImzEditor>(services);
        // The popup call is replaced with a no-op, so onEntry's right click shows no menu.
        form->popupMenu = [](QPoint) {};
        form->resize(900, 600);
        form->show();
        // true shows the pack file, false shows the folder with its index.
        form->showPack(folderMode ? folder() : packPath(), !folderMode);
    }
    QString path(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
    QString packPath() const { return path("scene.imz"); }
    QString folder() const { return path("pngs/"); }
    QString indexPath() const { return folder() + QStringLiteral("index.ka"); }
    void onEntry(int n) const
    {
        // Ten cells per row: entry n sits in column n % 10 and row n / 10, and the offsets +5 and
        // +20 land inside the cell; for n = 2 the point is (2 * cellWidth + 5, 20).
        form->releaseGrid(QPoint((n % 10) * form->cellWidth() + 5, (n / 10) * ImzEditor::cellHeight() + 20),
                          Qt::RightButton);
    }
    void trigger(const char* action) const { named<QAction>(form.get(), action)->trigger(); }
    void save() const { named<QPushButton>(form.get(), "Button4")->click(); }
    // The shown caption carries a trailing "*" while there are unsaved changes.
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
};

using Command = std::function<void(Session&)>;

void insertEntry(Session& s)
{
    // The answer is queued before the action, because the action asks for the frame file while it
    // runs.
    s.prompts.queueText(s.path("framefile.png"));
    s.onEntry(1);
    s.trigger("N2");
}

void deleteEntry(Session& s)
{
    s.onEntry(2);
    s.trigger("N3");
}

void appendEntry(Session& s)
{
    // Appending needs no entry under the pointer, so unlike insertEntry there is no onEntry call.
    s.prompts.queueText(s.path("framefile.png"));
    s.trigger("N4");
}

void deleteLastEntry(Session& s)
{
    s.trigger("N5");
}

// Many changes in the entry editor come back as one step of the pack.
void editEntry(Session& s)
{
    // The scripted editor replaces the modal run: the click sets entry 2's offsets to (3, 4) and
    // one frame is appended, yet the pack's undo stack gains one step.
    s.form->execEditor = [&s](ImzEntryEditor& editor) {
        editor.clickFrame(QPoint(3, 4));
        s.prompts.queueText(s.path("framefile.png"));
        editor.appendFrame();
        editor.save();
        return editor.result();
    };
    s.onEntry(2);
    s.trigger("N1");
}

void everything(Session& s)
{
    // Each of the five commands adds one undo step, which is why the "all in a row" row expects 5.
    for (const Command& c : {insertEntry, deleteEntry, appendEntry, deleteLastEntry, editEntry})
        c(s);
}

// An entry editor on entry 2 of the pack (two frames), alone.
struct EntryEditor {
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    ImzEntryEditor form{services, fourEntries().imzPNG[2]};

    EntryEditor()
    {
        putFile(frameFile(), pngBytes(99, 4));
        putFile(otherFrameFile(), pngBytes(77, 6));
        form.initial(false);
        form.show();
    }
    QString frameFile() const { return tmp.filePath(QStringLiteral("f.png")); }
    QString otherFrameFile() const { return tmp.filePath(QStringLiteral("g.png")); }
    void pick(bool other = false) { prompts.queueText(other ? otherFrameFile() : frameFile()); }
    // Saves first, so the bytes reflect what the editor committed to its entry, not only what it
    // shows.
    QByteArray saved()
    {
        form.save();
        return entryBytes(form.entry());
    }
};

using EntryChange = std::function<void(EntryEditor&)>;

void clickOffsets(EntryEditor& e)
{
    e.form.clickFrame(QPoint(5, 6));
}

void typeOffsets(EntryEditor& e)
{
    named<QLineEdit>(&e.form, "Edit1")->setText(QStringLiteral("-4"));
    named<QLineEdit>(&e.form, "Edit2")->setText(QStringLiteral("8"));
    named<QPushButton>(&e.form, "Button2")->click();
}

// Insert, replace, delete and append are four steps; each step that asks for a file has its answer
// queued just before it.
void frameEdits(EntryEditor& e)
{
    e.pick();
    e.form.insertFrame();
    e.pick(true);
    e.form.replaceFrame();
    e.form.deleteFrame();
    e.pick();
    e.form.appendFrame();
}

// One click step, four frame steps and one typed step make the 6 that the data row expects.
void allEntryChanges(EntryEditor& e)
{
    clickOffsets(e);
    frameEdits(e);
    typeOffsets(e);
}

} // namespace

// These declarations let the std::function types serve as QTest data columns.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(EntryChange)

class TstImzFormUndo : public QObject {
    Q_OBJECT
private slots:
    void packUndoRedoSaveWhatDirectChangesSave_data();
    void packUndoRedoSaveWhatDirectChangesSave();
    void folderOffsetsUndoAndCloseQuestionSaveTheIndex();
    void closingThePackEditorAsks_data();
    void closingThePackEditorAsks();
    void showingAnotherPackAsksAndSavesTheShownOne();
    void entryUndoRedoSaveWhatDirectChangesSave_data();
    void entryUndoRedoSaveWhatDirectChangesSave();
    void closingTheEntryEditorAsks_data();
    void closingTheEntryEditorAsks();
};

void TstImzFormUndo::packUndoRedoSaveWhatDirectChangesSave_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("steps");
    QTest::newRow("insert") << Command(insertEntry) << 1;
    QTest::newRow("delete") << Command(deleteEntry) << 1;
    QTest::newRow("append") << Command(appendEntry) << 1;
    QTest::newRow("delete the last") << Command(deleteLastEntry) << 1;
    QTest::newRow("entry editor") << Command(editEntry) << 1;
    QTest::newRow("all in a row") << Command(everything) << 5;
}

// Checks the caption's "*", that the direct save changes the file, that undoing exactly steps
// steps and saving rewrites the loaded bytes, and that redoing them and saving rewrites the direct
// bytes.
void TstImzFormUndo::packUndoRedoSaveWhatDirectChangesSave()
{
    QFETCH(Command, command);
    QFETCH(int, steps);
    Session s;
    const QByteArray loaded = fileBytes(s.packPath());
    QCOMPARE(s.caption(), QStringLiteral("Imz文件编辑"));
    command(s);
    QCOMPARE(s.caption(), QStringLiteral("Imz文件编辑*"));
    s.save();
    const QByteArray direct = fileBytes(s.packPath());
    QVERIFY(direct != loaded);
    QCOMPARE(s.caption(), QStringLiteral("Imz文件编辑"));

    // The count returned by undoAll must match the steps column; undoing must also bring the pack
    // back to its four entries.
    QCOMPARE(undoAll(s.form.get()), steps);
    QCOMPARE(int(s.form->pack().imzPNG.size()), 4);
    s.save();
    QCOMPARE(fileBytes(s.packPath()), loaded);
    QCOMPARE(redoAll(s.form.get()), steps);
    s.save();
    QCOMPARE(fileBytes(s.packPath()), direct);
    // The menu offers the pair after its own entries.
    const QList<QAction*> entries = named<QMenu>(s.form.get(), "PopupMenu1")->actions();
    // The second-to-last action is the undo entry and the last one is redo.
    QCOMPARE(entries.value(entries.size() - 2)->text(), QStringLiteral("撤销"));
    QCOMPARE(entries.last()->text(), QStringLiteral("重做"));
}

// In the folder mode only offsets change, and saving writes the index.
void TstImzFormUndo::folderOffsetsUndoAndCloseQuestionSaveTheIndex()
{
    Session s(true);
    const QByteArray index = fileBytes(s.indexPath());
    editEntry(s);  // frames cannot change here: only the offsets come back
    // The click and the appended frame yield a single step, and x becomes 3 from the click at (3,
    // 4).
    QCOMPARE(stepCount(s.form.get()), 1);
    QCOMPARE(s.form->pack().imzPNG[2].x, qint16(3));
    undoAll(s.form.get());
    QCOMPARE(s.form->pack().imzPNG[2].x, qint16(2));
    redoAll(s.form.get());
    // The queued answer picks saving when close asks, so the close goes ahead and the index is
    // written.
    s.prompts.queueText(QStringLiteral("保存"));
    QVERIFY(s.form->close());
    Timz back;
    QVERIFY(readImzFolderIndex(s.folder(), QStringLiteral("index.ka"), back));
    QCOMPARE(back.imzPNG[2].x, qint16(3));
    QCOMPARE(back.imzPNG[2].y, qint16(4));
    // Only offset values change, so the rewritten index keeps its size.
    QCOMPARE(fileBytes(s.indexPath()).size(), index.size());
}

void TstImzFormUndo::closingThePackEditorAsks_data()
{
    // The shared rows supply the changed, answer, closes and written columns.
    closeQuestionRows();
}

void TstImzFormUndo::closingThePackEditorAsks()
{
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    Session s;
    const QByteArray loaded = fileBytes(s.packPath());
    if (changed)
        deleteLastEntry(s);
    s.prompts.queueText(answer);
    QCOMPARE(s.form->close(), closes);
    // The question appears only when something is unsaved.
    QCOMPARE(s.prompts.shown.count(EditorUndo::questionText()), changed ? 1 : 0);
    QCOMPARE(fileBytes(s.packPath()) != loaded, written);
    // The "*" remains only when there was a change and the answer did not write it.
    QCOMPARE(s.form->isWindowModified(), changed && !written);
}

// Showing another pack sets the path box first: the question's save must
// still write the pack that is shown to the file it came from.
void TstImzFormUndo::showingAnotherPackAsksAndSavesTheShownOne()
{
    Session s;
    const QString other = s.path("other.imz");
    Timz one = fourEntries();
    one.imzPNG.resize(1);
    QVERIFY(writeImzPackFile(one, other));
    const QByteArray otherBytes = fileBytes(other);
    appendEntry(s);
    // Cancelling at the question must leave everything as it was: five entries, the pack path in
    // the box and the pack mode.
    s.prompts.queueText(QStringLiteral("取消"));
    s.form->showPack(s.folder(), false);
    QCOMPARE(int(s.form->pack().imzPNG.size()), 5);
    QCOMPARE(named<QLineEdit>(s.form.get(), "Edit2")->text(), s.packPath());
    QCOMPARE(s.form->getEditMode(), ImzEditMode::ImzMode);

    s.prompts.queueText(QStringLiteral("保存"));
    // Saving at the question writes the five-entry pack to scene.imz while other.imz stays byte
    // for byte the same; afterwards the editor is unmodified and has no undo steps.
    s.form->showPack(other, true);
    QCOMPARE(int(s.form->pack().imzPNG.size()), 1);
    QCOMPARE(fileBytes(other), otherBytes);
    Timz saved;
    QVERIFY(readImzPackFile(s.packPath(), saved));
    QCOMPARE(int(saved.imzPNG.size()), 5);
    QVERIFY(!s.form->isWindowModified());
    QCOMPARE(stepCount(s.form.get()), 0);
}

void TstImzFormUndo::entryUndoRedoSaveWhatDirectChangesSave_data()
{
    QTest::addColumn<EntryChange>("change");
    QTest::addColumn<int>("steps");
    QTest::newRow("offsets by a click") << EntryChange(clickOffsets) << 1;
    QTest::newRow("offsets typed") << EntryChange(typeOffsets) << 1;
    QTest::newRow("insert, replace, delete, append frames") << EntryChange(frameEdits) << 4;
    QTest::newRow("all in a row") << EntryChange(allEntryChanges) << 6;
}

void TstImzFormUndo::entryUndoRedoSaveWhatDirectChangesSave()
{
    QFETCH(EntryChange, change);
    QFETCH(int, steps);
    EntryEditor e;
    // The first save gives the baseline bytes of the unchanged entry.
    const QByteArray loaded = e.saved();
    change(e);
    QCOMPARE(EditorUndo::shownCaption(&e.form), QStringLiteral("图片编辑*"));
    const QByteArray direct = e.saved();
    QVERIFY(direct != loaded);
    QCOMPARE(EditorUndo::shownCaption(&e.form), QStringLiteral("图片编辑"));
    QCOMPARE(undoAll(&e.form), steps);
    QCOMPARE(e.saved(), loaded);
    // Frames are counted from 1, so after undo the current frame must lie between 1 and the
    // entry's frame count.
    QVERIFY(e.form.currentFrame() >= 1 && e.form.currentFrame() <= int(e.form.entry().framedata.size()));
    // Entry 2 was built with x = 2, so undoing every step must show "2" again in Edit1.
    QCOMPARE(named<QLineEdit>(&e.form, "Edit1")->text(), QStringLiteral("2"));
    QCOMPARE(redoAll(&e.form), steps);
    QCOMPARE(e.saved(), direct);
    QVERIFY(e.form.currentFrame() >= 1 && e.form.currentFrame() <= int(e.form.entry().framedata.size()));
}

void TstImzFormUndo::closingTheEntryEditorAsks_data()
{
    // The rows add an escape column, and use "saved" as the name of the column for whether the
    // entry editor saved.
    closeOrEscapeQuestionRows("saved");
}

void TstImzFormUndo::closingTheEntryEditorAsks()
{
    QFETCH(bool, escape);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    EntryEditor e;
    if (changed)
        clickOffsets(e);
    e.prompts.queueText(answer);
    // Both the Escape key and close() must go through the same question.
    if (escape)
        QTest::keyClick(&e.form, Qt::Key_Escape);
    else
        e.form.close();
    QCOMPARE(e.prompts.shown.count(EditorUndo::questionText()), changed ? 1 : 0);
    QCOMPARE(e.form.isVisible(), !closes);
    QCOMPARE(e.form.saved(), saved);
}

QTEST_MAIN(TstImzFormUndo)
#include "tst_imzeditorundo.moc"
