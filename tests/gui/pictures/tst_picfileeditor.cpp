// PicFileEditor driven as a user would on the demo game's prequel pic file.

#include "support/damagedpictures.h"
#include "support/savefaults.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "core/maps/isogeometry.h"
#include "gui/common/editorloadstate.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picfileeditor.h"
#include "gui/pictures/picturewindowtest.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Each test builds a fresh Session, so every editor starts from the demo game as loaded; members
// are built in declaration order, so ctx and prompts exist before services, and form, declared
// last, is destroyed first.
struct Session {
    TestGame game;
    HandOverPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<PicFileEditor> form;

    Session()
    {
        // The context is loaded before the editor is made, through the same prompts the editor
        // will use.
        ctx = game.load(prompts);
        form = std::make_unique<PicFileEditor>(services);
        form->show();
        // Opening through the routed path loads the six pictures and also sets where the open
        // dialog starts and the file saveFile writes back into.
        form->openRoutedFile(picPath());
    }
    QString picPath() const { return game.file(QStringLiteral("data/qzpic.pic")); }
    // These helpers find child widgets by object name, so the tests depend on names such as
    // SpinEdit1 rather than on members of PicFileEditor.
    QSpinBox* spin(const char* name) const { return named<QSpinBox>(form.get(), name); }
    QLineEdit* edit(const char* name) const { return named<QLineEdit>(form.get(), name); }
    QToolButton* tool(const char* name) const { return named<QToolButton>(form.get(), name); }
    void click(const char* button) const { named<QPushButton>(form.get(), button)->click(); }
    // n is cast without a check; it must lie in 0..count() - 1.
    const TPicdata& pic(int n) const { return form->pictures()[size_t(n)]; }
    int count() const { return int(form->pictures().size()); }
    // The strip shows six slots: a 600-pixel-wide Image1 gives 100-pixel slots, integer division
    // dropping any remainder.
    int stripSlot() const { return named<QWidget>(form.get(), "Image1")->width() / 6; }
};

