/*
 * Tests the pixel compositing and PNG decoding behind imz picture packs. Frames are either built
 * by hand as TPNGbuf rows, with four bytes per pixel (blue, green, red, fourth) and a separate
 * alpha row, or encoded with QImage and decoded through TImzFile::readAllPNG. They are then
 * blended into a TScenePNGbuf or painted onto a QImage. The helpers keep each case small: pngOf
 * encodes an image, rampFrame builds a frame graded by column, px reads one byte, and oneEntryFile
 * builds a decoded one-entry pack.
 */
#include "core/pictures/imzblend.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzfile.h"
#include "core/pictures/imzpack.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Encodes img as PNG bytes in memory, so the decoders below see exactly what QImage wrote.
QByteArray pngOf(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// A frame whose column c has alpha c * 255 / (w - 1) and red c, opaque last column.
TPNGbuf rampFrame(int w, int h)
{
    TPNGbuf f;
    f.width = w;
    f.height = h;
    for (int r = 0; r < h; ++r) {
        QByteArray row(w * 4, '\0'), alpha(w, '\0');
        for (int c = 0; c < w; ++c) {
            // Byte 2 is red and holds the column index; byte 3 is 0xFF on every pixel.
            row[4 * c + 2] = char(c);
            row[4 * c + 3] = char(0xFF);
            // Alpha is c * 10 below the last column and 255 on it. For w 26, column 5 has alpha 50
            // and red 5, and column 25 has alpha 255 and red 25; ClipsAtEveryEdge recomputes these
            // same values.
            alpha[c] = char(c == w - 1 ? 255 : c * 10);
        }
        f.data.push_back(row);
        f.alpha.push_back(alpha);
    }
    return f;
}

// Reads one byte of pixel (x, y) from a scene buffer, where byte 0 is blue, byte 2 red and byte 3
// the fourth byte.
uchar px(const TScenePNGbuf& b, int x, int y, int byte) { return uchar(b.data[size_t(y)][4 * x + byte]); }

// Builds a pack with one entry at offset (x, y) holding a single frame made from img, and decodes
// it so it can be drawn at once.
TImzFile oneEntryFile(const QImage& img, qint16 x, qint16 y)
{
    TImzFile file;
    file.imzFile.imzPNG.resize(1);
    file.imzFile.imzPNG[0].x = x;
    file.imzFile.imzPNG[0].y = y;
    setImzFrames(file.imzFile.imzPNG[0], {pngOf(img)});
    file.readAllPNG();
    return file;
}

} // namespace

// Checks every product two bytes can give, 0 to 255 * 255, so div255 can stand in for division in
// the blend without changing any result.
TEST(ImzBlend, Div255IsExactIntegerDivision)
{
    for (unsigned v = 0; v <= 255u * 255u; ++v)
        ASSERT_EQ(div255(v), v / 255) << v;
}

TEST(ImzBlend, HalfAlphaRedOverRed)
{
    TPNGbuf f;
    f.width = f.height = 1;
    f.data = {QByteArray("\x0a\x14\xc8\x80", 4)};  // blue 10, green 20, red 200
    f.alpha = {QByteArray(1, char(128))};
    TScenePNGbuf buf;
    initScenePNGBuf(buf, 2, 1);
    buf.data[0] = QByteArray("\x00\x00\x64\x33\x00\x00\x00\x00", 8);  // red 100, fourth 0x33
    // Red 150 matches (128 * 200 + 127 * 100) / 255 = 38300 / 255. Blue is the frame's 10 weighted
    // by 128 over a zero buffer byte.
    blendPNGBuf(f, buf, 0, 0);
    EXPECT_EQ(px(buf, 0, 0, 2), 150);
    EXPECT_EQ(px(buf, 0, 0, 0), (128 * 10) / 255);
    EXPECT_EQ(px(buf, 0, 0, 3), 0x33) << "fourth byte kept when blending";
    // Pixel 1 keeps its zeros because the one-pixel frame does not reach it.
    EXPECT_EQ(px(buf, 1, 0, 2), 0);
}

TEST(ImzBlend, OpaqueCopiesAllFourBytesTransparentLeavesPixel)
{
    TPNGbuf f = rampFrame(3, 1);
    f.alpha[0] = QByteArray("\x00\xff\x00", 3);
    f.data[0] = QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
    TScenePNGbuf buf;
    initScenePNGBuf(buf, 3, 1);
    buf.data[0].fill('\x55');
    // Alpha 0 leaves a pixel untouched and alpha 255 copies all four source bytes, the fourth
    // included, unlike the half-alpha blend above, which keeps the buffer's fourth byte.
    blendPNGBuf(f, buf, 0, 0);
    EXPECT_EQ(buf.data[0], QByteArray("\x55\x55\x55\x55\x05\x06\x07\x08\x55\x55\x55\x55", 12));
}

