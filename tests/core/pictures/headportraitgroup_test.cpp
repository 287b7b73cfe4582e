// The head portrait editor's reading, paging and drawing.

#include "support/testfiles.h"
#include "core/pictures/headportraitgroup.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Packs each index entry as four little-endian bytes.
QByteArray entries(std::initializer_list<int32_t> values)
{
    QByteArray out;
    for (int32_t v : values)
        for (int k = 0; k < 4; ++k)
            out.append(char((uint32_t(v) >> (8 * k)) & 0xFF));
    return out;
}

} // namespace

// Whatever the pair holds, the count and the pictures in memory agree.
TEST(HeadPortraitGroup, readingIsConsistent)
{
    // The twenty data bytes are shared by every case; only the index file changes from case to
    // case.
    const QByteArray data = "0123456789abcdefghij";
    // In the decreasing case the read position moves on: 10 bytes, then nothing for 5, then 8 - 5
    // = 3 bytes taken from offset 10, which gives "abc".
    const struct {
        const char* name;
        QByteArray idx;
        bool ok;
        std::vector<QByteArray> pictures;
    } cases[] = {
        {"plain", entries({4, 10}), true, {"0123", "456789"}},
        {"a remainder of 3 bytes is dropped", entries({4, 10}) + "xyz", true, {"0123", "456789"}},
        {"decreasing entries: empty, then sizes from the smaller entry, read on", entries({10, 5, 8}), true,
         {"0123456789", {}, "abc"}},
        {"index of 2 bytes: no portraits", "ab", true, {}},
        {"index claiming far more than the data", entries({4, 0x7ffffff0}), false, {}},
    };
    QTemporaryDir tmp;
    const QString idx = tmp.filePath(QStringLiteral("hdgrp.idx")), grp = tmp.filePath(QStringLiteral("hdgrp.grp"));
    ASSERT_TRUE(putFile(grp, data));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(putFile(idx, c.idx));
        // The group starts with a stale picture, so each case shows that reading replaces the
        // group rather than appending to it.
        PictureGroup group{makePicture("left over")};
        QString error;
        EXPECT_EQ(readHeadPortraitGroup(idx, grp, group, &error), c.ok);
        // An error message is set exactly when reading fails.
        EXPECT_EQ(error.isEmpty(), c.ok);
        ASSERT_EQ(group.size(), c.pictures.size());
        for (size_t i = 0; i < group.size(); ++i)
            EXPECT_EQ(group[i].data, c.pictures[i]) << i;
    }
    PictureGroup group{makePicture("left over")};
    // A missing index fails and still leaves the group empty.
    EXPECT_FALSE(readHeadPortraitGroup(tmp.filePath(QStringLiteral("none.idx")), grp, group));
    EXPECT_TRUE(group.empty());
}

TEST(HeadPortraitGroup, pagingStaysWithinTheGroup)
{
    const struct {
        int current, step, count, expected;
    } cases[] = {
        {20, 10, 25, 25}, {5, -10, 25, 1}, {1, -1, 25, 1}, {25, 1, 25, 25},
        {12, 10, 25, 22}, {3, 1, 25, 4},   {1, 10, 1, 1},   {0, 1, 0, 0},
    };
    // The result is current + step held within 1..count, so 12 + 10 of 25 gives 22 and 5 - 10
    // gives 1; an empty group gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(pagedPortraitNumber(c.current, c.step, c.count), c.expected)
            << c.current << " + " << c.step << " of " << c.count;
}

TEST(HeadPortraitGroup, drawing)
{
    PaletteTable palette;
    // Only the red byte of palette entry 3 is set, so index 3 is expected to draw as (200, 0, 0).
    palette.rgb[3 * 3] = 200;
    QImage out;
    // RLE8 with anchor (50, 50), drawn from (0, 0) regardless: row 0 skip 2, one pixel of index 3.
    ASSERT_TRUE(drawHeadPortrait(QByteArray::fromHex("0400020032003200" "03" "0201" "03" "00"), palette, {8, 6}, out));
    EXPECT_EQ(out.size(), QSize(8, 6));
    EXPECT_EQ(out.pixel(2, 0), qRgb(200, 0, 0));
    // A pixel with nothing drawn shows the white surface.
    EXPECT_EQ(out.pixel(1, 0), qRgb(255, 255, 255));

    QImage png(2, 2, QImage::Format_ARGB32);
    png.fill(qRgba(0, 0, 255, 255));
    png.setPixel(1, 1, qRgba(0, 0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    // PNG data is drawn from its own pixels, not through the palette, and the surface outside its
    // 2 x 2 area stays white.
    ASSERT_TRUE(drawHeadPortrait(bytes, palette, {8, 6}, out));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(out.pixel(1, 1), qRgb(255, 255, 255));  // its transparency shows the white surface
    EXPECT_EQ(out.pixel(2, 0), qRgb(255, 255, 255));

    QString error;
    // A PNG cut to 30 bytes fails with a message and leaves the surface white.
    EXPECT_FALSE(drawHeadPortrait(bytes.left(30), palette, {8, 6}, out, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
    // Seven bytes of 0x05 still report success, leaving only the white surface at (0, 0).
    ASSERT_TRUE(drawHeadPortrait(QByteArray(7, '\x05'), palette, {8, 6}, out));
    EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
}