// A GIF of `frames` frames of 2 x 1 pixels: pixel 0 is colour 0 (red),
// pixel 1 colour 1 (white, the background colour).
QByteArray gifOf(int frames)
{
    // Each loop pass appends the same three blocks, so gifOf(12) yields twelve identical frames;
    // the closing ';' ends the stream.
    QByteArray g("GIF89a", 6);
    g.append("\x02\x00\x01\x00\x80\x01\x00", 7);      // 2 x 1, global table of 2, background 1
    g.append("\xff\x00\x00\xff\xff\xff", 6);
    for (int i = 0; i < frames; ++i) {
        g.append("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8);  // no transparency, delay 10
        g.append("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10);
        g.append("\x02\x02\x44\x0a\x00", 5);               // LZW: clear, 0, 1, end
    }
    g.append(';');
    return g;
}

} // namespace

// QtTest runs each private slot as one test; controlsFit runs once per row that controlsFit_data
// adds.
class TstPicEdit : public QObject {
    Q_OBJECT
private slots:
    void opensAndShowsFirstPicture();
    void stripHoverClickAndScroll();
    void rangeOffsetsSwapAndSelectAll();
    void offsetClickAndFlag();
    void transparentColourOnJpegMakesPng();
    void transparentColourOnOpaquePngAddsAlpha();
    void addPicturesFromFiles();
    void gifAboveTenFramesAsks();
    void deleteSaveExportAndFile();
    void everyDiskFaultIsReportedAndKeepsThePicFile();
    void badFileIsReported();
    void damagedPictureShowsTheDamagedMark();
    void saveIsRefusedUntilAFileWasRead();
    void saveWritesBackIntoTheFileRead();
    void routedFileIsTheOpenDialogsName();
    void controlsFit_data();
    void controlsFit();
};

void TstPicEdit::opensAndShowsFirstPicture()
{
    Session s;
    // Six pictures give SpinEdit1 indices 0..5; SpinEdit2 and SpinEdit3 show picture 0's x and y
    // offsets.
    QCOMPARE(s.count(), 6);
    QCOMPARE(s.spin("SpinEdit1")->maximum(), 5);
    QCOMPARE(s.spin("SpinEdit2")->value(), 20);
    QCOMPARE(s.spin("SpinEdit3")->value(), 75);
    QCOMPARE(s.form->shownView().size(), QSize(40, 80));  // the picture at its own size
    // Changing SpinEdit1 alone switches pictures; picture 4 brings its own set black-background
    // flag and its 320 x 200 size.
    s.spin("SpinEdit1")->setValue(4);
    QCOMPARE(s.form->currentPicture(), 4);
    QVERIFY(named<QCheckBox>(s.form.get(), "CheckBox1")->isChecked());
    QCOMPARE(s.form->shownView().size(), QSize(320, 200));
}

void TstPicEdit::stripHoverClickAndScroll()
{
    Session s;
    // x = slot * 2 + 3 lands 3 pixels into the slot of index 2, whose left edge is then marked
    // red.
    const int slot = s.stripSlot();
    s.form->hoverStrip(QPoint(slot * 2 + 3, 10));
    QCOMPARE(s.form->hoveredSlot(), 2);
    QCOMPARE(s.form->shownStrip().pixelColor(slot * 2, 50), QColor(Qt::red));
    // After one forward scroll the strip starts at picture 1, so the same screen slot picks 1 + 2
    // = 3.
    s.form->stripForward();
    s.form->clickStrip(QPoint(slot * 2 + 3, 10));
    QCOMPARE(s.form->currentPicture(), 3);
    QCOMPARE(s.spin("SpinEdit1")->value(), 3);
    // Scrolling stops at a start of 5 going forward and at 0 going back, however many clicks.
    for (int i = 0; i < 10; ++i)
        s.form->stripForward();
    QCOMPARE(s.form->stripStart(), 5);
    for (int i = 0; i < 10; ++i)
        s.form->stripBack();
    QCOMPARE(s.form->stripStart(), 0);
}

void TstPicEdit::rangeOffsetsSwapAndSelectAll()
{
    Session s;
    // The spin boxes write into the current picture, 0, at once.
    s.spin("SpinEdit2")->setValue(-7);
    s.spin("SpinEdit3")->setValue(33);
    // The range is given backwards; Button10 still covers pictures 2..5 and leaves picture 1
    // alone.
    s.edit("Edit1")->setText(QStringLiteral("5"));
    s.edit("Edit2")->setText(QStringLiteral("2"));
    s.click("Button10");
    for (int i = 0; i < 6; ++i) {
        const bool inRange = i >= 2 || i == 0;  // picture 0 is current: its spin boxes changed it
        QCOMPARE(s.pic(i).xs == -7, inRange);
        QCOMPARE(s.pic(i).ys == 33, inRange);
    }
    // Button11 selects all: 0 to the last index, 5.
    s.click("Button11");
    QCOMPARE(s.edit("Edit1")->text(), QStringLiteral("0"));
    QCOMPARE(s.edit("Edit2")->text(), QStringLiteral("5"));
}

void TstPicEdit::offsetClickAndFlag()
{
    Session s;
    s.tool("SpeedButton1")->setChecked(true);
    // In offset mode a click sets the anchor: xs becomes 20 and SpinEdit3 shows 64.
    s.form->clickView(QPoint(20, 64));
    QCOMPARE(s.pic(0).xs, 20);
    QCOMPARE(s.spin("SpinEdit3")->value(), 64);
    // The marker is the map editors' tile diamond, its bottom corner on the
    // anchor (the picture is 40 wide: the whole diamond lies on it).
    const QImage shown = s.form->shownView();
    for (const QPoint& o : iso::outlineOffsets())
        QCOMPARE(shown.pixelColor(QPoint(20, 64) + o), QColor(Qt::red));
    QVERIFY(shown.pixelColor(20, 64 - 9) != QColor(Qt::red));  // the inside stays the picture
    // Ticking CheckBox1 stores 1 in the current picture's blackground.
    named<QCheckBox>(s.form.get(), "CheckBox1")->setChecked(true);
    QCOMPARE(s.pic(0).blackground, 1);
}

void TstPicEdit::transparentColourOnJpegMakesPng()
{
    Session s;
    // Picture 2 is a JPEG, type 0.
    s.form->selectPicture(2);
    QCOMPARE(s.pic(2).pictype, 0);
    s.tool("SpeedButton2")->setChecked(true);
    // Read before the click, since picking a colour rewrites the picture.
    const QRgb picked = s.form->pictureOverWhite().pixel(3, 3);
    // Picking (3, 3) re-encodes the picture as a PNG, type 1, with that colour at alpha 0 and
    // other pixels such as (160, 190) opaque.
    s.form->clickView(QPoint(3, 3));
    QCOMPARE(s.pic(2).pictype, 1);
    QVERIFY(s.pic(2).data.startsWith("\x89PNG"));
    const QImage img = decodePicData(s.pic(2)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(img.pixel(3, 3)), 0);
    QCOMPARE(qAlpha(img.pixel(160, 190)), 255);
    QVERIFY(s.form->pictureOverWhite().pixel(3, 3) != 0 || picked != 0);
    // saveFile writes back into the file read, with no name asked, so rereading picPath finds the
    // PNG bytes.
    s.form->saveFile();
    std::vector<TPicdata> back;
    QVERIFY(readPicFile(s.picPath(), back));
    QCOMPARE(back[2].pictype, 1);
    QCOMPARE(back[2].data, s.pic(2).data);
}

void TstPicEdit::transparentColourOnOpaquePngAddsAlpha()
{
    Session s;
    // An RGB32 image saves as a PNG with no alpha; the green pixel is there to show it survives
    // the pick.
    QImage opaque(4, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(0, 0, 255));
    opaque.setPixel(1, 1, qRgb(10, 200, 30));
    const QString path = s.game.file(QStringLiteral("opaque.png"));
    QVERIFY(opaque.save(path));
    s.prompts.queueText(path);
    // Appending makes the new picture current, index 6.
    s.form->appendPictures();
    QCOMPARE(s.form->currentPicture(), 6);
    s.tool("SpeedButton2")->setChecked(true);
    // Picking the blue fill gives the picture an alpha channel: blue transparent, green opaque and
    // unchanged.
    s.form->clickView(QPoint(0, 0));
    const QImage img = decodePicData(s.pic(6)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(img.hasAlphaChannel());
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    QCOMPARE(img.pixel(1, 1), qRgba(10, 200, 30, 255));
}

void TstPicEdit::addPicturesFromFiles()
{
    Session s;
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString bmp = s.game.file(QStringLiteral("a.bmp"));
    const QString jpg = s.game.file(QStringLiteral("b.jpg"));
    QVERIFY(img.save(bmp));
    QVERIFY(img.save(jpg));
    s.form->selectPicture(1);
    s.prompts.queueText(jpg);
    s.form->insertPictures();  // before the current picture
    // Inserting before picture 1 puts the JPEG at index 1, still current, with the file's bytes
    // kept as type 0.
    QCOMPARE(s.count(), 7);
    QCOMPARE(s.form->currentPicture(), 1);
    QCOMPARE(s.pic(1).data, fileBytes(jpg));
    QCOMPARE(s.pic(1).pictype, 0);
    s.prompts.queueText(bmp);
    // The BMP is appended last, at index 7, as type 1 with x offset 0.
    s.form->appendPictures();
    QCOMPARE(s.form->currentPicture(), 7);
    QCOMPARE(s.pic(7).pictype, 1);
    QCOMPARE(s.pic(7).xs, 0);
    // An editor with no file open ignores append even with a name queued.
    PicFileEditor empty(s.services);
    s.prompts.queueText(jpg);
    empty.appendPictures();  // no file open: nothing
    QVERIFY(empty.pictures().empty());
}

void TstPicEdit::gifAboveTenFramesAsks()
{
    Session s;
    const QString many = s.game.file(QStringLiteral("many.gif"));
    const QString few = s.game.file(QStringLiteral("few.gif"));
    QVERIFY(putFile(many, gifOf(12)));
    QVERIFY(putFile(few, gifOf(3)));
    s.prompts.queueText(many);
    // Twelve frames exceed ten, so a question comes first; Cancel imports nothing.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    s.form->appendPictures();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("GIF包含图片大于10张，导入会花一段很长时间。确实要导入吗？"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("插入图片"));
    QCOMPARE(s.count(), 6);
    s.prompts.queueText(many);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    // Ok imports every frame: 6 + 12 = 18.
    s.form->appendPictures();
    QCOMPARE(s.count(), 18);
    const int asked = int(s.prompts.shown.size());
    // Three frames import with no question: 18 + 3 = 21, and index 20 is few.gif's last frame.
    s.prompts.queueText(few);
    s.form->appendPictures();
    QCOMPARE(int(s.prompts.shown.size()), asked);
    QCOMPARE(s.count(), 21);
    const QImage frame = decodePicData(s.pic(20)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(frame.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(qAlpha(frame.pixel(1, 0)), 0);  // the background colour is transparent
    // The progress bar is back at 0 once the import ends.
    QCOMPARE(named<QProgressBar>(s.form.get(), "ProgressBar1")->value(), 0);
}

void TstPicEdit::deleteSaveExportAndFile()
{
    Session s;
    const QByteArray original = fileBytes(s.picPath());
    // Saving unchanged pictures rewrites the demo file with identical bytes.
    s.form->saveFile();
    QCOMPARE(fileBytes(s.picPath()), original);

    s.form->selectPicture(2);
    s.prompts.queueText(s.game.file(QStringLiteral("scene.jpeg")));
    // saveCurrentAs writes the picture's stored bytes; a given extension is kept.
    s.form->saveCurrentAs();
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("scene.jpeg"))), s.pic(2).data);
    s.form->selectPicture(0);
    // Without an extension the picture's type supplies one: picture 0 becomes hero.png.
    s.prompts.queueText(s.game.file(QStringLiteral("hero")));
    s.form->saveCurrentAs();
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("hero.png"))), s.pic(0).data);

    const QString out = s.game.file(QStringLiteral("export"));
    QDir().mkpath(out);
    s.prompts.queueText(out);
    // exportAll names each file by its index and type, e.g. 4.jpg and 5.png.
    s.form->exportAll();
    QCOMPARE(fileBytes(out + QStringLiteral("/4.jpg")), s.pic(4).data);
    QCOMPARE(fileBytes(out + QStringLiteral("/5.png")), s.pic(5).data);

    const QByteArray third = s.pic(3).data;
    s.form->selectPicture(2);
    // Deleting picture 2 keeps index 2 current, now holding what was picture 3.
    s.form->deleteCurrent();
    QCOMPARE(s.count(), 5);
    QCOMPARE(s.form->currentPicture(), 2);
    QCOMPARE(s.pic(2).data, third);
    s.form->selectPicture(4);
    // Deleting the last picture, index 4, moves the current index to the new last one, 3.
    s.form->deleteCurrent();
    QCOMPARE(s.form->currentPicture(), 3);
}

