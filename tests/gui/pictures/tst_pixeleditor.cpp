// PixelEditor driven as a user would: zoom, tools, resize, turns, custom colour
// and saving back to RLE8 in the viewer mode.

#include "support/testgame.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/pictures/pixeleditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// A grey ramp: entry i is (i, i, i), except 200 = pure red.
PaletteTable testPalette()
{
    // The rgb table holds three bytes per entry, so entry i starts at i*3.
    PaletteTable p;
    for (int i = 0; i < 256; ++i)
        p.rgb[size_t(i) * 3] = p.rgb[size_t(i) * 3 + 1] = p.rgb[size_t(i) * 3 + 2] = uint8_t(i);
    // Entry 200 starts at byte 600, which is 200*3. Its red is 252, so (255, 0, 0) matches it more
    // closely than any grey entry.
    p.rgb[600] = 252, p.rgb[601] = 0, p.rgb[602] = 0;
    return p;
}

// A bitmap whose every pixel has its own colour, so any misplaced pixel shows.
QImage numberedBitmap(int width, int height)
{
    // Pixel (x, y) gets the colour (x, y, 7), which is distinct for each pixel while both sides
    // are at most 256.
    QImage b(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, qRgb(x, y, 7));
    return b;
}

// As in the other tests, services must be declared after ctx and prompts, and form last, so that
// the editor is destroyed before them.
struct Editor {
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PixelEditor> form = std::make_unique<PixelEditor>(services);

    void open(QSize size, int x = 0, int y = 0)
    {
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(qRgb(0, 0, 0));
        openWith(bitmap, x, y);
    }
    void openWith(const QImage& bitmap, int x = 0, int y = 0)
    {
        // The editor opens with the test palette each time, and 5 is passed as the picture's
        // number.
        form->openForViewer(bitmap, x, y, testPalette(), 5);
        form->show();
    }
    QRgb at(int x, int y) const { return form->bitmap().pixel(x, y); }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    // The press uses picture coordinates, so the zoom does not affect it.
    void paint(QPoint pixel, QRgb colour)
    {
        form->setCurrentColour(colour);
        form->chooseTool(PixelEditor::Paint);
        form->pressPicture(pixel, Qt::LeftButton);
    }
};

} // namespace

class TstPixelEditor : public QObject {
    Q_OBJECT
private slots:
    void zoomEightPaintsTheClickedPixel();
    void wheelStepsThroughTheZoomList();
    void toolsPickPaintAndClear();
    void resizeFillsWithTheTransparentColour();
    void turnsExchangeSizeAndOffsets();
    void turnsAndMirrorsMoveEveryPixel_data();
    void turnsAndMirrorsMoveEveryPixel();
    void customColourIsMatchedWhenStored();
    void typedNonNumbersAreToldInChinese_data();
    void typedNonNumbersAreToldInChinese();
    void clipboardRoundTrip();
    void importModeHidesViewerControls();
    void everyPaletteColourCanBeClicked_data();
    void everyPaletteColourCanBeClicked();
    void screenshotAtZoomEight();
};

// At zoom 8 a 10 by 10 picture takes an 80 by 80 canvas. The click at (17, 9) falls on pixel
// (17/8, 9/8) = (2, 1), while its neighbour (1, 1) stays black, and the canvas grab shows the new
// colour at the clicked point.
void TstPixelEditor::zoomEightPaintsTheClickedPixel()
{
    Editor e;
    e.open(QSize(10, 10));
    named<QComboBox>(e.form.get(), "ComboBox1")->setCurrentText(QStringLiteral("8"));
    QCOMPARE(e.form->zoom(), 8);
    auto* canvas = named<PixelCanvas>(e.form.get(), "Image1");
    QCOMPARE(canvas->size(), QSize(80, 80));
    e.form->setCurrentColour(qRgb(200, 200, 200));
    named<QToolButton>(e.form.get(), "SpeedButton1")->click();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(17, 9));
    QCOMPARE(e.at(2, 1), qRgb(200, 200, 200));
    QCOMPARE(e.at(1, 1), qRgb(0, 0, 0));
    QCOMPARE(canvas->grab().toImage().pixel(17, 9), qRgb(200, 200, 200));
}

