// ImageImportWindow "图片导入" driven as a user would: palettes, configured groups,
// pictures of every kind, the rectangle (drag, arrows, typed values), the key
// colour, the pixel editor, and imports of one picture or every GIF frame.

#include "core/pictures/palettematch.h"
#include "core/config/gamecontext.h"
#include "core/pictures/picturegroup.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/picturewindowtest.h"
#include "gui/pictures/pixeleditor.h"
#include "support/hexfixture.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/tinygif.h"
#include "support/tinypng.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Each channel is 0xFC, the level the tests expect a 6-bit palette value of 63 to read back as. So
// kRed through kWhite match palette entries 10 to 13 from colFile exactly, and pictures drawn in
// them map onto those entries on import.
constexpr QRgb kRed = 0xFFFC0000, kGreen = 0xFF00FC00, kBlue = 0xFF0000FC, kWhite = 0xFFFCFCFC;
// Template for the refusal prompt. %1 is filled with the typed text that was refused, as
// typedValuesAreCutOrRefused compares it.
const QString kBadNumber = QStringLiteral("“%1”不是有效的数值！");

// A .col of `bytes` bytes: black but red, green, blue and white at 10..13 (6-bit levels).
QByteArray colFile(int bytes)
{
    // The buffer starts all zero, so every entry the loop skips is black. Entry n takes bytes 3n
    // to 3n+2, so entries 10 to 13 use bytes 30 to 41.
    QByteArray col(bytes, '\0');
    const char levels[4][3] = {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 63}};
    // The bound on c keeps writes inside the buffer. A 90-byte file holds 30 entries and keeps all
    // four colours. A file shorter than 42 bytes would lose the later ones.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 3 && (10 + i) * 3 + c < bytes; ++c)
            col[(10 + i) * 3 + c] = levels[i][c];
    return col;
}

// Encodes the picture into memory in the named format, at quality 100. The tests feed these bytes
// through real files, so the window's own decoders read them.
QByteArray imageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// 100 x 50: red, with pure white in the top-left corner and a green pixel at (40, 20).
QImage redPicture()
{
    // RGB32 has no alpha, so the whole picture is opaque. The white corner and the green pixel are
    // the two spots the tests probe: the key colour, the outline and the pick tool.
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(kRed);
    image.setPixel(0, 0, 0xFFFFFFFF);
    image.setPixel(40, 20, kGreen);
    return image;
}

QByteArray threeFrameGif()
{
    // Three 4 x 2 frames whose values index the four colours. The first frame's top row is red,
    // green, blue, white, and its bottom row is the same colours reversed.
    return tinyGif(4, 2, {kRed, kGreen, kBlue, kWhite}, 2,
                   {{{0, 1, 2, 3, 3, 2, 1, 0}, -1}, {{2, 2, 0, 0, 1, 1, 2, 2}, -1}, {{3, 3, 3, 3, 0, 0, 0, 2}, -1}});
}

// A temporary game folder holding a palette and a configured group list, with the import window
// shown on top. services refers to ctx and prompts and is declared after them, so it is built
// after them. form is declared after editor, so form is destroyed first, while the editor it
// reaches through keptFormNamed still exists.
struct Session {
    QTemporaryDir tmp;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PixelEditor> editor;
    std::unique_ptr<ImageImportWindow> form;