void TstPicEdit::badFileIsReported()
{
    Session s;
    const QString bad = s.game.file(QStringLiteral("bad.pic"));
    // These five bytes do not read as a pic file: the failure is reported and the six pictures
    // stay.
    QVERIFY(putFile(bad, QByteArray("\x09\x00\x00\x00\x50", 5)));
    s.form->openFile(bad);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取失败！"));
    QCOMPARE(s.count(), 6);
}

// A window that read no file has nothing of a file to save: "保存文件"
// would write an empty ".pic" wherever the dialog pointed.
// A JPEG whose frame header claims 60000 x 60000 pixels shows a crossed box
// in the view and in its strip slot, never a picture of the claimed size.
void TstPicEdit::damagedPictureShowsTheDamagedMark()
{
    // The demo pictures are copied with picture 1 swapped for the damaged JPEG, written to a file
    // of their own and opened, so the demo file is left as it was.
    Session s;
    std::vector<TPicdata> pics;
    QVERIFY(readPicFile(s.picPath(), pics));
    pics[1] = newPicData(jpegClaiming(60000, 60000));
    // The bytes must be kept, or the test would show an empty picture rather than a damaged one.
    QVERIFY(!pics[1].data.isEmpty());
    const QString path = s.game.file(QStringLiteral("damaged.pic"));
    QVERIFY(writePicFile(path, pics));
    s.form->openFile(path);
    s.spin("SpinEdit1")->setValue(1);
    // No decoded picture exists for it: pictureOverWhite is null.
    QVERIFY(s.form->pictureOverWhite().isNull());
    const QImage view = s.form->shownView();
    // The view is a 200 x 200 mark whose box spans 55..145; the checks sit 6 pixels in from its
    // top-left corner and at x = 55 + 90 - 7 = 138 near its top-right.
    QCOMPARE(view.size(), QSize(200, 200));
    QCOMPARE(view.pixelColor(55 + 6, 55 + 6), QColor(Qt::red));
    QCOMPARE(view.pixelColor(55 + 90 - 7, 55 + 6), QColor(Qt::red));
    const QImage strip = s.form->shownStrip();
    // In the strip the box side is the least of 90, the slot less 4 and the strip height less 4,
    // centred in slot 1 inside a 2-pixel margin: with 100-pixel slots and an 80-pixel strip, side
    // = 76 and the corner is (100 + 2 + 10, 2) = (112, 2).
    const int slot = s.stripSlot(), side = std::min({90, slot - 4, strip.height() - 4});
    const QPoint corner(slot + 2 + (slot - 4 - side) / 2, 2 + (strip.height() - 4 - side) / 2);
    QCOMPARE(strip.pixelColor(corner + QPoint(6, 6)), QColor(Qt::red));
    // The damage is shown by the mark alone: no message box.
    QVERIFY(s.prompts.shown.isEmpty());
}