TEST(ImzBlend, ClipsAtEveryEdge)
{
    const TPNGbuf f = rampFrame(26, 5);
    struct Case { int left, top; };
    // Each case puts the 26 by 5 frame over the 30 by 8 buffer partly off one or two edges, or
    // wholly outside. For example, {-25, -4} leaves only frame pixel (25, 4) at buffer (0, 0),
    // while {30, 0} and {-1000, -1000} must leave the whole buffer zero.
    const Case cases[] = {{-10, 0}, {0, -3}, {-25, -4}, {20, 2}, {29, 0}, {0, 4}, {-26, 0}, {30, 0}, {0, 8}, {-1000, -1000}};
    for (const Case& c : cases) {
        TScenePNGbuf buf;
        initScenePNGBuf(buf, 30, 8);
        blendPNGBuf(f, buf, c.left, c.top);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 30; ++x) {
                const int fc = x - c.left, fr = y - c.top;
                const bool inside = fc >= 0 && fc < 26 && fr >= 0 && fr < 5;
                // Expected red over the zeroed buffer: with left -10, buffer column 0 shows frame
                // column 10 at alpha 100, so red is 100 * 10 / 255 = 3. The opaque last column
                // shows its red unchanged.
                const int a = inside ? (fc == 25 ? 255 : fc * 10) : 0;
                ASSERT_EQ(px(buf, x, y, 2), a == 255 ? fc : (a * fc) / 255)
                    << "left " << c.left << " top " << c.top << " at " << x << "," << y;
            }
    }
}

TEST(ImzBlend, SceneQuickDrawBufAnchorsAndIgnoresBadEntries)
{
    QImage img(20, 2, QImage::Format_ARGB32);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 2; ++y)
            img.setPixel(x, y, qRgba(x * 10, 0, 0, 255));
    // Image column x has red x * 10. The entry offset (10, 1) is subtracted from the draw point,
    // so drawing at (0, 1) puts image column 10 at buffer column 0 and image row 0 at buffer row
    // 0.
    TImzFile file = oneEntryFile(img, 10, 1);
    TScenePNGbuf buf;
    initScenePNGBuf(buf, 15, 3);
    file.sceneQuickDrawBuf(&buf, 0, 0, 1);  // left -10, top 0: columns 10.. at buffer column 0
    EXPECT_EQ(px(buf, 0, 0, 2), 100);
    EXPECT_EQ(px(buf, 9, 1, 2), 190);
    // Only 10 image columns lie right of column 10 and the image has 2 rows, so buffer column 10
    // and buffer row 2 stay zero.
    EXPECT_EQ(px(buf, 10, 0, 2), 0);
    EXPECT_EQ(px(buf, 0, 2, 2), 0);
    const QByteArray before = buf.data[0] + buf.data[1] + buf.data[2];
    // Indexes -1, 1 and 2 are outside the one-entry pack, and a null buffer is skipped. Draw point
    // (5, 1) would otherwise put visible pixels in the buffer, so an unchanged buffer shows
    // nothing was drawn.
    for (int bad : {-1, 1, 2})
        file.sceneQuickDrawBuf(&buf, bad, 5, 1);
    file.sceneQuickDrawBuf(nullptr, 0, 5, 1);
    EXPECT_EQ(buf.data[0] + buf.data[1] + buf.data[2], before);
    // After release the entry is no longer decoded; draw point (14, 1) would place the image at
    // buffer column 4 if it were drawn.
    file.releaseAllPNG();
    EXPECT_FALSE(file.PNGready);
    file.sceneQuickDrawBuf(&buf, 0, 14, 1);  // not decoded: nothing
    EXPECT_EQ(buf.data[0] + buf.data[1] + buf.data[2], before);
}

