// The RLE8 codec: encoder byte layouts, width fitting, decoder clipping and
// the encode/decode inverse.

#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Entry i is (i, 0, 0), so a solid pixel of red i encodes as index i.
PaletteTable redRamp()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i)
        p.rgb[size_t(i) * 3] = uint8_t(i);
    return p;
}

// Short name for the key colour: in KeyColor mode, pixels equal to it are the gaps.
constexpr QRgb T = TransparentKeyColor;
QRgb solid(int index) { return qRgb(index, 0, 0); }

// An RGB32 row has no alpha, so only T makes gaps.
QImage rowImage(const std::vector<QRgb>& pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, pixels[size_t(x)]);
    return image;
}

std::vector<QRgb> run(int count, QRgb color) { return std::vector<QRgb>(size_t(count), color); }
std::vector<QRgb> operator+(std::vector<QRgb> a, const std::vector<QRgb>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Encodes the whole image at offsets 0, 0 with the red ramp, built once. 256 lets every entry
// match, so solid(i) stores index i.
QByteArray encodeKeyed(const QImage& image, RLE8Transparency mode = RLE8Transparency::KeyColor)
{
    static const PaletteTable palette = redRamp();
    return encodeRLE8(image, image.rect(), mode, T, 0, 0, palette, 256);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// One encoded row: storedWidth is the header width, and lengthByte is the row's first byte, the
// count of row bytes after it.
struct RowCase {
    const char* name;
    std::vector<QRgb> pixels;
    int storedWidth;
    QByteArray row;  // length byte included; empty = check only the length byte
    int lengthByte;
};

class EncodeRowTest : public ::testing::TestWithParam<RowCase> {};

// The picture is the 8-byte header plus one row of 1 + lengthByte bytes, hence the size 9 +
// lengthByte.
TEST_P(EncodeRowTest, storesTheExpectedBytes)
{
    const RowCase& c = GetParam();
    const QByteArray pic = encodeKeyed(rowImage(c.pixels));
    RLE8Header h;
    ASSERT_TRUE(readRLE8Header(pic, h));
    EXPECT_EQ(h.width, c.storedWidth);
    EXPECT_EQ(h.height, 1);
    EXPECT_EQ(uint8_t(pic[8]), c.lengthByte);
    EXPECT_EQ(pic.size(), 9 + c.lengthByte);
    if (!c.row.isEmpty())
        EXPECT_EQ(pic.mid(8), c.row);
}

// Row bytes alternate a skip count, a solid count and that many indexes, each count at most 255.
// So 256 gaps become skip 255, solid 0, skip 1. A 600-gap row stores two skips of 255, each closed
// by solid 0, and drops the last 90, while a 255-gap row stores nothing. A solid row costs 2 bytes
// plus one per pixel, so 253 pixels fill the 255-byte limit and 254 is cut to 253.
const std::vector<RowCase> kRowCases = {
    {"skip255ThenSolid", run(255, T) + run(1, solid(7)), 256, bytes({3, 255, 1, 7}), 3},
    {"skip256ThenSolid", run(256, T) + run(1, solid(7)), 257, bytes({5, 255, 0, 1, 1, 7}), 5},
    {"trailingTransparentEmitsNothing", run(2, solid(3)) + run(5, T), 7, bytes({4, 0, 2, 3, 3}), 4},
    {"startsWithSolid", run(1, solid(9)) + run(2, T) + run(1, solid(4)), 4, bytes({6, 0, 1, 9, 2, 1, 4}), 6},
    {"transparentRow600", run(600, T), 600, bytes({4, 255, 0, 255, 0}), 4},
    {"transparentRow255", run(255, T), 255, bytes({0}), 0},
    {"solidRow254Cut", run(254, solid(5)), 253, QByteArray(), 255},
};

INSTANTIATE_TEST_SUITE_P(Rows, EncodeRowTest, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes 9 and 10 are the skip of 0 and the solid count of 253; a single run of 253 needs no split
// at 255.
TEST(encodeRLE8, solidRow254KeepsOneUncutRun)
{
    const QByteArray pic = encodeKeyed(rowImage(run(254, solid(5))));
    EXPECT_EQ(pic.mid(9, 2), bytes({0, 253}));
    EXPECT_EQ(pic.mid(11), QByteArray(253, char(5)));
}

// Without transparency every pixel is solid, so each row is cut to 253 pixels: a length byte of
// 255 and 255 row bytes. Two rows make 8 + 2 * 256 bytes.
TEST(encodeRLE8, opaqueModeCapsAt253)
{
    QImage image(300, 2, QImage::Format_RGB32);
    image.fill(T);  // the key colour means nothing without transparency
    const PaletteTable palette = redRamp();
    const QByteArray pic = encodeRLE8(image, image.rect(), RLE8Transparency::None, T, 3, -4, palette, 256);
    RLE8Header h;
    readRLE8Header(pic, h);
    EXPECT_EQ(h.width, 253);
    EXPECT_EQ(h.xOffset, 3);
    EXPECT_EQ(h.yOffset, -4);
    EXPECT_EQ(pic.size(), 8 + 2 * 256);
    EXPECT_EQ(pic.mid(8, 3), bytes({255, 0, 253}));
    EXPECT_EQ(uint8_t(pic[11]), 48);  // red 48 is nearest to the key colour in a red ramp
}

// Counted as naiveFit does, a gap then a pixel cost 1 + 2 bytes. So 170 pixels take exactly 255
// bytes, the 171st, a gap, is one byte too many, and the width becomes 170.
TEST(encodeRLE8, alternatingRowsShrinkUntilEveryRowFits)
{
    std::vector<QRgb> alternating;
    for (int i = 0; i < 200; ++i)
        alternating.push_back(i % 2 ? solid(1) : T);
    const QByteArray pic = encodeKeyed(rowImage(alternating));
    RLE8Header h;
    readRLE8Header(pic, h);
    EXPECT_LT(h.width, 200);
    EXPECT_GE(h.width, 168);
    EXPECT_LE(uint8_t(pic[8]), 255);
    EXPECT_EQ(pic.size(), 9 + uint8_t(pic[8]));
    // One more pixel would not fit.
    EXPECT_EQ(fitRLE8Width(alternating.data(), h.width + 1, RLE8Transparency::KeyColor, T), h.width);
}

// A zero-width rectangle gives only the header, carrying the given offsets and no row bytes for
// its 5 rows.
TEST(encodeRLE8, emptyRectangleGivesTheBareHeader)
{
    QImage image(4, 4, QImage::Format_RGB32);
    const PaletteTable palette = redRamp();
    const QByteArray pic = encodeRLE8(image, QRect(0, 0, 0, 5), RLE8Transparency::KeyColor, T, 1, 2, palette, 256);
    EXPECT_EQ(pic, bytes({0, 0, 5, 0, 1, 0, 2, 0}));
}

// In AlphaMask mode only alpha 0 is a gap; any other alpha draws the colour over black.
TEST(encodeRLE8, alphaMaskDrawsPartlyTransparentPixelsOverBlack)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(200, 0, 0, 0));
    image.setPixel(1, 0, qRgba(200, 0, 0, 255));
    image.setPixel(2, 0, qRgba(200, 0, 0, 51));  // 200 * 51 / 255 = 40
    const QByteArray pic = encodeKeyed(image, RLE8Transparency::AlphaMask);
    EXPECT_EQ(pic.mid(8), bytes({4, 1, 2, char(200), 40}));
}

// The fit as described: retry the whole walk with one pixel less until it passes.
int naiveFit(const std::vector<QRgb>& row, int width)
{
    // Widths of 168 and below are never tried; when none above fits, the answer is min(width,
    // 168).
    for (int w = width; w > 168; --w) {
        // Costs: starting with a gap is 1 byte, its skip, and starting solid is 3 bytes: skip 0,
        // count and index. A gap run grows free until the 255 cap adds count 0 and a new skip. A
        // solid run adds 1 per index, or 3 on a split. Switching costs 1 into a gap and 2 into
        // solid.
        int bytes = 0, run = 0, state = 0;  // 0 start, 1 transparent, 2 solid
        bool over = false;
        for (int i = 0; i < w && !over; ++i) {
            const bool t = row[size_t(i)] == T;
            if (state == 0) bytes += t ? 1 : 3, run = 1;
            else if (state == 1 && t) { if (run == 255) bytes += 2, run = 1; else ++run; }
            else if (state == 2 && !t) { if (run == 255) bytes += 3, run = 1; else bytes += 1, ++run; }
            else bytes += t ? 1 : 2, run = 1;
            state = t ? 1 : 2;
            over = bytes > 255;
        }
        if (!over)
            return w;
    }
    return std::min(width, 168);
}

TEST(fitRLE8Width, agreesWithTheRetryingWalkOnRandomRows)
{
    // A fixed seed makes every failing trial repeat.
    QRandomGenerator rng(42);
    for (int trial = 0; trial < 300; ++trial) {
        const int width = 100 + int(rng.bounded(700));
        // density is the percent of solid pixels, from none to nearly all.
        const int density = int(rng.bounded(100));
        std::vector<QRgb> row;
        for (int i = 0; i < width; ++i)
            row.push_back(int(rng.bounded(100)) < density ? solid(1) : T);
        ASSERT_EQ(fitRLE8Width(row.data(), width, RLE8Transparency::KeyColor, T), naiveFit(row, width))
            << "trial " << trial << " width " << width;
    }
}

TEST(encodeRLE8, decodingGivesBackEveryKeptPixel)
{
    QRandomGenerator rng(7);
    const PaletteTable palette = redRamp();
    for (int trial = 0; trial < 60; ++trial) {
        const int w = 1 + int(rng.bounded(400)), h = 1 + int(rng.bounded(12));
        QImage image(w, h, QImage::Format_RGB32);
        // About two pixels in three are gaps, and the rest are random indexes.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, rng.bounded(3) ? T : solid(int(rng.bounded(256))));
        const QByteArray pic = encodeRLE8(image, image.rect(), RLE8Transparency::KeyColor, T, 0, 0, palette, 256);
        const QImage back = renderRLE8(pic, palette);
        ASSERT_FALSE(back.isNull());
        ASSERT_EQ(back.height(), h);
        // The encoder may cut the width, so only the kept columns are compared.
        ASSERT_LE(back.width(), w);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < back.width(); ++x) {
                const QRgb want = image.pixel(x, y);
                const QRgb got = back.pixel(x, y);
                ASSERT_EQ(qAlpha(got) == 0, want == T) << trial << " at " << x << "," << y;
                if (want != T)
                    ASSERT_EQ(got, want);
            }
    }
}