void TstPicEdit::saveIsRefusedUntilAFileWasRead()
{
    Session s;
    const QString bad = s.game.file(QStringLiteral("bad.pic"));
    QVERIFY(putFile(bad, QByteArray("\x09\x00\x00\x00\x50", 5)));
    // This editor's only open failed, so it has read no file.
    PicFileEditor fresh(s.services);
    fresh.openFile(bad);
    // Pass 0 saves through the button, pass 1 through saveFile; both must show the refusal.
    for (int i = 0; i < 2; ++i) {
        s.prompts.queueText(s.game.file(QStringLiteral("out.pic")));  // were a dialog asked, it would be named
        i == 0 ? named<QPushButton>(&fresh, "Button9")->click() : fresh.saveFile();
        QCOMPARE(s.prompts.shown.last(), EditorLoadState::refusalText());
    }
    // The name queued for a dialog was never used: nothing was written.
    QVERIFY(!QFileInfo::exists(s.game.file(QStringLiteral("out.pic"))));
}

// "保存文件" and the close question's "保存" write back into the file that was
// read, with no dialog; the file then holds exactly the pictures shown.
void TstPicEdit::saveWritesBackIntoTheFileRead()
{
    Session s;
    s.form->selectPicture(1);
    // Deleting makes the shown pictures differ from the file, so the write can be seen.
    s.form->deleteCurrent();
    // Clearing dialogStarts lets the next check prove the save opened no dialog.
    s.prompts.dialogStarts.clear();
    s.click("Button9");
    QCOMPARE(s.prompts.dialogStarts, QStringList());
    // picFileBytes gives the bytes a pic file of these pictures holds; the save also clears the
    // modified mark.
    QCOMPARE(fileBytes(s.picPath()), picFileBytes(s.form->pictures()));
    QVERIFY(!s.form->isWindowModified());

    // Another file opened later is the one written from then on.
    const QString copy = s.game.file(QStringLiteral("copy.pic"));
    // QFile::copy does not overwrite, so copy.pic must not exist yet.
    QVERIFY(QFile::copy(s.picPath(), copy));
    s.form->openFile(copy);
    s.form->deleteCurrent();
    // The demo file's bytes are taken before the close, so the check after it proves the close
    // wrote only the copy.
    const QByteArray first = fileBytes(s.picPath());
    s.prompts.queueText(QStringLiteral("保存"));
    // Closing with a change asks first; the queued "保存" answers it, and close() returns true as
    // the window closes.
    QVERIFY(s.form->close());
    QCOMPARE(s.prompts.dialogStarts, QStringList());
    QCOMPARE(fileBytes(copy), picFileBytes(s.form->pictures()));
    QCOMPARE(fileBytes(s.picPath()), first);
}