    explicit Session(int paletteBytes = 768)
    {
        // The trailing slash lets gameFile join the configured "data\\..." paths onto the
        // temporary folder.
        ctx.config.run.gamepath = tmp.path() + QLatin1Char('/');
        QDir(tmp.path()).mkpath(QStringLiteral("data"));
        ctx.config.files.palette = QStringLiteral("data\\p.col");
        putFile(file(QStringLiteral("data/p.col")), colFile(paletteBytes));
        ctx.config.files.pictureList = {{QStringLiteral("data\\a.idx"), QStringLiteral("data\\a.grp"), QStringLiteral("组A"), {}}};
        // Ten fight groups plus the one configured group give the combo's 11 items. The *** in the
        // name pattern becomes the fight number, so item 8 uses f007.
        ctx.config.files.fightnum = 10;
        ctx.config.files.fightname = {QStringLiteral("data\\f***.idx"), QStringLiteral("data\\f***.grp"), QStringLiteral("战斗")};
        editor = std::make_unique<PixelEditor>(services);
        // The window finds the pixel editor by name through this hook. Any other name gets
        // nullptr.
        services.keptFormNamed = [this](const QString& name) -> QDialog* {
            return name == QLatin1String("PixelEditor") ? editor.get() : nullptr;
        };
        form = std::make_unique<ImageImportWindow>(services);
        // Shown at a fixed size so that isVisible checks on child group boxes, and coordinates on
        // Image1, behave as on screen.
        form->resize(900, 700);
        form->show();
    }
    QString file(const QString& relative) const { return tmp.filePath(relative); }
    QString put(const QString& relative, const QByteArray& bytes) const
    {
        putFile(file(relative), bytes);
        return file(relative);
    }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    QWidget* image() const { return named<QWidget>(form.get(), "Image1"); }
    void click(const char* name) const { named<QAbstractButton>(form.get(), name)->click(); }
    // Queues the path as the answer to the next text prompt, then presses Button4, the button the
    // tests use to open a picture.
    void open(const QString& path)
    {
        prompts.queueText(path);
        click("Button4");
    }
    // Sets every listed field first, then presses Button6 once, so all the values are applied
    // together.
    void type(std::initializer_list<std::pair<const char*, QString>> values)
    {
        for (const auto& [name, text] : values)
            edit(name)->setText(text);
        click("Button6");
    }
    // A group of `count` blank pictures as the import's target.
    void putGroup(int count)
    {
        QByteArray idx, grp;
        for (int i = 1; i <= count; ++i) {
            const qint32 end = qint32(8 * i);
            idx.append(reinterpret_cast<const char*>(&end), 4);
            grp.append(QByteArray(8, '\0'));
        }
        edit("Edit2")->setText(put(QStringLiteral("g.idx"), idx));
        edit("Edit3")->setText(put(QStringLiteral("g.grp"), grp));
    }
    bool runImport()
    {
        // The spy exists before the click, so a finish signalled right away is still caught. The
        // import also has to report it is no longer running.
        QSignalSpy finished(form.get(), &ImageImportWindow::importFinished);
        click("Button5");
        return finished.wait(5000) && !form->importing();
    }
    // Reads the target pair back from disk, so the checks see what the import wrote rather than
    // the window's memory.
    PictureGroup group() const
    {
        PictureGroup g;
        readPictureGroup(file(QStringLiteral("g.idx")), file(QStringLiteral("g.grp")), g);
        return g;
    }
    // In this order: key colour, height, width, the two offsets, then the rectangle's left and
    // top.
    QStringList fields() const
    {
        QStringList out;
        for (const char* name : {"Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10"})
            out << edit(name)->text();
        return out;
    }
};

} // namespace

class TstImageImport : public QObject {
    Q_OBJECT
private slots:
    void paletteEntriesFollowTheFileLength_data();
    void paletteEntriesFollowTheFileLength();
    void configuredGroupsFillThePathsOnly();
    void picturesOpenWithTheirKeyColour_data();
    void picturesOpenWithTheirKeyColour();
    void brokenPngsChangeNothing();
    void dragMovesTheRectangleAndTheTimerRedraws();
    void arrowsStepTheRectangle();
    void typedValuesAreCutOrRefused_data();
    void typedValuesAreCutOrRefused();
    void keyColourIsPickedFromThePicture();
    void importsOnePictureWithTheSettings();
    void importsEveryGifFrameFromMemory();
    void pngTransparencyOfEveryKindImportsAsTransparent_data();
    void pngTransparencyOfEveryKindImportsAsTransparent();
    void importFailuresLeaveTheGroupAsItWas();
    void everyDiskFaultIsReportedAndKeepsTheGroup();
    void pixelEditorChangesOnlyTheRectangle();
    void controlsFitAtTheMainWindowSizes();
};