TEST(encodeRLE8, rectangleOutsideTheSourceReadsAsTransparent)
{
    QImage image(2, 1, QImage::Format_RGB888);
    image.fill(qRgb(9, 0, 0));
    const PaletteTable palette = redRamp();
    // The rectangle starts one column left of the image and ends one column past it. The outside
    // columns read as gaps, so the row skips 1, draws both pixels and stores nothing for the
    // trailing gap.
    const QByteArray pic = encodeRLE8(image, QRect(-1, 0, 4, 1), RLE8Transparency::KeyColor, T, 0, 0, palette, 256);
    EXPECT_EQ(pic.mid(8), bytes({4, 1, 2, 9, 9}));
}

// ---- Decoding --------------------------------------------------------------

// A 4x1 picture, solid indexes 1..4, x offset 10.
QByteArray fourPixels() { return bytes({4, 0, 1, 0, 10, 0, 0, 0, 6, 0, 4, 1, 2, 3, 4}); }

// A target with a border of 0xEE, kGuard pixels wide, on every side. surface points at the inner
// area with the full stride, so any write outside lands in the border, which guardsIntact checks;
// at takes negative coordinates to reach it.
struct Canvas {
    static constexpr int kGuard = 8;
    int width, height;
    std::vector<uint8_t> buffer;
    Canvas(int w, int h) : width(w), height(h), buffer(size_t((w + 2 * kGuard) * (h + 2 * kGuard)), 0xEE) {}
    qsizetype stride() const { return width + 2 * kGuard; }
    RLE8Surface8 surface()
    {
        return {buffer.data() + kGuard * stride() + kGuard, width, height, stride()};
    }
    uint8_t at(int x, int y) const { return buffer[size_t((y + kGuard) * stride() + x + kGuard)]; }
    bool guardsIntact() const
    {
        for (int y = -kGuard; y < height + kGuard; ++y)
            for (int x = -kGuard; x < width + kGuard; ++x)
                if ((x < 0 || y < 0 || x >= width || y >= height) && at(x, y) != 0xEE)
                    return false;
        return true;
    }
};

