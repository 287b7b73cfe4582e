// TForm4 driven as a user would on the demo game's prequel pic file.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picform.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Each test builds a fresh Session, so every form starts from the demo game as loaded; members are
// built in declaration order, so ctx and prompts exist before services is made from them, and
// form, declared last, is destroyed first.
struct Session {
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx;
    AppServices services{ctx, prompts};
    std::unique_ptr<TForm4> form;

    Session()
    {
        // The context is loaded before the form is made, and game.load reads through the same
        // prompts the form will use.
        ctx = game.load(prompts);
        form = std::make_unique<TForm4>(services);
        form->show();
        // Opening the demo's pic file here gives every test the same six pictures, with picture 0
        // current.
        form->openRoutedFile(picPath());
    }
    QString picPath() const { return game.file(QStringLiteral("data/qzpic.pic")); }
};

// QVERIFY inside this void helper returns only from writeBytes, so a failed open is recorded but
// the calling test carries on; the QFile destructor closes the file, so the bytes are on disk when
// the caller continues.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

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

// QtTest runs each private slot below as its own test, in declaration order.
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
    void badFileIsReported();
    void screenshot();
};

void TstPicEdit::opensAndShowsFirstPicture()
{
    Session s;
    // Six pictures give SpinEdit1 the index range 0..5; SpinEdit2 and SpinEdit3 show picture 0's x
    // and y offsets.
    QCOMPARE(int(s.form->pics.size()), 6);
    QCOMPARE(s.form->SpinEdit1->maximum(), 5);
    QCOMPARE(s.form->SpinEdit2->value(), 20);
    QCOMPARE(s.form->SpinEdit3->value(), 75);
    QCOMPARE(s.form->Image2->image().size(), QSize(40, 80));  // the picture at its own size
    // Changing SpinEdit1 alone switches pictures: nowpic follows it, and picture 4 brings its own
    // set black-background flag and its 320 x 200 size.
    s.form->SpinEdit1->setValue(4);
    QCOMPARE(s.form->nowpic, 4);
    QVERIFY(s.form->CheckBox1->isChecked());
    QCOMPARE(s.form->Image2->image().size(), QSize(320, 200));
}

void TstPicEdit::stripHoverClickAndScroll()
{
    Session s;
    // The strip shows six slots, so one slot is a sixth of its width; x = slot * 2 + 3 lands 3
    // pixels into slot 2.
    const int slot = s.form->Image1->width() / 6;
    s.form->Image1MouseMove(QPoint(slot * 2 + 3, 10));
    QCOMPARE(s.form->hoverSlot, 2);
    // The hovered slot is marked in red at its left edge, x = slot * 2.
    QCOMPARE(s.form->Image1->image().pixelColor(slot * 2, 50), QColor(Qt::red));
    // After one forward scroll the strip starts at picture 1, so clicking screen slot 2 picks
    // picture 1 + 2 = 3.
    s.form->BitBtn2Click();
    s.form->Image1Click(QPoint(slot * 2 + 3, 10));
    QCOMPARE(s.form->nowpic, 3);
    QCOMPARE(s.form->SpinEdit1->value(), 3);
    // Ten forward clicks stop at a start of 5 and ten back clicks at 0: the scroll position stays
    // in range however often it is clicked.
    for (int i = 0; i < 10; ++i)
        s.form->BitBtn2Click();
    QCOMPARE(s.form->stripStart, 5);
    for (int i = 0; i < 10; ++i)
        s.form->BitBtn1Click();
    QCOMPARE(s.form->stripStart, 0);
}

