/*
 * Tests the editing helpers for imz packs and pic files. They cover thumbnail sizing, adding,
 * inserting, replacing and deleting entries and frames, choosing where a pack is saved, setting
 * offsets over a range of pictures, and making one colour transparent. Every test works on
 * in-memory data except the save path test, which uses a temporary folder removed when the test
 * ends.
 */
#include "core/pictures/imzeditops.h"
#include "core/pictures/picops.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ImzEditOps, ThumbnailFitKeepsAspectAndSmallPictures)
{
    struct Case { QSize size, box, want; };
    const Case cases[] = {
        {{50, 40}, {110, 90}, {50, 40}},
        {{220, 90}, {110, 90}, {110, 45}},
        {{100, 300}, {110, 90}, {30, 90}},
        {{1000, 1}, {110, 90}, {110, 1}},   // a scaled side is at least 1
        {{1, 1000}, {110, 90}, {1, 90}},
    };
    // A picture that fits is kept as it is; otherwise the box's tighter side sets the scale. So
    // 220 by 90 in 110 by 90 scales by 0.5 to 110 by 45, and 100 by 300 scales by 0.3 to 30 by 90.
    for (const Case& c : cases)
        EXPECT_EQ(fitImzThumbnail(c.size, c.box), c.want) << c.size.width() << "x" << c.size.height();
}

TEST(ImzEditOps, EntriesAndFrames)
{
    Timz imz;
    appendImzEntry(imz, "a");
    appendImzEntry(imz, "c");
    // Inserting at 1 gives a, b, c, and each new entry holds one frame with the given bytes.
    insertImzEntry(imz, 1, "b");
    ASSERT_EQ(imz.imzPNG.size(), 3u);
    ASSERT_EQ(imz.imzPNG[1].framedata.size(), 1u);
    EXPECT_EQ(imz.imzPNG[1].framedata[0].data, QByteArray("b"));
    deleteImzEntry(imz, 0);
    // Index 7 is past the end and removes nothing, so deleting entry 0 and then the last entry
    // leaves only b.
    deleteImzEntry(imz, 7);
    deleteLastImzEntry(imz);
    ASSERT_EQ(imz.imzPNG.size(), 1u);
    EXPECT_EQ(imz.imzPNG[0].framedata[0].data, QByteArray("b"));

    TimzPng e = imz.imzPNG[0];
    insertImzFrame(e, 0, "first");
    appendImzFrame(e, "last");
    // After the insert and append the frames are first, b, last, and the replace swaps out the
    // middle one.
    replaceImzFrame(e, 1, "B");
    ASSERT_EQ(e.framedata.size(), 3u);
    EXPECT_EQ(e.framedata[0].data, QByteArray("first"));
    EXPECT_EQ(e.framedata[1].data, QByteArray("B"));
    EXPECT_EQ(e.framedata[2].data, QByteArray("last"));
    EXPECT_TRUE(deleteImzFrame(e, 0));
    EXPECT_TRUE(deleteImzFrame(e, 1));
    // Deleting 0 leaves B and last, and deleting 1 leaves only B. The sole frame cannot be
    // removed, and the call reports false.
    EXPECT_FALSE(deleteImzFrame(e, 0));  // the last frame stays
    ASSERT_EQ(e.framedata.size(), 1u);
    EXPECT_EQ(e.framedata[0].data, QByteArray("B"));
    TimzPng none;
    // Replacing in an entry with no frames adds one frame.
    replaceImzFrame(none, 0, "new");
    ASSERT_EQ(none.framedata.size(), 1u);
    EXPECT_EQ(none.framedata[0].data, QByteArray("new"));
}

TEST(ImzEditOps, SavePathRules)
{
    QTemporaryDir tmp;
    const QString game = tmp.filePath(QStringLiteral("game/"));
    EXPECT_EQ(resolveImzSavePath(QString(), game), QString());
    EXPECT_EQ(resolveImzSavePath(QStringLiteral("a.imz"), game), game + QStringLiteral("a.imz"));
    // A relative path with a backslash folder part keeps only its file name, placed inside the
    // game folder.
    EXPECT_EQ(resolveImzSavePath(QStringLiteral("missing\\b.imz"), game), game + QStringLiteral("b.imz"));
    const QString absolute = tmp.filePath(QStringLiteral("new/dir/c.imz"));
    EXPECT_EQ(resolveImzSavePath(absolute, game), absolute);
    // An absolute path is kept, and its missing folders are created.
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("new/dir"))).exists());
}

TEST(PicOps, RangeOffsetsAreSwappedAndClamped)
{
    std::vector<TPicdata> pics(7);
    // The range 5 to 2 is swapped to 2 to 5, and only those four pictures get xs 3.
    setPicOffsets(pics, 5, 2, 3, 4);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pics[size_t(i)].xs, i >= 2 && i <= 5 ? 3 : 0) << i;
    // The range -3 to 99 is clamped to the seven pictures, so both end pictures get ys 9.
    setPicOffsets(pics, -3, 99, 8, 9);
    EXPECT_EQ(pics[0].ys, 9);
    EXPECT_EQ(pics[6].ys, 9);
}

TEST(PicOps, TransparentColourKeepsOtherAlphaAndTurnsJpegIntoPng)
{
    QImage img(3, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(10, 20, 30, 255));
    img.setPixel(1, 0, qRgba(10, 20, 30, 0));
    img.setPixel(2, 0, qRgba(200, 0, 0, 77));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    TPicdata p = newPicData(png);
    // Only the exactly matching colour loses its alpha; pixel 2 keeps both its colour and its
    // alpha 77.
    ASSERT_TRUE(makePicColourTransparent(p, qRgb(10, 20, 30)));
    const QImage back = decodePicData(p).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(2, 0), qRgba(200, 0, 0, 77));

    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(qRgb(255, 255, 255));
    QByteArray jpeg;
    QBuffer jbuf(&jpeg);
    jbuf.open(QIODevice::WriteOnly);
    photo.save(&jbuf, "JPG", 100);
    TPicdata j = newPicData(jpeg);
    EXPECT_EQ(j.pictype, 0);
    // The colour is taken from the decoded picture itself. Making it transparent changes pictype
    // from 0 to 1, so the result carries alpha.
    ASSERT_TRUE(makePicColourTransparent(j, decodePicData(j).pixel(0, 0)));
    EXPECT_EQ(j.pictype, 1);
    EXPECT_EQ(qAlpha(decodePicData(j).pixel(1, 1)), 0);

    TPicdata junk = newPicData("not a picture");
    EXPECT_FALSE(makePicColourTransparent(junk, 0));
    // A picture that cannot be decoded is refused, and its bytes are left unchanged.
    EXPECT_EQ(junk.data, QByteArray("not a picture"));
}
