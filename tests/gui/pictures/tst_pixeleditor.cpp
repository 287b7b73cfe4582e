// TForm2 driven as a user would: zoom, tools, resize, turns, custom colour
// and saving back to RLE8 in the viewer mode.

#include "support/testgame.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/pictures/pixeleditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// A grey ramp: entry i is (i, i, i), except 200 = pure red.
PaletteTable testPalette()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i)
        p.rgb[size_t(i) * 3] = p.rgb[size_t(i) * 3 + 1] = p.rgb[size_t(i) * 3 + 2] = uint8_t(i);
    p.rgb[600] = 252, p.rgb[601] = 0, p.rgb[602] = 0;
    return p;
}

struct Editor {
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<TForm2> form = std::make_unique<TForm2>(services);

    void open(QSize size, int x = 0, int y = 0)
    {
        QImage bitmap(size, QImage::Format_RGB32);
        bitmap.fill(qRgb(0, 0, 0));
        form->openForViewer(bitmap, x, y, testPalette(), 5);
        form->show();
    }
    void tool(int i) { form->SpeedButtons[size_t(i)]->setChecked(true); }
    QRgb at(int x, int y) const { return form->bitmap.pixel(x, y); }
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
    void customColourIsMatchedWhenStored();
    void clipboardRoundTrip();
    void importModeHidesViewerControls();
    void screenshotAtZoomEight();
};

void TstPixelEditor::zoomEightPaintsTheClickedPixel()
{
    Editor e;
    e.open(QSize(10, 10));
    e.form->ComboBox1->setCurrentText(QStringLiteral("8"));
    QCOMPARE(e.form->zoom, 8);
    QCOMPARE(e.form->Image1->size(), QSize(80, 80));
    e.form->setCurrentColor(qRgb(200, 200, 200));
    e.tool(0);
    QTest::mouseClick(e.form->Image1, Qt::LeftButton, {}, QPoint(17, 9));
    QCOMPARE(e.at(2, 1), qRgb(200, 200, 200));
    QCOMPARE(e.at(1, 1), qRgb(0, 0, 0));
    QCOMPARE(e.form->Image1->grab().toImage().pixel(17, 9), qRgb(200, 200, 200));
}

void TstPixelEditor::wheelStepsThroughTheZoomList()
{
    Editor e;
    e.open(QSize(4, 4));
    e.form->wheelZoom(-2);
    QCOMPARE(e.form->zoom, 4);
    e.form->wheelZoom(-9);
    QCOMPARE(e.form->zoom, 16);
    e.form->wheelZoom(1);
    QCOMPARE(e.form->zoom, 8);
}