// The zoom comes from a list, not from adding the step: -2 gives 4, -9 gives 16, and then +1 goes
// back to 8.
void TstPixelEditor::wheelStepsThroughTheZoomList()
{
    Editor e;
    e.open(QSize(4, 4));
    e.form->wheelZoom(-2);
    QCOMPARE(e.form->zoom(), 4);
    e.form->wheelZoom(-9);
    QCOMPARE(e.form->zoom(), 16);
    e.form->wheelZoom(1);
    QCOMPARE(e.form->zoom(), 8);
}

void TstPixelEditor::toolsPickPaintAndClear()
{
    Editor e;
    QImage bitmap(6, 3, QImage::Format_RGB32);
    bitmap.fill(qRgb(0, 0, 0));
    bitmap.setPixel(4, 2, qRgb(50, 50, 50));
    e.openWith(bitmap);
    // PickOrPaint takes the colour with the left button and paints with the right, and neither
    // SpeedButton1 nor SpeedButton2 shows as checked for it.
    e.form->chooseTool(PixelEditor::PickOrPaint);  // left picks, right paints
    e.form->pressPicture(QPoint(4, 2), Qt::LeftButton);
    QCOMPARE(e.form->currentColour(), qRgb(50, 50, 50));
    e.form->pressPicture(QPoint(0, 0), Qt::RightButton);
    QCOMPARE(e.at(0, 0), qRgb(50, 50, 50));
    QVERIFY(!named<QToolButton>(e.form.get(), "SpeedButton1")->isChecked());
    QVERIFY(!named<QToolButton>(e.form.get(), "SpeedButton2")->isChecked());
    // Every black pixel becomes the transparent colour; stored, they are skipped.
    e.form->chooseTool(PixelEditor::MakeTransparent);
    e.form->pressPicture(QPoint(1, 1), Qt::LeftButton);
    QCOMPARE(e.at(1, 1), TransparentKeyColor);
    QCOMPARE(e.at(0, 0), qRgb(50, 50, 50));
    // Button3 stores the picture, and rendering the stored RLE8 shows the transparent pixel with
    // alpha 0 while the painted one keeps its colour.
    named<QPushButton>(e.form.get(), "Button3")->click();
    const QImage back = renderRLE8(e.form->storedPicture(), testPalette());
    QCOMPARE(qAlpha(back.pixel(1, 1)), 0);
    QCOMPARE(back.pixel(0, 0), qRgb(50, 50, 50));
    // No tool down: clicks do nothing.
    e.form->chooseTool(PixelEditor::MakeTransparent, false);
    e.form->pressPicture(QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(e.at(2, 2), TransparentKeyColor);
}

void TstPixelEditor::resizeFillsWithTheTransparentColour()
{
    Editor e;
    // Edit1 and Edit2 hold the width and height, and Edit3 and Edit4 hold the two offsets, here 3
    // and 4.
    e.open(QSize(10, 10), 3, 4);
    QCOMPARE(e.edit("Edit1")->text(), QStringLiteral("10"));
    QCOMPARE(e.edit("Edit3")->text(), QStringLiteral("3"));
    e.edit("Edit1")->setText(QStringLiteral("12"));
    e.edit("Edit2")->setText(QStringLiteral("11"));
    e.edit("Edit4")->setText(QStringLiteral("9"));
    named<QPushButton>(e.form.get(), "Button5")->click();
    QCOMPARE(e.form->bitmap().size(), QSize(12, 11));
    // Resizing from 10 by 10 to 12 by 11 keeps the old pixels at their places; the new column 11
    // and row 10 get the transparent key colour.
    QCOMPARE(e.at(9, 9), qRgb(0, 0, 0));
    QCOMPARE(e.at(11, 0), TransparentKeyColor);
    QCOMPARE(e.at(0, 10), TransparentKeyColor);
    QCOMPARE(e.form->yOffset(), 9);
    // An entry that is not a number leaves the size as it was and shows the quoted entry in the
    // message.
    e.edit("Edit1")->setText(QStringLiteral("x"));
    e.form->applySize();
    QCOMPARE(e.form->bitmap().size(), QSize(12, 11));
    QCOMPARE(e.prompts.shown.last(), QStringLiteral("“x”不是有效的整数"));
}

void TstPixelEditor::turnsExchangeSizeAndOffsets()
{
    Editor e;
    e.open(QSize(30, 20), 5, 7);
    e.paint(QPoint(1, 0), qRgb(9, 9, 9));
    // Pixel (1, 0) of the 30 by 20 picture goes to (0, 30-1-1) = (0, 28). The turn swaps the
    // offsets, so Edit3 shows 7 and Edit4 shows 5.
    e.form->rotateCounterClockwise();  // (x, y) -> (y, width-1-x)
    QCOMPARE(e.form->bitmap().size(), QSize(20, 30));
    QCOMPARE(e.at(0, 28), qRgb(9, 9, 9));
    QCOMPARE(e.edit("Edit3")->text(), QStringLiteral("7"));
    QCOMPARE(e.edit("Edit4")->text(), QStringLiteral("5"));
    e.form->rotateClockwise();  // and back
    QCOMPARE(e.at(1, 0), qRgb(9, 9, 9));
    e.form->rotateClockwise();  // clockwise: (x, y) -> (height-1-y, x)
    // Clockwise from (1, 0) in 30 by 20 gives (20-1-0, 1) = (19, 1).
    QCOMPARE(e.at(19, 1), qRgb(9, 9, 9));
    e.form->rotateClockwise();  // two clockwise turns make a half turn
    // Clockwise again from (19, 1) in 20 by 30 gives (30-1-1, 19) = (28, 19).
    QCOMPARE(e.at(28, 19), qRgb(9, 9, 9));
    e.form->mirrorLeftRight();
    // Left-right in width 30 gives (29-28, 19) = (1, 19), and top-bottom in height 20 then gives
    // (1, 0).
    QCOMPARE(e.at(1, 19), qRgb(9, 9, 9));
    e.form->mirrorTopBottom();
    QCOMPARE(e.at(1, 0), qRgb(9, 9, 9));
}

void TstPixelEditor::turnsAndMirrorsMoveEveryPixel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("sizeSwaps");
    QTest::newRow("水平翻转") << "Button6" << false;
    QTest::newRow("上下翻转") << "Button7" << false;
    QTest::newRow("逆时针转90") << "Button8" << true;
    QTest::newRow("顺时针转90") << "Button9" << true;
}