// A palette has one entry per 3 bytes, capped at 256. So 300 bytes give 100 entries, and 1000
// bytes still give 256.
void TstImageImport::paletteEntriesFollowTheFileLength_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("entries");
    QTest::newRow("whole palette") << 768 << 256;
    QTest::newRow("short palette") << 300 << 100;
    QTest::newRow("longer file") << 1000 << 256;
}

void TstImageImport::paletteEntriesFollowTheFileLength()
{
    QFETCH(int, bytes);
    QFETCH(int, entries);
    Session s(bytes);
    // The palette field starts on the configured palette, resolved inside the game folder.
    QCOMPARE(s.edit("Edit1")->text(), s.ctx.config.gameFile(s.ctx.config.files.palette));
    QCOMPARE(s.form->paletteCount(), entries);
    QCOMPARE(s.form->palette().argb(10), kRed);
    // A chosen .col always offers 256 colours.
    s.prompts.queueText(s.put(QStringLiteral("other.col"), colFile(90)));
    s.click("Button1");
    QCOMPARE(s.form->paletteCount(), 256);
    QCOMPARE(s.edit("Edit1")->text(), s.file(QStringLiteral("other.col")));
}

void TstImageImport::configuredGroupsFillThePathsOnly()
{
    Session s;
    auto* groups = named<QComboBox>(s.form.get(), "ComboBox1");
    // One configured group plus fightnum (10) fight groups.
    QCOMPARE(groups->count(), 11);
    QCOMPARE(groups->itemText(0), QStringLiteral("组A"));
    // Fight groups follow the configured one and count from 0, so item 8 is fight 7.
    QCOMPARE(groups->itemText(8), QStringLiteral("战斗7"));
    // Choosing a group only fills Edit2 and Edit3, which is why no prompt follows even though none
    // of the files exist.
    s.form->chooseConfiguredGroup(0);
    QCOMPARE(s.edit("Edit2")->text(), s.ctx.config.gameFile(QStringLiteral("data\\a.idx")));
    QCOMPARE(s.edit("Edit3")->text(), s.ctx.config.gameFile(QStringLiteral("data\\a.grp")));
    s.form->chooseConfiguredGroup(8);
    QCOMPARE(s.edit("Edit2")->text(), s.ctx.config.gameFile(QStringLiteral("data\\f007.idx")));
    QCOMPARE(s.edit("Edit3")->text(), s.ctx.config.gameFile(QStringLiteral("data\\f007.grp")));
    QVERIFY(s.prompts.shown.isEmpty());  // nothing is loaded, so missing files say nothing
}

void TstImageImport::picturesOpenWithTheirKeyColour_data()
{
    // All black with a single white pixel. The JPEG row expects key "0" and the transparency box
    // left clear.
    QImage blackCorner(16, 8, QImage::Format_RGB32);
    blackCorner.fill(Qt::black);
    blackCorner.setPixel(12, 5, kWhite);
    QImage bmp = redPicture();
    // The corner becomes 0x12, 0x34, 0x56, and the row below expects the key field to read
    // "563412".
    bmp.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("checked");  // CheckBox1 after opening, when it was clear before
    QTest::addColumn<QString>("message");
    // A PNG whose corner is pure white gets key "FFFFFE" and switches transparency on. A GIF also
    // shows a prompt saying every frame follows the first frame's settings.
    QTest::newRow("png using white") << "a.png" << imageBytes(redPicture(), "PNG") << "FFFFFE" << true << QString();
    QTest::newRow("jpeg with a black corner") << "b.JPG" << imageBytes(blackCorner, "JPEG") << "0" << false << QString();
    QTest::newRow("bmp") << "c.bmp" << imageBytes(bmp, "BMP") << "563412" << false << QString();
    QTest::newRow("gif of three frames") << "d.gif" << threeFrameGif() << "FC0000" << true
                                         << "GIF图片只显示第一帧，所有帧设置同第一帧，都可导入！";
}