TEST(drawRLE8, anchoredDrawClipsAtTheLeftEdge)
{
    Canvas c(8, 2);
    // Width 8, x offset 10 and one run of indexes 1 to 8. Anchored at x = 5, indexes 1 to 5 fall
    // left of the target and 6 to 8 fill columns 0 to 2.
    const QByteArray pic = bytes({8, 0, 1, 0, 10, 0, 0, 0, 10, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    drawRLE8(pic.constData(), pic.size(), c.surface(), true, 5, 0);  // starts at column -5
    EXPECT_EQ(c.at(0, 0), 6);
    EXPECT_EQ(c.at(2, 0), 8);
    EXPECT_EQ(c.at(3, 0), 0xEE);
    EXPECT_TRUE(c.guardsIntact());
}

TEST(drawRLE8, unanchoredDrawIgnoresOffsetsAndKeepsTransparentPixels)
{
    Canvas c(8, 1);
    // Header offsets 10 and 3 are ignored. The row skips 2, draws 7, skips 1 and draws 9, and
    // untouched pixels keep 0xEE.
    const QByteArray pic = bytes({5, 0, 1, 0, 10, 0, 3, 0, 6, 2, 1, 7, 1, 1, 9});
    drawRLE8(pic.constData(), pic.size(), c.surface(), false, 0, 0);
    const std::vector<uint8_t> want = {0xEE, 0xEE, 7, 0xEE, 9, 0xEE, 0xEE, 0xEE};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(c.at(x, 0), want[size_t(x)]) << x;
}

TEST(drawRLE8, rightAndBottomEdgesCutRuns)
{
    Canvas c(3, 1);
    const QByteArray pic = fourPixels() + bytes({4, 0, 2, 5, 5});  // second row below the target
    QByteArray twoRows = pic;
    // Raises the header height to 2. With x = 1 the four pixels start at column 1, so 1 and 2 fit
    // in width 3 and the rest are cut.
    twoRows[2] = 2;
    drawRLE8(twoRows.constData(), twoRows.size(), c.surface(), false, 1, 0);
    EXPECT_EQ(c.at(0, 0), 0xEE);
    EXPECT_EQ(c.at(1, 0), 1);
    EXPECT_EQ(c.at(2, 0), 2);
    EXPECT_TRUE(c.guardsIntact());
}

TEST(drawRLE8, shortOrTruncatedPicturesDrawOnlyWhatTheyHold)
{
    Canvas c(8, 2);
    const QByteArray eight = bytes({4, 0, 1, 0, 0, 0, 0, 0});
    // An 8-byte picture is a header with no rows, so nothing is drawn.
    drawRLE8(eight.constData(), eight.size(), c.surface(), false, 0, 0);
    EXPECT_EQ(c.at(0, 0), 0xEE);
    // The count claims 4 pixels but the row holds 2: two are drawn.
    const QByteArray truncated = bytes({4, 0, 1, 0, 0, 0, 0, 0, 4, 0, 4, 1, 2});
    drawRLE8(truncated.constData(), truncated.size(), c.surface(), false, 0, 0);
    EXPECT_EQ(c.at(1, 0), 2);
    EXPECT_EQ(c.at(2, 0), 0xEE);
    // A length byte reaching past the picture stops decoding.
    const QByteArray overlong = bytes({4, 0, 1, 0, 0, 0, 0, 0, 40, 0, 2, 3, 3});
    drawRLE8(overlong.constData(), overlong.size(), c.surface(), false, 0, 1);
    EXPECT_EQ(c.at(0, 1), 0xEE);
}

TEST(drawRLE8, randomBytesNeverWriteOutsideTheTarget)
{
    QRandomGenerator rng(99);
    for (int trial = 0; trial < 2000; ++trial) {
        Canvas c(1 + int(rng.bounded(40)), 1 + int(rng.bounded(40)));
        QByteArray pic(int(rng.bounded(300)), Qt::Uninitialized);
        for (char& b : pic)
            b = char(rng.bounded(256));
        // Zeroing the high bytes of width and height keeps both under 256.
        if (pic.size() >= 4 && rng.bounded(2)) {  // keep the size plausible half the time
            pic[1] = 0;
            pic[3] = 0;
        }
        drawRLE8(pic.constData(), pic.size(), c.surface(), rng.bounded(2), int(rng.bounded(80)) - 40,
                 int(rng.bounded(80)) - 40);
        ASSERT_TRUE(c.guardsIntact()) << "trial " << trial;
    }
}

TEST(drawRLE8, everyTargetStoresTheSameRun)
{
    PaletteTable palette;
    // Entry 1 is (10, 20, 30). The row skips 1 and draws index 1 twice, so column 0 keeps each
    // target's fill.
    palette.rgb[3] = 10, palette.rgb[4] = 20, palette.rgb[5] = 30;  // entry 1
    const QByteArray pic = bytes({2, 0, 1, 0, 0, 0, 0, 0, 4, 1, 2, 1, 1});

    QImage bgr(3, 1, QImage::Format_BGR888);
    bgr.fill(Qt::white);
    drawRLE8(pic, bgr, palette, false, 0, 0);
    EXPECT_EQ(bgr.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(bgr.constScanLine(0)[3], 30);  // blue first
    EXPECT_EQ(bgr.pixel(0, 0), qRgb(255, 255, 255));

    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    drawRLE8(pic, argb, palette, false, 0, 0);
    EXPECT_EQ(argb.pixel(2, 0), qRgb(10, 20, 30));
    EXPECT_EQ(qAlpha(argb.pixel(0, 0)), 0);

    Tbmpdata raw;
    raw.pixelperbit = QImage::Format_RGB32;
    raw.width = 3;
    raw.height = 1;
    // Three RGB32 pixels make 12 bytes per row, stored blue, green, red, then 0.
    raw.data.assign(1, QByteArray(12, '\x7F'));
    drawRLE8(pic, raw, palette, false, 0, 0);
    EXPECT_EQ(raw.data[0].mid(4, 4), bytes({30, 20, 10, 0}));
    EXPECT_EQ(raw.data[0].left(4), QByteArray(4, '\x7F'));

    QImage painted(3, 1, QImage::Format_RGB888);
    painted.fill(Qt::black);
    drawRLE8(pic, painted, palette, false, 0, 0);  // no raw form for RGB888: painter path
    EXPECT_EQ(painted.pixel(1, 0), qRgb(10, 20, 30));
}

// A damaged header can claim 32767 x 32767 pixels for a picture of a few
// bytes; drawn on its own it is cut to the rows the data holds.
// The drawn size keeps only the rows the data holds; a picture whose header
// claims more is damaged, and a standalone render of it is refused outright.
TEST(drawRLE8, drawnSizeKeepsOnlyTheRowsTheDataHolds)
{
    PaletteTable palette;
    const QByteArray claimsHuge = bytes({0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 0, 2, 0, 1, 0});  // rows [0 1] and []
    EXPECT_EQ(rle8DrawnSize(claimsHuge), QSize(32767, 2));
    EXPECT_TRUE(renderRLE8(claimsHuge, palette).isNull());
    const QByteArray tall = bytes({3, 0, 0x00, 0x20, 0, 0, 0, 0, 3, 1, 1, 5, 40, 0});  // second row runs past the end
    EXPECT_EQ(rle8DrawnSize(tall), QSize(3, 1));
    EXPECT_TRUE(renderRLE8(tall, palette).isNull());
    // pictureSize also reports the drawn size, not the header height.
    EXPECT_EQ(pictureSize(tall), QSize(3, 1));
    EXPECT_EQ(rle8DrawnSize(fourPixels()), QSize(4, 1));  // a whole picture keeps its header's size
    // A header alone has no rows, so its size is empty.
    EXPECT_TRUE(rle8DrawnSize(bytes({4, 0, 1, 0, 0, 0, 0, 0})).isEmpty());
}

// Through a painter only the part that reaches the device is rendered: the
// pixels must be those of the whole picture drawn at the same place.
TEST(drawRLE8, painterDrawsWhatAFullRenderShowsAtEveryPlacement)
{
    PaletteTable palette;
    for (int i = 0; i < 256; ++i)
        palette.rgb[size_t(i) * 3] = uint8_t(i);
    // (7x + 3y) mod 5 is 0 for one pixel in five on each row, marking the gaps; the others are red
    // 1 to 200.
    QImage source(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, (x * 7 + y * 3) % 5 ? qRgb(1 + (x + y) % 200, 0, 0) : TransparentKeyColor);
    QByteArray pic = encodeKeyed(source);
    // The anchored placements subtract these offsets, hence x - 6 and y - 4 for the full render.
    ASSERT_TRUE(setPictureOffsets(pic, 6, 4));
    // Placements where the picture is cut on different sides of the 17 x 23 device, anchored and
    // not.
    for (const auto& [anchored, x, y] : {std::tuple{true, 0, 0}, {true, 20, 15}, {false, -25, -20}, {false, 10, 12}}) {
        QImage expected(17, 23, QImage::Format_ARGB32), got(17, 23, QImage::Format_ARGB32);
        expected.fill(Qt::black);
        got.fill(Qt::black);
        {
            QPainter full(&expected);
            full.drawImage(QPoint(anchored ? x - 6 : x, anchored ? y - 4 : y), renderRLE8(pic, palette));
            QPainter part(&got);
            drawRLE8(pic, part, palette, anchored, x, y);
        }
        EXPECT_EQ(got, expected) << anchored << " " << x << " " << y;
    }
    QImage zoomedExpected(34, 46, QImage::Format_ARGB32), zoomed(34, 46, QImage::Format_ARGB32);
    zoomedExpected.fill(Qt::black);
    zoomed.fill(Qt::black);
    {
        QPainter full(&zoomedExpected), part(&zoomed);
        // At double scale the device holds a smaller part of the picture, and each picture pixel
        // must cover the same 2 x 2 device pixels as in the full render.
        full.scale(2, 2);
        part.scale(2, 2);
        full.drawImage(QPoint(-5, -3), renderRLE8(pic, palette));
        drawRLE8(pic, part, palette, false, -5, -3);
    }
    EXPECT_EQ(zoomed, zoomedExpected);
}

// ---- Palette and picture info ----------------------------------------------

TEST(matchPaletteColor, nearestLowestAndFallback)
{
    PaletteTable p;
    auto set = [&](int i, int r, int g, int b) {
        p.rgb[size_t(i) * 3] = uint8_t(r), p.rgb[size_t(i) * 3 + 1] = uint8_t(g), p.rgb[size_t(i) * 3 + 2] = uint8_t(b);
    };
    for (int i = 0; i < 256; ++i)
        set(i, 255, 255, 255);
    set(5, 100, 0, 0);
    set(9, 100, 0, 0);
    set(0, 0, 0, 0);
    EXPECT_EQ(matchPaletteColor(qRgb(98, 2, 0), p, 256), 5);  // tie between 5 and 9
    EXPECT_EQ(matchPaletteColor(qRgb(3, 3, 3), p, 256), 0);   // index 0 is a colour like any other
    EXPECT_EQ(matchPaletteColor(qRgb(98, 2, 0), p, 5), 0);    // only entries 0..4 considered
    // With no entry to look at, the result is 255.
    EXPECT_EQ(matchPaletteColor(qRgb(98, 2, 0), p, 0), 255);
}

TEST(PictureInfo, pngIsRecognisedBySignatureOnly)
{
    // A PNG is told by its full 8-byte signature, so seven bytes are not one. Width and height
    // come from IHDR, and 20 bytes end before the height.
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000001F40000002A");
    PngSize size;
    ASSERT_TRUE(readPngSize(png, size));
    EXPECT_EQ(size.width, 500u);
    EXPECT_EQ(size.height, 42u);
    EXPECT_EQ(pictureSize(png), QSize(500, 42));
    EXPECT_FALSE(isPngPicture(png.left(7)));
    EXPECT_FALSE(readPngSize(png.left(20), size));
    QByteArray copy = png;
    // Offsets cannot be set on a PNG picture, and its bytes stay as they were.
    EXPECT_FALSE(setPictureOffsets(copy, 1, 1));
    EXPECT_EQ(copy, png);
}

TEST(PictureInfo, offsetsAreSixteenBitFields)
{
    QByteArray pic = fourPixels();
    // Offsets are 16-bit fields: 70000 keeps its low 16 bits, 70000 - 65536 = 4464, and the row
    // bytes after the header stay the same.
    ASSERT_TRUE(setPictureOffsets(pic, -3, 70000));
    RLE8Header h;
    readRLE8Header(pic, h);
    EXPECT_EQ(h.xOffset, -3);
    EXPECT_EQ(h.yOffset, int16_t(70000 & 0xFFFF));
    EXPECT_EQ(pic.mid(8), fourPixels().mid(8));
}

} // namespace