// Pixel by pixel against the rules the window promises: left-right
// (x, y) -> (w-1-x, y), top-bottom (x, y) -> (x, h-1-y), counter-clockwise
// (x, y) -> (y, w-1-x), clockwise (x, y) -> (h-1-y, x).
void TstPixelEditor::turnsAndMirrorsMoveEveryPixel()
{
    QFETCH(QString, button);
    QFETCH(bool, sizeSwaps);
    // In a 7 by 4 picture width and height differ, so a swap that goes wrong, or a formula that
    // uses the wrong side, fails the comparison.
    const int w = 7, h = 4;
    const QImage before = numberedBitmap(w, h);
    Editor e;
    e.openWith(before);
    named<QPushButton>(e.form.get(), qPrintable(button))->click();
    const QImage& after = e.form->bitmap();
    QCOMPARE(after.size(), sizeSwaps ? QSize(h, w) : QSize(w, h));
    // The format is checked too: the turns must not change the editor's pixel format.
    QCOMPARE(after.format(), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QPoint to = button == QLatin1String("Button6")   ? QPoint(w - 1 - x, y)
                            : button == QLatin1String("Button7")   ? QPoint(x, h - 1 - y)
                            : button == QLatin1String("Button8")   ? QPoint(y, w - 1 - x)
                                                                   : QPoint(h - 1 - y, x);
            QCOMPARE(after.pixel(to), before.pixel(x, y));
        }
}