void TstImageImport::picturesOpenWithTheirKeyColour()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, key);
    QFETCH(bool, checked);
    QFETCH(QString, message);
    Session s;
    auto* transparent = named<QCheckBox>(s.form.get(), "CheckBox1");
    QVERIFY(!transparent->isChecked());
    QVERIFY(!named<QGroupBox>(s.form.get(), "GroupBox1")->isVisible());
    s.form->openRoutedFile(s.put(name, bytes));  // as the main window hands a picture over
    const QSize size = s.form->workingBitmap().size();
    // After opening, the rectangle covers the whole picture: height and width come from the
    // bitmap, and the offsets and position are zero.
    QCOMPARE(s.fields(), (QStringList{key, QString::number(size.height()), QString::number(size.width()), "0", "0", "0", "0"}));
    QCOMPARE(transparent->isChecked(), checked);
    QCOMPARE(named<QGroupBox>(s.form.get(), "GroupBox1")->isVisible(), checked);
    QCOMPARE(s.prompts.shown, message.isEmpty() ? QStringList() : QStringList{message});
    // The whole picture is taken and outlined.
    const QImage shown = s.form->shownPicture();
    QCOMPARE(shown.pixel(0, 0), kSelectionOutline);
    QCOMPARE(shown.pixel(size.width() - 1, size.height() - 1), kSelectionOutline);
    // Each of the three GIF frames keeps its own key colour. All three are blue here.
    if (name.endsWith(QLatin1String("gif")))
        QCOMPARE(s.form->frameKeyColours(), std::vector<uint32_t>(3, colorValue(kBlue)));
}

void TstImageImport::brokenPngsChangeNothing()
{
    Session s;
    s.open(s.put(QStringLiteral("good.png"), imageBytes(redPicture(), "PNG")));
    // Moves the rectangle to (3, 4), 20 x 10, away from the whole-picture default. That way a
    // failed open that reset it would show.
    s.type({{"Edit9", "3"}, {"Edit10", "4"}, {"Edit6", "20"}, {"Edit5", "10"}, {"Edit7", "5"}, {"Edit8", "6"}});
    const QImage before = s.form->workingBitmap();
    const QStringList fields = s.fields();
    // The fourteen "x" files of the PNG test suite, each of which this test expects to fail to
    // read.
    const QStringList broken = QDir(testDataDir() + QStringLiteral("/pngsuite")).entryList({QStringLiteral("x*.png")});
    QCOMPARE(broken.size(), 14);
    for (const QString& name : broken) {
        // Cleared for each file, so every file's check sees only its own prompt.
        s.prompts.shown.clear();
        s.open(testDataDir() + QStringLiteral("/pngsuite/") + name);
        QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("读取失败！")});
        QCOMPARE(s.form->workingBitmap(), before);
        QCOMPARE(s.fields(), fields);
        QCOMPARE(s.form->selection().rect(), QRect(3, 4, 20, 10));
    }
}