void TstPicEdit::routedFileIsTheOpenDialogsName()
{
    Session s;  // the session routed the demo's pic file
    // Button1 opens a dialog that starts at the routed file.
    s.click("Button1");
    QCOMPARE(s.prompts.dialogStarts, QStringList{s.picPath()});
    const QString copy = s.game.file(QStringLiteral("copy.pic"));
    QVERIFY(QFile::copy(s.picPath(), copy));
    s.prompts.queueText(copy);
    s.form->chooseFile();
    // The second dialog starts at copy, the file the first one chose.
    s.form->chooseFile();  // the next dialog starts at the file chosen last
    QCOMPARE(s.prompts.dialogStarts.last(), copy);
}

void TstPicEdit::controlsFit_data()
{
    mainWindowSizeRows();
    // The row with a null QSize stands for the size the window opens with; mainWindowSizeRows adds
    // the other rows.
    QTest::newRow("opening size") << QSize();
}

// Every control keeps its full text and lies inside the window.
void TstPicEdit::controlsFit()
{
    QFETCH(QSize, size);
    Session s;
    // whatDoesNotFit returns an empty string when every control fits; comparing with QString()
    // prints what does not fit on failure.
    QCOMPARE(whatDoesNotFit(s.form.get(), size), QString());
    // The strip shows its six pictures in the width it has.
    QCOMPARE(s.form->shownStrip().width(), named<QWidget>(s.form.get(), "Image1")->width());
}

// "保存文件" over the file that was read: whichever step the disk refuses,
// the user is told and the file keeps its old bytes.
void TstPicEdit::everyDiskFaultIsReportedAndKeepsThePicFile()
{
    Session s;
    s.form->selectPicture(1);
    // Deleting a picture first makes the bytes to save differ from the file on disk.
    s.form->deleteCurrent();
    // The lambda clears the shown messages, saves, and returns true when "保存失败！" was not shown.
    const FaultSweep sweep = sweepSaveFaults(s.game.dir(), [&] {
        s.prompts.shown.clear();
        s.form->saveFile();
        return !s.prompts.shown.contains(QStringLiteral("保存失败！"));
    });
    // An empty problem means every case passed; QVERIFY2 prints the problem otherwise.
    QVERIFY2(sweep.problem.isEmpty(), qPrintable(sweep.problem));
    // The save is expected to pass through four steps that can fail.
    QCOMPARE(sweep.steps, 4);
}

// QTEST_MAIN supplies main() with a QApplication; the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TstPicEdit)
#include "tst_picfileeditor.moc"