void TstPicEdit::rangeOffsetsSwapAndSelectAll()
{
    Session s;
    // Setting the spin boxes already writes the offsets into picture 0, the current one.
    s.form->SpinEdit2->setValue(-7);
    s.form->SpinEdit3->setValue(33);
    // The range is given backwards, 5 to 2; Button10 still applies the offsets to pictures 2..5
    // and leaves picture 1 alone.
    s.form->Edit1->setText(QStringLiteral("5"));
    s.form->Edit2->setText(QStringLiteral("2"));
    s.form->Button10Click();
    for (int i = 0; i < 6; ++i) {
        const bool inRange = i >= 2 || i == 0;  // picture 0 is current: its spin boxes changed it
        QCOMPARE(s.form->pics[size_t(i)].xs == -7, inRange);
        QCOMPARE(s.form->pics[size_t(i)].ys == 33, inRange);
    }
    // Button11 selects all: the range becomes 0 to the last index, 5.
    s.form->Button11Click();
    QCOMPARE(s.form->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(s.form->Edit2->text(), QStringLiteral("5"));
}

void TstPicEdit::offsetClickAndFlag()
{
    Session s;
    // With SpeedButton1 checked a click in the view moves the current picture's anchor: xs takes
    // the click's x, 11, and SpinEdit3 shows its y, 64.
    s.form->SpeedButton1->setChecked(true);
    s.form->Image2Click(QPoint(11, 64));
    QCOMPARE(s.form->pics[0].xs, 11);
    QCOMPARE(s.form->SpinEdit3->value(), 64);
    // The diamond's top corner lies 17 rows above the anchor.
    QCOMPARE(s.form->Image2->image().pixelColor(11, 64 - 17), QColor(Qt::red));
    // Ticking CheckBox1 stores 1 in the current picture's blackground field.
    s.form->CheckBox1->setChecked(true);
    QCOMPARE(s.form->pics[0].blackground, 1);
}

void TstPicEdit::transparentColourOnJpegMakesPng()
{
    Session s;
    // Picture 2 is a JPEG, type 0.
    s.form->selectPicture(2);
    QCOMPARE(s.form->pics[2].pictype, 0);
    s.form->SpeedButton2->setChecked(true);
    // The colour is read from viewBmp before the click, since picking a colour rewrites the
    // picture.
    const QRgb picked = s.form->viewBmp.pixel(3, 3);
    // Picking a colour with SpeedButton2 checked re-encodes the picture as a PNG, type 1, in which
    // that colour gets alpha 0 while other pixels such as (160, 190) stay opaque.
    s.form->Image2Click(QPoint(3, 3));
    QCOMPARE(s.form->pics[2].pictype, 1);
    QVERIFY(s.form->pics[2].data.startsWith("\x89PNG"));
    const QImage img = DecodePicData(s.form->pics[2]).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(img.pixel(3, 3)), 0);
    QCOMPARE(qAlpha(img.pixel(160, 190)), 255);
    QVERIFY(s.form->viewBmp.pixel(3, 3) != 0 || picked != 0);
    // The queued name has no extension; Button9 writes it as saved.pic, and reading it back shows
    // the PNG bytes are stored unchanged.
    s.prompts.queueText(s.game.file(QStringLiteral("saved")));
    s.form->Button9Click();
    std::vector<TPicdata> back;
    QVERIFY(ReadPicFile(s.game.file(QStringLiteral("saved.pic")), back));
    QCOMPARE(back[2].pictype, 1);
    QCOMPARE(back[2].data, s.form->pics[2].data);
}

void TstPicEdit::transparentColourOnOpaquePngAddsAlpha()
{
    Session s;
    // An RGB32 image saves as a PNG without alpha; the green pixel at (1, 1) is there to show it
    // survives the pick of the blue fill.
    QImage opaque(4, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(0, 0, 255));
    opaque.setPixel(1, 1, qRgb(10, 200, 30));
    const QString path = s.game.file(QStringLiteral("opaque.png"));
    QVERIFY(opaque.save(path));
    s.prompts.queueText(path);
    // Appending makes the new picture current, here index 6.
    s.form->Button5Click();
    QCOMPARE(s.form->nowpic, 6);
    s.form->SpeedButton2->setChecked(true);
    // Picking (0, 0) takes the blue fill, so the re-encoded picture gains an alpha channel with
    // blue transparent and the green pixel still opaque and unchanged.
    s.form->Image2Click(QPoint(0, 0));
    const QImage img = DecodePicData(s.form->pics[6]).convertToFormat(QImage::Format_ARGB32);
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
    s.form->Button4Click();  // before the current picture
    // Inserting before picture 1 puts the JPEG at index 1, keeps it current, and stores the file's
    // bytes as they are, as type 0.
    QCOMPARE(int(s.form->pics.size()), 7);
    QCOMPARE(s.form->nowpic, 1);
    QCOMPARE(s.form->pics[1].data, fileBytes(jpg));
    QCOMPARE(s.form->pics[1].pictype, 0);
    s.prompts.queueText(bmp);
    // Appending the BMP puts it last, at index 7, as type 1 with its x offset at 0.
    s.form->Button5Click();
    QCOMPARE(s.form->nowpic, 7);
    QCOMPARE(s.form->pics[7].pictype, 1);
    QCOMPARE(s.form->pics[7].xs, 0);
    // A form with no file open ignores append even with a name queued.
    TForm4 empty(s.services);
    s.prompts.queueText(jpg);
    empty.Button5Click();  // no file open: nothing
    QVERIFY(empty.pics.empty());
}