void TstImageImport::dragMovesTheRectangleAndTheTimerRedraws()
{
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    s.type({{"Edit6", "20"}, {"Edit5", "10"}});
    // The rectangle starts at (0, 0). Pressing at (5, 5) and moving to (15, 12) shifts it by (10,
    // 7).
    QTest::mousePress(s.image(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(s.form->dragging());
    QTest::mouseMove(s.image(), QPoint(15, 12));
    QCOMPARE(s.form->selection().rect(), QRect(10, 7, 20, 10));
    QCOMPARE(s.edit("Edit9")->text(), QStringLiteral("10"));
    QCOMPARE(s.edit("Edit10")->text(), QStringLiteral("7"));
    // The outline is redrawn by Timer1 rather than at once, so the check polls for up to 500 ms.
    QTRY_COMPARE_WITH_TIMEOUT(s.form->shownPicture().pixel(10, 7), kSelectionOutline, 500);  // Timer1
    // The old top-left corner is no longer outlined and shows the picture's own white again.
    QCOMPARE(s.form->shownPicture().pixel(0, 0), 0xFFFFFFFFu);
    // A further shift of (80, 37) would put the 20 x 10 rectangle at (90, 44). It is clamped to
    // (100 - 20, 50 - 10) = (80, 40).
    QTest::mouseMove(s.image(), QPoint(95, 49));
    QCOMPARE(s.form->selection().rect(), QRect(80, 40, 20, 10));  // pushed back inside
    QTest::mouseRelease(s.image(), Qt::LeftButton, {}, QPoint(95, 49));
    QVERIFY(!s.form->dragging());
    QCOMPARE(s.form->shownPicture().pixel(99, 49), kSelectionOutline);
    // After the release, the earlier outline spot is plain red again.
    QCOMPARE(s.form->shownPicture().pixel(10, 7), kRed);
}

void TstImageImport::arrowsStepTheRectangle()
{
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    s.type({{"Edit6", "20"}, {"Edit5", "10"}});
    // Three steps right give left 3. For the top, the step back from 0 stays at 0, so the two
    // steps forward end at 2 rather than 1.
    for (int i = 0; i < 3; ++i)
        s.click("UpDown1Next");
    s.click("UpDown2Prev");
    s.click("UpDown2Next");
    s.click("UpDown2Next");
    QCOMPARE(s.form->selection().rect(), QRect(3, 2, 20, 10));
    QCOMPARE(s.edit("Edit9")->text(), QStringLiteral("3"));
    QCOMPARE(s.edit("Edit10")->text(), QStringLiteral("2"));
    QCOMPARE(s.form->shownPicture().pixel(3, 2), kSelectionOutline);
    // 99 is the picture's last column. The next step right leaves the left edge where it is.
    s.type({{"Edit9", "99"}});
    s.click("UpDown1Next");  // the last column is as far as the arrows go
    QCOMPARE(s.form->selection().left(), 99);
}

void TstImageImport::typedValuesAreCutOrRefused_data()
{
    QTest::addColumn<QStringList>("typed");  // Edit9, Edit10, Edit6 (width), Edit5 (height), Edit7, Edit8
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QPoint>("offsets");
    QTest::addColumn<QString>("refused");
    // Each row gives the typed fields, the rectangle and offsets expected afterwards, and the
    // refused text (empty when nothing is refused). A refusal leaves the whole picture selected
    // and both offsets at 0, even when the other fields were valid.
    QTest::newRow("inside") << QStringList{"30", "20", "70", "30", "5", "-3"} << QRect(30, 20, 70, 30) << QPoint(5, -3) << "";
    // 30 + 90 overruns the 100-pixel width, so the width is cut to 70. 20 + 31 overruns the height
    // of 50, so the height is cut to 30.
    QTest::newRow("reaching the edges is cut") << QStringList{"30", "20", "90", "31", "0", "0"} << QRect(30, 20, 70, 30)
                                               << QPoint(0, 0) << "";
    QTest::newRow("not a number") << QStringList{"30", "20", "abc", "30", "0", "0"} << QRect(0, 0, 100, 50) << QPoint(0, 0)
                                  << "abc";
    QTest::newRow("no width") << QStringList{"30", "20", "0", "30", "0", "0"} << QRect(0, 0, 100, 50) << QPoint(0, 0) << "0";
    // 40000 does not fit in 16 bits, so the whole set is refused and the rectangle stays at the
    // whole picture.
    QTest::newRow("offset beyond 16 bits") << QStringList{"30", "20", "5", "5", "40000", "0"} << QRect(0, 0, 100, 50)
                                           << QPoint(0, 0) << "40000";
}

void TstImageImport::typedValuesAreCutOrRefused()
{
    QFETCH(QStringList, typed);
    QFETCH(QRect, rect);
    QFETCH(QPoint, offsets);
    QFETCH(QString, refused);
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    s.type({{"Edit9", typed[0]}, {"Edit10", typed[1]}, {"Edit6", typed[2]}, {"Edit5", typed[3]}, {"Edit7", typed[4]},
            {"Edit8", typed[5]}});
    QCOMPARE(s.form->selection().rect(), rect);
    QCOMPARE(QPoint(s.form->xOffset(), s.form->yOffset()), offsets);
    QCOMPARE(s.prompts.shown, refused.isEmpty() ? QStringList() : QStringList{kBadNumber.arg(refused)});
    // An accepted width is written back as cut, for example 90 becomes 70.
    if (refused.isEmpty())
        QCOMPARE(s.edit("Edit6")->text(), QString::number(rect.width()));
}

void TstImageImport::keyColourIsPickedFromThePicture()
{
    Session s;
    s.open(s.put(QStringLiteral("d.gif"), threeFrameGif()));
    auto* pick = named<QToolButton>(s.form.get(), "SpeedButton1");
    // SpeedButton1 is a toggle: while it is checked, a click on the picture picks a colour instead
    // of starting a drag.
    pick->click();
    QVERIFY(pick->isChecked());
    // Pixel (1, 0) of the first frame is green. Its value FC00 becomes the key for all three
    // frames.
    QTest::mouseClick(s.image(), Qt::LeftButton, {}, QPoint(1, 0));  // green
    QCOMPARE(s.edit("Edit4")->text(), QStringLiteral("FC00"));
    QCOMPARE(s.form->frameKeyColours(), std::vector<uint32_t>(3, colorValue(kGreen)));
    QVERIFY(!s.form->dragging());
    // Without transparency the press drags instead.
    named<QCheckBox>(s.form.get(), "CheckBox1")->click();
    QVERIFY(!named<QGroupBox>(s.form.get(), "GroupBox1")->isVisible());
    QTest::mousePress(s.image(), Qt::LeftButton, {}, QPoint(0, 0));
    QVERIFY(s.form->dragging());
    QCOMPARE(s.edit("Edit4")->text(), QStringLiteral("FC00"));
    QTest::mouseRelease(s.image(), Qt::LeftButton, {}, QPoint(0, 0));
}

void TstImageImport::importsOnePictureWithTheSettings()
{
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    s.putGroup(2);
    // The rectangle (38, 19), 4 x 3, covers the green pixel at (40, 20): column 2 of row 1, which
    // is index 1 * 4 + 2 = 6 of the imported pixels.
    s.type({{"Edit9", "38"}, {"Edit10", "19"}, {"Edit6", "4"}, {"Edit5", "3"}, {"Edit7", "7"}, {"Edit8", "-8"}});
    // The green pixel becomes the key colour: it is left out.
    named<QToolButton>(s.form.get(), "SpeedButton1")->click();
    // Picks the green pixel as the key, so index 6 is stored as -1 (left out) while the red pixels
    // map to palette entry 10.
    QTest::mouseClick(s.image(), Qt::LeftButton, {}, QPoint(40, 20));
    QVERIFY(s.runImport());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("导入成功！")});
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("成功！"));
    // The progress bar is back at 0 once the import has finished.
    QCOMPARE(named<QProgressBar>(s.form.get(), "ProgressBar1")->value(), 0);
    const PictureGroup group = s.group();
    // The two blank pictures stay, and the new picture is appended at index 2.
    QCOMPARE(group.size(), size_t(3));
    RLE8Indexes picture;
    QVERIFY(readRLE8Indexes(group[2].data, picture));
    QCOMPARE(QRect(picture.xOffset, picture.yOffset, picture.width, picture.height), QRect(7, -8, 4, 3));
    const std::vector<int> expected = {10, 10, 10, 10, 10, 10, -1, 10, 10, 10, 10, 10};
    QCOMPARE(picture.pixels, expected);
}