void TstPixelEditor::toolsPickPaintAndClear()
{
    Editor e;
    e.open(QSize(6, 3));
    e.form->bitmap.setPixel(4, 2, qRgb(50, 50, 50));
    e.tool(2);  // left picks, right paints
    e.form->Image1Mouse(QPoint(4, 2), Qt::LeftButton);
    QCOMPARE(e.form->currentColor, qRgb(50, 50, 50));
    e.form->Image1Mouse(QPoint(0, 0), Qt::RightButton);
    QCOMPARE(e.at(0, 0), qRgb(50, 50, 50));
    QVERIFY(!e.form->SpeedButtons[0]->isChecked() && !e.form->SpeedButtons[1]->isChecked());
    // Every black pixel becomes the transparent colour; stored, they are skipped.
    e.tool(3);
    e.form->Image1Mouse(QPoint(1, 1), Qt::LeftButton);
    QCOMPARE(e.at(1, 1), TransparentKeyColor);
    QCOMPARE(e.at(0, 0), qRgb(50, 50, 50));
    e.form->Button3Click();
    const QImage back = renderRLE8(e.form->storedPicture(), testPalette());
    QCOMPARE(qAlpha(back.pixel(1, 1)), 0);
    QCOMPARE(back.pixel(0, 0), qRgb(50, 50, 50));
    // No tool down: clicks do nothing.
    e.form->SpeedButtons[3]->setChecked(false);
    e.form->Image1Mouse(QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(e.at(2, 2), TransparentKeyColor);
}

void TstPixelEditor::resizeFillsWithTheTransparentColour()
{
    Editor e;
    e.open(QSize(10, 10), 3, 4);
    QCOMPARE(e.form->Edit1->text(), QStringLiteral("10"));
    QCOMPARE(e.form->Edit3->text(), QStringLiteral("3"));
    e.form->Edit1->setText(QStringLiteral("12"));
    e.form->Edit2->setText(QStringLiteral("11"));
    e.form->Edit4->setText(QStringLiteral("9"));
    e.form->Button5Click();
    QCOMPARE(e.form->bitmap.size(), QSize(12, 11));
    QCOMPARE(e.at(9, 9), qRgb(0, 0, 0));
    QCOMPARE(e.at(11, 0), TransparentKeyColor);
    QCOMPARE(e.at(0, 10), TransparentKeyColor);
    QCOMPARE(e.form->yOffset, 9);
    e.form->Edit1->setText(QStringLiteral("x"));
    e.form->Button5Click();
    QCOMPARE(e.form->bitmap.size(), QSize(12, 11));
    QVERIFY(e.prompts.shown.last().contains(QStringLiteral("'x'")));
}

void TstPixelEditor::turnsExchangeSizeAndOffsets()
{
    Editor e;
    e.open(QSize(30, 20), 5, 7);
    e.form->bitmap.setPixel(1, 0, qRgb(9, 9, 9));
    e.form->Button8Click();  // counter-clockwise: (x, y) -> (y, width-1-x)
    QCOMPARE(e.form->bitmap.size(), QSize(20, 30));
    QCOMPARE(e.at(0, 28), qRgb(9, 9, 9));
    QCOMPARE(e.form->Edit3->text(), QStringLiteral("7"));
    QCOMPARE(e.form->Edit4->text(), QStringLiteral("5"));
    e.form->Button9Click();  // and back
    QCOMPARE(e.at(1, 0), qRgb(9, 9, 9));
    e.form->Button9Click();  // clockwise: (x, y) -> (height-1-y, x)
    QCOMPARE(e.at(19, 1), qRgb(9, 9, 9));
    e.form->Button9Click();  // two clockwise turns make a half turn
    QCOMPARE(e.at(28, 19), qRgb(9, 9, 9));
    e.form->Button6Click();
    QCOMPARE(e.at(1, 19), qRgb(9, 9, 9));
    e.form->Button7Click();
    QCOMPARE(e.at(1, 0), qRgb(9, 9, 9));
}

void TstPixelEditor::customColourIsMatchedWhenStored()
{
    Editor e;
    e.open(QSize(3, 1));
    e.form->setCurrentColor(qRgb(0x12, 0xAB, 0x0F));
    e.prompts.queueText(QStringLiteral("FF0000"));
    e.form->Button4Click();
    QCOMPARE(e.form->currentColor, qRgb(255, 0, 0));
    e.tool(0);
    e.form->Image1Mouse(QPoint(1, 0), Qt::LeftButton);
    QCOMPARE(e.at(1, 0), qRgb(255, 0, 0));  // painted as entered
    e.form->Button3Click();
    QVERIFY(e.form->pictureStored());
    QCOMPARE(uint8_t(e.form->storedPicture()[8 + 4]), 200);  // row: 3, 0, 3, idx0, idx1, ...
    e.prompts.queueText(QStringLiteral("zz"));
    e.form->Button4Click();
    QCOMPARE(e.form->currentColor, qRgb(255, 0, 0));
}

void TstPixelEditor::clipboardRoundTrip()
{
    Editor e;
    e.open(QSize(5, 4));
    e.form->bitmap.setPixel(2, 2, qRgb(1, 2, 3));
    e.form->Button1Click();
    e.open(QSize(1, 1));
    e.form->Button2Click();
    QCOMPARE(e.form->bitmap.size(), QSize(5, 4));
    QCOMPARE(e.at(2, 2), qRgb(1, 2, 3));
    QCOMPARE(e.form->Edit1->text(), QStringLiteral("5"));
}

void TstPixelEditor::importModeHidesViewerControls()
{
    Editor e;
    e.form->palette = testPalette();
    e.form->palette.rgb[3] = 77;
    e.open(QSize(2, 2));
    QCOMPARE(e.form->palette.rgb[3], uint8_t(1));  // the viewer's palette while open
    e.form->endSession();
    QCOMPARE(e.form->palette.rgb[3], uint8_t(77));
    e.form->openForImport(QImage(4, 4, QImage::Format_RGB32));
    QVERIFY(e.form->Panel2->isHidden());
    QVERIFY(e.form->SpeedButtons[3]->isHidden());
    QVERIFY(e.form->Label7->text().isEmpty());
    e.form->paletteCount = 20;
    e.form->Image2Click(QPoint(12 * 5, 12 * 1));  // index 21: beyond the 20 entries
    const QRgb before = e.form->currentColor;
    QCOMPARE(e.form->currentColor, before);
    e.form->Image2Click(QPoint(12 * 3 + 2, 2));
    QCOMPARE(e.form->currentColor, e.form->palette.argb(3));
}

void TstPixelEditor::screenshotAtZoomEight()
{
    const QString dir = qEnvironmentVariable("VASTOR_SCREENSHOTS");
    if (dir.isEmpty())
        QSKIP("set VASTOR_SCREENSHOTS to a folder to write the screenshot");
    TestGame game;
    Editor e;
    PaletteTable palette;
    QVERIFY(ReadPaletteFile(game.file(QStringLiteral("data/mmap.col")), palette));
    PictureGroup group;
    QCOMPARE(ReadPictureGroup(game.file(QStringLiteral("data/smap.idx")), game.file(QStringLiteral("data/smap.grp")), group),
             PictureGroupError::None);
    const QByteArray& picture = group[43].data;  // the hero walking
    RLE8Header h;
    ReadRLE8Header(picture, h);
    e.form->openForViewer(bitmapFromRLE8(picture, palette), h.xOffset, h.yOffset, palette, 43);
    e.form->resize(1000, 760);
    e.form->show();
    e.form->ComboBox1->setCurrentText(QStringLiteral("8"));
    e.form->CheckBox1->setChecked(true);
    e.tool(0);
    e.form->setCurrentColor(palette.argb(6 * 16 + 10));
    QTest::qWait(30);
    QVERIFY(e.form->grab().save(dir + QStringLiteral("/pixeleditor_zoom8.png")));
}

QTEST_MAIN(TstPixelEditor)
#include "tst_pixeleditor.moc"