void TstPicEdit::gifAboveTenFramesAsks()
{
    Session s;
    const QString many = s.game.file(QStringLiteral("many.gif"));
    const QString few = s.game.file(QStringLiteral("few.gif"));
    writeBytes(many, gifOf(12));
    writeBytes(few, gifOf(3));
    s.prompts.queueText(many);
    // Twelve frames exceed ten, so a question is shown first; Cancel leaves the six pictures.
    s.prompts.queueAnswer(Prompts::Answer::Cancel);
    s.form->Button5Click();
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("GIF包含图片大于10张，导入会花一段很长时间。确实要导入吗？"));
    QCOMPARE(s.prompts.captions.last(), QStringLiteral("插入图片"));
    QCOMPARE(int(s.form->pics.size()), 6);
    s.prompts.queueText(many);
    s.prompts.queueAnswer(Prompts::Answer::Ok);
    // Ok imports every frame: 6 + 12 = 18 pictures.
    s.form->Button5Click();
    QCOMPARE(int(s.form->pics.size()), 18);
    const int asked = int(s.prompts.shown.size());
    // Three frames import with no question: the count of shown messages is unchanged and 18 + 3 =
    // 21, so index 20 is the last frame of few.gif.
    s.prompts.queueText(few);
    s.form->Button5Click();
    QCOMPARE(int(s.prompts.shown.size()), asked);
    QCOMPARE(int(s.form->pics.size()), 21);
    const QImage frame = DecodePicData(s.form->pics[20]).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(frame.pixel(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(qAlpha(frame.pixel(1, 0)), 0);  // the background colour is transparent
    // The progress bar is back at 0 once the import ends.
    QCOMPARE(s.form->ProgressBar1->value(), 0);
}

void TstPicEdit::deleteSaveExportAndFile()
{
    Session s;
    const QByteArray original = fileBytes(s.picPath());
    s.prompts.queueText(s.game.file(QStringLiteral("same.pic")));
    // Saving the unchanged pictures to a new name reproduces the original file byte for byte.
    s.form->Button9Click();
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("same.pic"))), original);

    s.form->selectPicture(2);
    s.prompts.queueText(s.game.file(QStringLiteral("scene.jpeg")));
    // Button7 writes the current picture's stored bytes; a name with an extension is kept as
    // given.
    s.form->Button7Click();
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("scene.jpeg"))), s.form->pics[2].data);
    s.form->selectPicture(0);
    // A name without extension gets one from the picture's type: picture 0 is written as hero.png.
    s.prompts.queueText(s.game.file(QStringLiteral("hero")));
    s.form->Button7Click();
    QCOMPARE(fileBytes(s.game.file(QStringLiteral("hero.png"))), s.form->pics[0].data);

    const QString out = s.game.file(QStringLiteral("export"));
    QDir().mkpath(out);
    s.prompts.queueText(out);
    // Button8 writes every picture into the chosen folder, named by index with an extension by
    // type, e.g. 4.jpg and 5.png.
    s.form->Button8Click();
    QCOMPARE(fileBytes(out + QStringLiteral("/4.jpg")), s.form->pics[4].data);
    QCOMPARE(fileBytes(out + QStringLiteral("/5.png")), s.form->pics[5].data);

    const QByteArray third = s.form->pics[3].data;
    s.form->selectPicture(2);
    // Deleting picture 2 leaves five pictures and keeps index 2 current, which now holds what was
    // picture 3.
    s.form->Button6Click();
    QCOMPARE(int(s.form->pics.size()), 5);
    QCOMPARE(s.form->nowpic, 2);
    QCOMPARE(s.form->pics[2].data, third);
    s.form->selectPicture(4);
    // Deleting the last picture, index 4, moves the current index back to the new last one, 3.
    s.form->Button6Click();
    QCOMPARE(s.form->nowpic, 3);
}

void TstPicEdit::badFileIsReported()
{
    Session s;
    const QString bad = s.game.file(QStringLiteral("bad.pic"));
    // These five bytes do not read as a pic file: the form reports the failure and keeps the six
    // pictures it had.
    writeBytes(bad, QByteArray("\x09\x00\x00\x00\x50", 5));
    s.form->openfile(bad);
    QCOMPARE(s.prompts.shown.last(), QStringLiteral("读取失败！"));
    QCOMPARE(int(s.form->pics.size()), 6);
}

void TstPicEdit::screenshot()
{
    Session s;
    // Makes no checks: it grabs the form into image files for viewing, first with picture 1 shown
    // and slot 3 of the strip hovered, then with picture 4 shown.
    s.form->resize(1000, 700);
    s.form->selectPicture(1);
    s.form->Image1MouseMove(QPoint(s.form->Image1->width() / 6 * 3 + 5, 20));
    // The short wait lets pending paint events run before the grab.
    QTest::qWait(20);
    s.form->grab().save(QStringLiteral("/tmp/picedit.png"));
    s.form->selectPicture(4);
    s.form->grab().save(QStringLiteral("/tmp/picedit_jpeg.png"));
}

// QTEST_MAIN supplies main() with a QApplication; the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TstPicEdit)
#include "tst_picedit.moc"