void TstImageImport::importsEveryGifFrameFromMemory()
{
    Session s;
    s.open(s.put(QStringLiteral("d.gif"), threeFrameGif()));
    // The file is deleted before importing, so a successful import shows the frames were kept from
    // the first read.
    QVERIFY(QFile::remove(s.file(QStringLiteral("d.gif"))));  // read once, when it opened
    s.putGroup(4);
    QVERIFY(s.runImport());
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("导入成功！"));
    const PictureGroup group = s.group();
    // Four blank pictures plus three frames. The .idx grows to seven 4-byte offsets, which is 4 *
    // 4 + 12 bytes.
    QCOMPARE(group.size(), size_t(7));
    QCOMPARE(fileBytes(s.file(QStringLiteral("g.idx"))).size(), 4 * 4 + 12);
    // Red, green and white map to entries 10, 11 and 13. Blue is every frame's key colour, so it
    // becomes -1.
    const std::vector<std::vector<int>> expected = {
        {10, 11, -1, 13, 13, -1, 11, 10}, {-1, -1, 10, 10, 11, 11, -1, -1}, {13, 13, 13, 13, 10, 10, 10, -1}};
    for (int i = 0; i < 3; ++i) {
        RLE8Indexes picture;
        QVERIFY(readRLE8Indexes(group[size_t(4 + i)].data, picture));
        QCOMPARE(picture.pixels, expected[size_t(i)]);
    }
    QCOMPARE(s.form->workingBitmap().pixel(0, 0), kRed);  // the first frame stays shown
}

