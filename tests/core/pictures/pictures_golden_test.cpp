// Picture groups, palettes, PNG packs in both forms and pic files read from
// hand-made bytes (tests/data/pictures).
#include "support/hexfixture.h"
#include "support/testfiles.h"
#include "core/pictures/imzfile.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <gtest/gtest.h>

namespace {

// The 2 x 1 picture of the fixtures: opaque red, then blue at alpha 128.
void expectRedAndHalfBlue(const TPNGbuf& b)
{
    // Rows are stored 4 bytes per pixel in blue, green, red order, with alpha kept in a separate
    // array per row.
    ASSERT_EQ(std::pair(b.width, b.height), std::pair(2, 1));
    const QByteArray& row = b.data[0];
    EXPECT_EQ(row.mid(0, 3), QByteArray::fromHex("0000ff"));  // blue, green, red
    EXPECT_EQ(row.mid(4, 3), QByteArray::fromHex("800000"));  // blue drawn over black at half
    EXPECT_EQ(b.alpha[0], QByteArray::fromHex("ff80"));
}

} // namespace

TEST(PicturesGolden, GroupOfRle8AndPngPictures)
{
    const WrittenFixture w("pictures/group.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    PictureGroup g;
    ASSERT_TRUE(readPictureGroup(w.path("g.idx"), w.path("g.grp"), g));
    ASSERT_EQ(g.size(), 4u);
    // Entry 1 is empty, entry 2 is just the 8-byte header of a 0 × 0 picture, and entry 3 is a
    // 77-byte PNG.
    EXPECT_EQ(std::vector<qsizetype>({g[0].data.size(), g[1].data.size(), g[2].data.size(), g[3].data.size()}),
              std::vector<qsizetype>({17, 0, 8, 77}));

    RLE8Header h;
    ASSERT_TRUE(readRLE8Header(g[0].data, h));
    EXPECT_EQ(std::tuple(h.width, h.height, h.xOffset, h.yOffset), std::tuple(3, 2, 1, 2));
    ASSERT_TRUE(readRLE8Header(g[2].data, h));
    EXPECT_EQ(std::tuple(h.width, h.height), std::tuple(0, 0));
    EXPECT_FALSE(isPngPicture(g[0].data));
    EXPECT_TRUE(isPngPicture(g[3].data));
    EXPECT_EQ(pictureSize(g[3].data), QSize(2, 1));

    PaletteTable palette;
    ASSERT_TRUE(readPaletteFile(w.path("short.col"), palette));
    // The short palette file gives 8 entries; entries past the count, such as 200, read as black.
    EXPECT_EQ(palette.count, 8);
    EXPECT_EQ(palette.argb(5), qRgb(252, 0, 0));
    EXPECT_EQ(palette.argb(6), qRgb(0, 128, 0));
    EXPECT_EQ(palette.argb(7), qRgb(4, 8, 12));
    EXPECT_EQ(palette.argb(200), qRgb(0, 0, 0));

    // Anchored at (2, 3) with offsets (1, 2): the picture's corner is (1, 1).
    QImage surface(5, 4, QImage::Format_Grayscale8);
    surface.fill(0xEE);
    drawRLE8(g[0].data.constData(), g[0].data.size(), surface8(surface), true, 2, 3);
    // The picture is 3 × 2. Its first row is 5, 6 and then a transparent pixel, and its second row
    // is two transparent pixels and then 7. The transparent places stay 0xEE.
    const char* expected[] = {"\xee\xee\xee\xee\xee", "\xee\x05\x06\xee\xee", "\xee\xee\xee\x07\xee", "\xee\xee\xee\xee\xee"};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(surface.constScanLine(y)), 5), QByteArray(expected[y], 5)) << y;

    // The encoder gives back the same bytes for the same pixels.
    const QImage drawn = renderRLE8(g[0].data, palette);
    ASSERT_EQ(drawn.size(), QSize(3, 2));
    EXPECT_EQ(drawn.pixel(0, 0), qRgba(252, 0, 0, 255));
    // The pixel left blank on the surface renders fully transparent.
    EXPECT_EQ(qAlpha(drawn.pixel(2, 0)), 0);
    EXPECT_EQ(drawn.pixel(2, 1), qRgba(4, 8, 12, 255));
    EXPECT_EQ(encodeRLE8(drawn, drawn.rect(), RLE8Transparency::AlphaMask, 0, 1, 2, palette, 256), g[0].data);

    // Writing the group back reproduces both files byte for byte.
    EXPECT_EQ(pictureGroupIndexBytes(g), w.bytes("g.idx"));
    EXPECT_EQ(pictureGroupDataBytes(g), w.bytes("g.grp"));
}