// The colour FF0000 entered through Button4's question is painted exactly. It becomes a palette
// index only when stored, where entry 200 (252, 0, 0) is the closest. The answer zz then leaves
// the colour as it was.
void TstPixelEditor::customColourIsMatchedWhenStored()
{
    Editor e;
    e.open(QSize(3, 1));
    e.form->setCurrentColour(qRgb(0x12, 0xAB, 0x0F));
    e.prompts.queueText(QStringLiteral("FF0000"));
    named<QPushButton>(e.form.get(), "Button4")->click();
    QCOMPARE(e.form->currentColour(), qRgb(255, 0, 0));
    e.form->chooseTool(PixelEditor::Paint);
    e.form->pressPicture(QPoint(1, 0), Qt::LeftButton);
    QCOMPARE(e.at(1, 0), qRgb(255, 0, 0));  // painted as entered
    e.form->storePicture();
    QVERIFY(e.form->pictureStored());
    // Byte 12 is the index of pixel x = 1 in the first row.
    QCOMPARE(uint8_t(e.form->storedPicture()[8 + 4]), 200);  // row: 3, 0, 3, idx0, idx1, ...
    e.prompts.queueText(QStringLiteral("zz"));
    e.form->enterCustomColour();
    QCOMPARE(e.form->currentColour(), qRgb(255, 0, 0));
}

void TstPixelEditor::typedNonNumbersAreToldInChinese_data()
{
    QTest::addColumn<QString>("entry");  // the box typed into, or the button whose question is answered
    QTest::addColumn<QString>("typed");
    QTest::newRow("自定义颜色") << "Button4" << "zz";
    QTest::newRow("width") << "Edit1" << "abc";
    QTest::newRow("height, a fraction") << "Edit2" << "1.5";
    QTest::newRow("x offset, empty") << "Edit3" << "";
    QTest::newRow("y offset, a sign alone") << "Edit4" << "-";
}

// Every number entry of the window tells the same Chinese message and changes nothing.
void TstPixelEditor::typedNonNumbersAreToldInChinese()
{
    // Each row checks that the message appears exactly once, as the last prompt, and that neither
    // the size nor the colour changes.
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    Editor e;
    e.open(QSize(4, 3));
    const QRgb colour = e.form->currentColour();
    // Button4 reads its text from the queued answer, while the four boxes are read only when
    // Button5 applies the size.
    if (entry == QLatin1String("Button4")) {
        e.prompts.queueText(typed);
        named<QPushButton>(e.form.get(), "Button4")->click();
    } else {
        e.edit(entry.toLatin1().constData())->setText(typed);
        named<QPushButton>(e.form.get(), "Button5")->click();
    }
    const QString told = QStringLiteral("“%1”不是有效的整数").arg(typed);
    QCOMPARE(e.prompts.shown.last(), told);
    QCOMPARE(e.prompts.shown.count(told), 1);
    QCOMPARE(e.form->bitmap().size(), QSize(4, 3));
    QCOMPARE(e.form->currentColour(), colour);
}

void TstPixelEditor::clipboardRoundTrip()
{
    Editor e;
    e.open(QSize(5, 4));
    e.paint(QPoint(2, 2), qRgb(1, 2, 3));
    // Button1 copies the 5 by 4 picture and Button2 pastes it into a 1 by 1 picture. The paste
    // brings back the size, the painted pixel, and the width shown in Edit1.
    named<QPushButton>(e.form.get(), "Button1")->click();
    e.open(QSize(1, 1));
    named<QPushButton>(e.form.get(), "Button2")->click();
    QCOMPARE(e.form->bitmap().size(), QSize(5, 4));
    QCOMPARE(e.at(2, 2), qRgb(1, 2, 3));
    QCOMPARE(e.edit("Edit1")->text(), QStringLiteral("5"));
}