// 4 x 4 pictures whose corners are transparent, each stating it its own way;
// the rest is red (palette 10) or, for grey, the palette's white (13).
void TstImageImport::pngTransparencyOfEveryKindImportsAsTransparent_data()
{
    // Builds 4 rows of 4 pixels. The four corner pixels use `clear` and the other twelve use
    // `solid`.
    auto corners = [](const QByteArray& clear, const QByteArray& solid) {
        QByteArray rows;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                rows.append((x == 0 || x == 3) && (y == 0 || y == 3) ? clear : solid);
        return rows;
    };
    const QByteArray red("\xFC\x00\x00", 3), black(3, '\0');
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<int>("solid");
    // Entry 1, black, is the transparent one: read as opaque it would be palette 0.
    const auto one = [](int sample) { return QByteArray(1, char(sample)); };
    // The third field is the PNG colour type: 3 is palette, 0 grey, 2 truecolour, 6 truecolour
    // with alpha. Here the palette is red then black, and tRNS makes entry 0 opaque and entry 1
    // fully transparent.
    QTest::newRow("palette + tRNS") << tinyPng({4, 4, 3, corners(one(1), one(0)), red + black, QByteArray("\xFF\x00", 2)})
                                    << 10;
    // A grey tRNS of two zero bytes marks sample 0 as transparent. The other pixels are 0xFC grey,
    // which matches palette white, entry 13.
    QTest::newRow("grey + tRNS") << tinyPng({4, 4, 0, corners(one(0), one(0xFC)), {}, QByteArray(2, '\0')}) << 13;
    // A truecolour tRNS of six zero bytes marks black as transparent, so only the black corners
    // become transparent.
    QTest::newRow("truecolour + tRNS") << tinyPng({4, 4, 2, corners(black, red), {}, QByteArray(6, '\0')}) << 10;
    // The corners have alpha 0. The rest is red with alpha 0xFF.
    QTest::newRow("truecolour + alpha") << tinyPng({4, 4, 6, corners(QByteArray(4, '\0'), red + "\xFF"), {}, {}}) << 10;
}

void TstImageImport::pngTransparencyOfEveryKindImportsAsTransparent()
{
    QFETCH(QByteArray, png);
    QFETCH(int, solid);
    Session s;
    s.open(s.put(QStringLiteral("corners.png"), png));
    QVERIFY(s.prompts.shown.isEmpty());
    s.putGroup(1);
    QVERIFY(s.runImport());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("导入成功！")});
    const PictureGroup group = s.group();
    QCOMPARE(group.size(), size_t(2));
    RLE8Indexes picture;
    QVERIFY(readRLE8Indexes(group[1].data, picture));
    QCOMPARE(QSize(picture.width, picture.height), QSize(4, 4));
    const int o = solid;
    // Row by row, the four corners come out as -1 and every other pixel as the expected palette
    // entry.
    const std::vector<int> expected = {-1, o, o, -1, o, o, o, o, o, o, o, o, -1, o, o, -1};
    QCOMPARE(picture.pixels, expected);
}