TEST(PicturesGolden, GroupIndexThatShrinksAndShortData)
{
    const WrittenFixture w("pictures/group-odd.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    PictureGroup g;
    ASSERT_TRUE(readPictureGroup(w.path("odd.idx"), w.path("odd.grp"), g));
    ASSERT_EQ(g.size(), 4u);
    // Entries are taken from the index in order even where its offsets go down.
    EXPECT_EQ(g[0].data, QByteArray("abcd"));
    EXPECT_TRUE(g[1].data.isEmpty());
    EXPECT_EQ(g[2].data, QByteArray("efg"));
    // The last entry comes back as four bytes: "h" followed by three zero bytes.
    EXPECT_EQ(g[3].data, QByteArray("h\0\0\0", 4));
}

TEST(PicturesGolden, PackAndFolderFormsOfOnePack)
{
    const WrittenFixture w("pictures/imz.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    Timz pack;
    ASSERT_TRUE(readImzPackFile(w.path("pack.imz"), pack));
    ASSERT_EQ(pack.imzPNG.size(), 2u);
    const TimzPng& e0 = pack.imzPNG[0];
    const TimzPng& e1 = pack.imzPNG[1];
    EXPECT_EQ(std::tuple(e0.x, e0.y, e0.framedata.size()), std::tuple(5, -3, 1u));
    EXPECT_EQ(std::tuple(e1.x, e1.y, e1.framedata.size()), std::tuple(0, 0, 2u));
    EXPECT_EQ(e0.framedata[0].data.size(), 77);
    EXPECT_EQ(std::tuple(e1.framedata[0].data.size(), e1.framedata[1].data.size()), std::tuple(70, 77));
    EXPECT_EQ(e0.framedata[0].data, w.bytes("folder/0.png"));
    EXPECT_EQ(e1.framedata[0].data, w.bytes("folder/1_0.png"));
    // Entry 0 has one frame and entry 1 has two; rewriting the pack matches the file exactly.
    EXPECT_EQ(imzPackBytes(pack), w.bytes("pack.imz"));

    Timz folder;
    ASSERT_TRUE(readImzFolder(w.path("folder"), QStringLiteral("index.ka"), folder));
    // The folder form gives the same pack bytes as the single file.
    EXPECT_EQ(imzPackBytes(folder), w.bytes("pack.imz"));

    TImzFile file;
    ASSERT_TRUE(file.readImzFromFile(w.path("pack.imz")));
    // readAllPNG returns 0 here, and afterwards the PNG buffers hold decoded pixels for every
    // frame.
    EXPECT_EQ(file.readAllPNG(), 0);
    expectRedAndHalfBlue(file.imzFile.imzPNG[0].PNG[0]);
    // Entry 1's second frame is the same 2 × 1 picture as entry 0's frame.
    expectRedAndHalfBlue(file.imzFile.imzPNG[1].PNG[1]);
    const TPNGbuf& grey = file.imzFile.imzPNG[1].PNG[0];
    ASSERT_EQ(std::pair(grey.width, grey.height), std::pair(1, 1));
    // The 1 × 1 frame is grey 0x64 in all three channels and fully opaque.
    EXPECT_EQ(grey.data[0].left(3), QByteArray::fromHex("646464"));
    EXPECT_EQ(grey.alpha[0], QByteArray::fromHex("ff"));
}

TEST(PicturesGolden, PackOffsetsAreFollowedAndWrittenCanonically)
{
    const WrittenFixture w("pictures/imz-reversed.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    Timz pack;
    ASSERT_TRUE(readImzPackFile(w.path("reversed.imz"), pack));
    ASSERT_EQ(pack.imzPNG.size(), 2u);
    EXPECT_EQ(std::tuple(pack.imzPNG[0].x, pack.imzPNG[0].y), std::tuple(-1, -2));
    EXPECT_EQ(pack.imzPNG[0].framedata[0].data, QByteArray("EFG"));
    EXPECT_EQ(std::tuple(pack.imzPNG[1].x, pack.imzPNG[1].y), std::tuple(1, 2));
    EXPECT_EQ(pack.imzPNG[1].framedata[0].data, QByteArray("CD"));
    // Entries are read through the offsets, whatever order the records are in, and written back in
    // canonical order.
    EXPECT_EQ(imzPackBytes(pack), w.bytes("canonical.imz"));
}

TEST(PicturesGolden, PicFile)
{
    const WrittenFixture w("pictures/pic.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    std::vector<TPicdata> pics;
    ASSERT_TRUE(readPicFile(w.path("a.pic"), pics));
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(std::tuple(pics[0].pictype, pics[0].xs, pics[0].ys, pics[0].blackground, pics[0].data.size()),
              std::tuple(1, 10, -20, 1, 77));
    EXPECT_EQ(std::tuple(pics[1].pictype, pics[1].xs, pics[1].ys, pics[1].blackground, pics[1].data.size()),
              std::tuple(0, 0, 0, 0, 4));
    // The second record holds only the JPEG start and end markers, and it reads as pictype 0.
    EXPECT_EQ(pics[1].data, QByteArray::fromHex("ffd8ffd9"));
    QByteArray entry;
    EXPECT_TRUE(readPicEntry(w.path("a.pic"), 0, entry));
    EXPECT_EQ(entry, pics[0].data);
    EXPECT_TRUE(readPicEntry(w.path("a.pic"), 1, entry));
    EXPECT_EQ(entry, pics[1].data);
    // Rewriting both records gives back the file byte for byte.
    EXPECT_EQ(picFileBytes(pics), w.bytes("a.pic"));
}