TEST(ImzDecode, ColoursOverBlackAndAlphaByColourType)
{
    QImage withAlpha(2, 1, QImage::Format_ARGB32);
    withAlpha.setPixel(0, 0, qRgba(200, 100, 50, 128));
    withAlpha.setPixel(1, 0, qRgba(1, 2, 3, 0));
    TPNGbuf f;
    // Decoding keeps alpha in its own row and stores colour already weighted by alpha, so red 200
    // at alpha 128 becomes about 100 and blue 50 about 25; the tolerance of 1 allows for rounding.
    ASSERT_TRUE(decodeImzFrame(pngOf(withAlpha), f));
    ASSERT_EQ(f.width, 2);
    EXPECT_EQ(uchar(f.alpha[0][0]), 128);
    EXPECT_EQ(uchar(f.alpha[0][1]), 0);
    EXPECT_NEAR(uchar(f.data[0][2]), 100, 1);  // red 200 at half strength over black
    EXPECT_NEAR(uchar(f.data[0][0]), 25, 1);

    QImage opaque(1, 1, QImage::Format_RGB32);
    opaque.fill(qRgb(9, 8, 7));
    // An image without alpha decodes as opaque, with bytes in blue, green, red order followed by
    // 0xFF.
    ASSERT_TRUE(decodeImzFrame(pngOf(opaque), f));
    EXPECT_EQ(uchar(f.alpha[0][0]), 255);
    EXPECT_EQ(f.data[0], QByteArray("\x07\x08\x09\xff", 4));

    // A palette PNG with a transparent entry has no alpha channel: opaque, over black.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(255, 0, 0)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    const QByteArray palettePng = pngOf(indexed);
    EXPECT_FALSE(pngHasAlphaChannel(palettePng));
    ASSERT_TRUE(decodeImzFrame(palettePng, f));
    EXPECT_EQ(f.alpha[0], QByteArray(2, char(0xFF)));
    // The transparent palette entry comes out as opaque black.
    EXPECT_EQ(f.data[0].left(3), QByteArray(3, '\0'));

    EXPECT_FALSE(decodeImzFrame(QByteArray("not a png"), f));
    // A failed decode leaves the frame with width 0.
    EXPECT_EQ(f.width, 0);
}

TEST(ImzDecode, BadFramesAreCountedAndSkipped)
{
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    TImzFile file = oneEntryFile(img, 0, 0);
    file.imzFile.imzPNG.push_back(file.imzFile.imzPNG[0]);
    // The copied entry's only frame keeps the PNG signature, but its body is broken, so that one
    // frame fails to decode.
    file.imzFile.imzPNG[1].framedata[0].data = "\x89PNG\r\n\x1a\nbroken";
    // readAllPNG returns the number of failed frames, here one, and still marks the pack ready so
    // the good entry can be drawn.
    EXPECT_EQ(file.readAllPNG(), 1);
    EXPECT_TRUE(file.PNGready);
    TScenePNGbuf buf;
    initScenePNGBuf(buf, 4, 4);
    file.sceneQuickDrawBuf(&buf, 1, 0, 0);
    // The undecodable entry draws nothing, so the first row of 4 pixels stays zero.
    EXPECT_EQ(buf.data[0], QByteArray(16, '\0'));
    QImage target(8, 8, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    EXPECT_FALSE(file.drawImz(p, TImzFile::entryOf(file.imzFile, 1), QPoint(0, 0)));
    // drawImz returns false for an entry whose frame failed, but true for an index past the pack,
    // which has nothing to draw.
    EXPECT_TRUE(file.drawImz(p, TImzFile::entryOf(file.imzFile, 5), QPoint(0, 0))) << "out of range: nothing, no error";
}

TEST(ImzDraw, PlainAndAnchoredVariants)
{
    QImage img(2, 2, QImage::Format_ARGB32);
    img.fill(qRgb(0, 255, 0));
    TImzFile file = oneEntryFile(img, 1, 1);
    QImage target(6, 6, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // drawImz puts the frame's corner at the given point without applying the entry offset (1,
        // 1), so (3, 3) turns green and (2, 2) stays white.
        file.drawImz(p, TImzFile::entryOf(file.imzFile, 0), QPoint(3, 3));
    }
    EXPECT_EQ(target.pixel(3, 3), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(2, 2), qRgb(255, 255, 255));
    target.fill(Qt::white);
    file.sceneQuickDraw(&target, 0, 3, 3);  // anchored: corner at (2, 2)
    EXPECT_EQ(target.pixel(2, 2), qRgb(0, 255, 0));
    // The 2 by 2 frame covers (2, 2) to (3, 3), so (4, 4) stays white.
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
    target.fill(Qt::white);
    {
        QPainter p(&target);
        // Drawn at (1, 1) with offset (1, 1), the frame starts at (0, 0).
        file.sceneQuickDrawCanvas(p, 0, 1, 1);
        file.drawImz(p, TImzFile::entryOf(file.imzFile, 0), QPoint(4, 4), {1, false});  // frame 1 does not exist
    }
    EXPECT_EQ(target.pixel(0, 0), qRgb(0, 255, 0));
    // Asking for a frame that is not there draws nothing at (4, 4).
    EXPECT_EQ(target.pixel(4, 4), qRgb(255, 255, 255));
}
