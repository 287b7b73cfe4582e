// PixelEditor's undo stack: a stroke of the mouse is one step keeping its
// rectangle, whole-picture changes are steps, and closing asks about a
// picture changed but not stored.

#include "core/pictures/rle8.h"
#include "core/config/gamecontext.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/undotest.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Entry i is grey (i, i, i): any moved pixel changes the stored bytes.
PaletteTable greyPalette()
{
    // Byte i gets i/3, so entry k is (k, k, k) for k from 0 to 255.
    PaletteTable p;
    for (size_t i = 0; i < 256 * 3; ++i)
        p.rgb[i] = uint8_t(i / 3);
    return p;
}

// Each pixel gets grey 20x+y. In the 8 by 5 picture these values run from 0 to 144 and no two
// pixels share one; for example (3, 2) is 62.
QImage rampBitmap(int width, int height)
{
    QImage b(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, qRgb(20 * x + y, 20 * x + y, 20 * x + y));
    return b;
}

struct Editor {
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PixelEditor> form = std::make_unique<PixelEditor>(services);

    Editor()
    {
        // The picture opens with offsets 2 and 3 and the number 5, which the caption then shows.
        form->openForViewer(rampBitmap(8, 5), 2, 3, greyPalette(), 5);
        form->show();
    }
    // Storing also clears the star, as the test below checks.
    QByteArray stored()
    {
        form->storePicture();
        return form->storedPicture();
    }
    QString caption() const { return EditorUndo::shownCaption(form.get()); }
    // The event is sent straight to the canvas, so no real cursor or window focus is needed.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        PixelCanvas* canvas = named<PixelCanvas>(form.get(), "Image1");
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    /// Paints with the mouse from the first point over the others (zoom 1: a point is a pixel).
    void stroke(const QList<QPoint>& points)
    {
        form->setCurrentColour(qRgb(252, 252, 252));
        form->chooseTool(PixelEditor::Paint);
        mouse(QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
        for (const QPoint& p : points.mid(1))
            mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
    }
};

using Change = std::function<void(Editor&)>;

void stroke(Editor& e)
{
    // The three points are one press, two moves and one release, which make a single undo step.
    e.stroke({{1, 1}, {2, 1}, {3, 2}});
}

void makeTransparent(Editor& e)
{
    e.form->chooseTool(PixelEditor::MakeTransparent);
    e.form->pressPicture(QPoint(4, 4), Qt::LeftButton);
}

void resize(Editor& e)
{
    named<QLineEdit>(e.form.get(), "Edit1")->setText(QStringLiteral("10"));
    // A width and a negative y offset are changed together, and they count as one step.
    named<QLineEdit>(e.form.get(), "Edit4")->setText(QStringLiteral("-6"));
    e.form->applySize();
}

void turnAndMirror(Editor& e)
{
    // The turn and the mirror are separate steps, so this change counts 2.
    e.form->rotateClockwise();
    e.form->mirrorLeftRight();
}

void paste(Editor& e)
{
    QImage pasted(3, 3, QImage::Format_RGB32);
    pasted.fill(qRgb(90, 90, 90));
    // The image goes through the real clipboard, which pasteFromClipboard reads.
    QApplication::clipboard()->setImage(pasted);
    e.form->pasteFromClipboard();
}

void everything(Editor& e)
{
    // The counts add to 1+1+1+2+1+1 = 7, matching the "all in a row" row.
    for (const Change& c : {stroke, makeTransparent, resize, turnAndMirror, paste, stroke})
        c(e);
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TstPixelEditorUndo : public QObject {
    Q_OBJECT
private slots:
    void undoRedoStoreWhatDirectChangesStore_data();
    void undoRedoStoreWhatDirectChangesStore();
    void aStrokeKeepsOnlyItsRectangle();
    void closingAsksAboutChanges_data();
    void closingAsksAboutChanges();
};

void TstPixelEditorUndo::undoRedoStoreWhatDirectChangesStore_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("steps");
    QTest::newRow("stroke") << Change(stroke) << 1;
    QTest::newRow("make transparent") << Change(makeTransparent) << 1;
    QTest::newRow("resize and offsets") << Change(resize) << 1;
    QTest::newRow("turn, then mirror") << Change(turnAndMirror) << 2;
    QTest::newRow("paste") << Change(paste) << 1;
    QTest::newRow("all in a row") << Change(everything) << 7;
}

// Undoing every step must bring back both the bitmap and the stored bytes of the opened picture,
// and redoing every step must bring back those of the changed one. Storing removes the star, and
// opening another picture clears the stack.
void TstPixelEditorUndo::undoRedoStoreWhatDirectChangesStore()
{
    QFETCH(Change, change);
    QFETCH(int, steps);
    Editor e;
    const QImage opened = e.form->bitmap();
    const QByteArray loaded = e.stored();
    QCOMPARE(e.caption(), QStringLiteral("贴图编辑 - 5"));
    change(e);
    QCOMPARE(e.caption(), QStringLiteral("贴图编辑 - 5*"));
    const QImage changed = e.form->bitmap();
    const QByteArray direct = e.stored();
    QVERIFY(direct != loaded);
    QCOMPARE(e.caption(), QStringLiteral("贴图编辑 - 5"));

    QCOMPARE(undoAll(e.form.get()), steps);
    QCOMPARE(e.form->bitmap(), opened);
    QCOMPARE(e.stored(), loaded);
    QCOMPARE(redoAll(e.form.get()), steps);
    QCOMPARE(e.form->bitmap(), changed);
    QCOMPARE(e.stored(), direct);
    // Another picture starts clean, with nothing to undo.
    e.form->openForViewer(rampBitmap(2, 2), 0, 0, greyPalette(), 6);
    QCOMPARE(stepCount(e.form.get()), 0);
    QCOMPARE(e.caption(), QStringLiteral("贴图编辑 - 6"));
}

// On a large picture a short stroke must not keep the picture twice.
void TstPixelEditorUndo::aStrokeKeepsOnlyItsRectangle()
{
    Editor e;
    // A 400 by 300 picture is opened so that a whole copy would be far larger than the stroke's
    // patch.
    e.form->openForViewer(rampBitmap(400, 300), 0, 0, greyPalette(), 7);
    e.stroke({{10, 20}, {11, 20}, {12, 22}});
    e.stroke({{50, 50}});
    QCOMPARE(stepCount(e.form.get()), 2);
    // Command 0 of the stack must be the first stroke's ReplaceStep holding PixelPatch values.
    const auto* first = dynamic_cast<const ReplaceStep<PixelEditor::PixelPatch>*>(EditorUndo::of(e.form.get())->stack()->command(0));
    QVERIFY(first);
    QCOMPARE(first->before().at, QPoint(10, 20));
    // The points (10, 20) through (12, 22) span a 3 by 3 rectangle, so the patch starts at (10,
    // 20) and its corner (2, 2) is pixel (12, 22).
    QCOMPARE(first->before().pixels.size(), QSize(3, 3));
    QCOMPARE(first->after().pixels.pixel(2, 2), qRgb(252, 252, 252));
    QCOMPARE(first->before().pixels.pixel(2, 2), rampBitmap(400, 300).pixel(12, 22));
    // Painting takes the focus from a size box, so Ctrl+Z undoes the stroke, not the box's text.
    QVERIFY(QTest::qWaitForWindowActive(e.form.get()));
    named<QLineEdit>(e.form.get(), "Edit1")->setFocus();
    // At zoom 1 a canvas point is a pixel, so the click paints (70, 71).
    QTest::mouseClick(named<PixelCanvas>(e.form.get(), "Image1"), Qt::LeftButton, {}, QPoint(70, 71));
    QCOMPARE(e.form->bitmap().pixel(70, 71), qRgb(252, 252, 252));
    undoRedoByKeys(QApplication::focusWidget(), 1, 0, 0);
    QCOMPARE(e.form->bitmap().pixel(70, 71), rampBitmap(400, 300).pixel(70, 71));
    // Edit1 still shows 400: the key undid the click's stroke and left the box's text alone.
    QCOMPARE(named<QLineEdit>(e.form.get(), "Edit1")->text(), QStringLiteral("400"));
}

void TstPixelEditorUndo::closingAsksAboutChanges_data()
{
    closeOrEscapeQuestionRows("stored");
}

void TstPixelEditorUndo::closingAsksAboutChanges()
{
    // The rows come from closeOrEscapeQuestionRows. Escape and close() must both ask the question
    // once after a stroke and never when nothing changed.
    QFETCH(bool, escape);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    QFETCH(bool, stored);
    Editor e;
    if (changed)
        stroke(e);
    e.prompts.queueText(answer);
    if (escape)
        QTest::keyClick(e.form.get(), Qt::Key_Escape);
    else
        e.form->close();
    QCOMPARE(e.prompts.shown.count(EditorUndo::questionText()), changed ? 1 : 0);
    QCOMPARE(e.form->isVisible(), !closes);
    QCOMPARE(e.form->pictureStored(), stored);
    // A stored picture renders with the stroke's pixel (1, 1) at 252.
    if (stored)  // what the viewer then takes: the stroke is in it
        QCOMPARE(renderRLE8(e.form->storedPicture(), greyPalette()).pixel(1, 1), qRgb(252, 252, 252));
}

QTEST_MAIN(TstPixelEditorUndo)
#include "tst_pixeleditorundo.moc"