void TstPixelEditor::importModeHidesViewerControls()
{
    Editor e;
    PaletteTable own = testPalette();
    // Byte 3 is the red of entry 1, which is 1 in the grey ramp, so 77 marks the import palette.
    own.rgb[3] = 77;
    e.form->setImportPalette(own, 256);
    e.open(QSize(2, 2));
    QCOMPARE(e.form->palette().rgb[3], uint8_t(1));  // the viewer's palette while open
    // endSession brings back the import palette that was set before the viewer session.
    e.form->endSession();
    QCOMPARE(e.form->palette().rgb[3], uint8_t(77));
    e.form->openForImport(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(named<QWidget>(e.form.get(), "Panel2")->isHidden());
    QVERIFY(named<QToolButton>(e.form.get(), "SpeedButton4")->isHidden());
    QVERIFY(named<QLabel>(e.form.get(), "Label7")->text().isEmpty());
    e.form->setImportPalette(own, 20);
    const QRgb before = e.form->currentColour();
    // The palette cells are 12 pixels wide with 16 per row. The point (60, 12) is column 5 of row
    // 1, which is index 21 and so beyond 20 entries, and the colour stays as it was.
    e.form->clickPalette(QPoint(12 * 5, 12 * 1));  // index 21: beyond the 20 entries
    QCOMPARE(e.form->currentColour(), before);
    // The point (38, 2) is column 3 of row 0, which is index 3, so it takes the import palette's
    // entry 3.
    e.form->clickPalette(QPoint(12 * 3 + 2, 2));
    QCOMPARE(e.form->currentColour(), own.argb(3));
}

void TstPixelEditor::everyPaletteColourCanBeClicked_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("viewer");
    // Each window size is tried with the viewer controls and without them.
    for (const QSize size : {QSize(900, 660), QSize(640, 480)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(name + QStringLiteral(" viewer"))) << size << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" import"))) << size << false;
    }
}

// A real click where colour 250 is drawn must reach the palette grid: no
// other control may lie over the grid's last rows, and no text is cut.
void TstPixelEditor::everyPaletteColourCanBeClicked()
{
    QFETCH(QSize, window);
    QFETCH(bool, viewer);
    Editor e;
    if (viewer)
        e.open(QSize(40, 40));
    else
        e.form->openForImport(QImage(40, 40, QImage::Format_RGB32));
    e.form->setImportPalette(testPalette(), 256);
    e.form->resize(window);
    e.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(e.form.get()));
    QCOMPARE(controlThatDoesNotFit(e.form.get()), QString());
    auto* grid = named<QLabel>(e.form.get(), "Image2");
    for (int index : {0, 15, 240, 250, 255}) {
        // For index 250 the cell centre is (10*12+6, 15*12+6) = (126, 186).
        const QPoint inGrid((index % 16) * 12 + 6, (index / 16) * 12 + 6);
        const QPoint inWindow = grid->mapTo(e.form.get(), inGrid);
        QVERIFY2(e.form->rect().contains(inWindow), qPrintable(QStringLiteral("colour %1 lies outside").arg(index)));
        // childAt must return the grid itself: any other widget there would take the real click.
        QWidget* under = e.form->childAt(inWindow);
        QVERIFY2(under == grid, qPrintable(QStringLiteral("colour %1 is covered by %2").arg(index).arg(
                                    under ? under->objectName() + QLatin1Char(' ') + under->metaObject()->className()
                                          : QStringLiteral("nothing"))));
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(e.form.get(), inWindow));
        // A click at the centre of each cell must choose exactly that entry.
        QCOMPARE(e.form->currentColour(), e.form->palette().argb(index));
    }
}

void TstPixelEditor::screenshotAtZoomEight()
{
    SCREENSHOT_FOLDER_OR_SKIP(dir);
    TestGame game;
    Editor e;
    PaletteTable palette;
    QVERIFY(readPaletteFile(game.file(QStringLiteral("data/mmap.col")), palette));
    PictureGroup group;
    QVERIFY(readPictureGroup(game.file(QStringLiteral("data/smap.idx")), game.file(QStringLiteral("data/smap.grp")), group));
    // The header's offsets are read so that the editor opens with the same offsets as the picture
    // in the group.
    const QByteArray& picture = group[43].data;  // the hero walking
    RLE8Header h;
    readRLE8Header(picture, h);
    e.form->openForViewer(bitmapFromRLE8(picture, palette), h.xOffset, h.yOffset, palette, 43);
    e.form->resize(1000, 760);
    e.form->show();
    e.form->setZoom(8);
    named<QCheckBox>(e.form.get(), "CheckBox1")->setChecked(true);
    e.form->chooseTool(PixelEditor::Paint);
    // The current colour is set to palette index 106.
    e.form->setCurrentColour(palette.argb(6 * 16 + 10));
    // The short wait lets the window paint before the grab.
    QTest::qWait(30);
    QVERIFY(saveScreenshot(e.form.get(), dir, QStringLiteral("pixeleditor_zoom8")));
}

QTEST_MAIN(TstPixelEditor)
#include "tst_pixeleditor.moc"