void TstImageImport::importFailuresLeaveTheGroupAsItWas()
{
    Session s;
    // With no picture and empty paths, the import refuses before it starts.
    s.click("Button5");
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("GRP或IDX文件不存在！")});
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    // An index of six 0x01 bytes, which the later import fails on. The .grp path points at a file
    // that does not exist yet.
    s.edit("Edit2")->setText(s.put(QStringLiteral("g.idx"), QByteArray(6, '\x01')));
    s.edit("Edit3")->setText(s.file(QStringLiteral("missing.grp")));
    s.prompts.shown.clear();
    s.click("Button5");
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("GRP或IDX文件不存在！")});
    // The refusal does not create the missing .grp.
    QVERIFY(!QFile::exists(s.file(QStringLiteral("missing.grp"))));
    s.edit("Edit3")->setText(s.put(QStringLiteral("g.grp"), "old"));
    s.prompts.shown.clear();
    QVERIFY(s.runImport());
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("导入失败！")});
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("提示！"));
    // The failed import leaves both files exactly as they were.
    QCOMPARE(fileBytes(s.file(QStringLiteral("g.idx"))), QByteArray(6, '\x01'));
    QCOMPARE(fileBytes(s.file(QStringLiteral("g.grp"))), QByteArray("old"));
    QCOMPARE(named<QProgressBar>(s.form.get(), "ProgressBar1")->value(), 0);
}

// The import saves the grown group on its worker: whichever step the disk
// refuses, the user is told and the pair keeps its old bytes.
void TstImageImport::everyDiskFaultIsReportedAndKeepsTheGroup()
{
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    s.putGroup(2);
    bool allFinished = true;
    // The sweep reruns the import with each save step failing in turn. The lambda reports whether
    // that run claimed success, and allFinished records that every run signalled its end.
    const FaultSweep sweep = sweepSaveFaults(s.tmp.path(), [&] {
        s.prompts.shown.clear();
        allFinished = s.runImport() && allFinished;
        return s.prompts.shown == QStringList{QStringLiteral("导入成功！")};
    });
    QVERIFY(allFinished);
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    // The number of save steps the sweep is expected to reach.
    QCOMPARE(sweep.steps, 2 * 4);
}

void TstImageImport::pixelEditorChangesOnlyTheRectangle()
{
    Session s;
    s.open(s.put(QStringLiteral("p.png"), imageBytes(redPicture(), "PNG")));
    // The rectangle is (5, 2), 4 x 3. Editor pixel (0, 0) maps to picture (5, 2) and editor pixel
    // (3, 2) to (8, 4).
    s.type({{"Edit9", "5"}, {"Edit10", "2"}, {"Edit6", "4"}, {"Edit5", "3"}});
    QSize handed;
    s.form->execEditor = [&](PixelEditor& editor) {
        handed = editor.bitmap().size();
        // QCOMPARE returns from the function it sits in when it fails. Wrapping it in a void
        // lambda lets this hook still return an int.
        [&] { QCOMPARE(editor.mode(), PixelEditor::Mode::Import); }();
        editor.setCurrentColour(kBlue);
        editor.chooseTool(PixelEditor::Paint);
        editor.pressPicture(QPoint(0, 0), Qt::LeftButton);
        editor.pressPicture(QPoint(3, 2), Qt::LeftButton);
        // The painted pixels reach the window only through storePicture before Accepted.
        editor.storePicture();
        return int(QDialog::Accepted);
    };
    s.click("Button7");
    QCOMPARE(handed, QSize(4, 3));
    QImage expected = redPicture();
    expected.setPixel(5, 2, kBlue);
    expected.setPixel(8, 4, kBlue);
    QCOMPARE(s.form->workingBitmap(), expected);
    // Closing the editor without storing keeps the picture.
    s.form->execEditor = [](PixelEditor& editor) {
        editor.setCurrentColour(kGreen);
        editor.chooseTool(PixelEditor::Paint);
        editor.pressPicture(QPoint(1, 1), Qt::LeftButton);
        return int(QDialog::Rejected);
    };
    s.click("Button7");
    QCOMPARE(s.form->workingBitmap(), expected);
    // The rectangle is still outlined at its top-left corner after the rejected edit.
    QCOMPARE(s.form->shownPicture().pixel(5, 2), kSelectionOutline);
}

void TstImageImport::controlsFitAtTheMainWindowSizes()
{
    Session s;
    s.open(s.put(QStringLiteral("d.gif"), threeFrameGif()));
    // Opened with the GIF, so the frame prompt and key colour group are on screen while the layout
    // is checked.
    for (const QSize size : {QSize(774, 600), QSize(1670, 1000)})
        QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
}

QTEST_MAIN(TstImageImport)
#include "tst_imageimport.moc"
