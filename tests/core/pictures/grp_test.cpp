// Picture group files: index arithmetic, odd indexes, bad files, saving and appending.

#include "support/testfiles.h"
#include "core/pictures/picturegroup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray indexOf(std::initializer_list<int32_t> entries)
{
    QByteArray out;
    for (int32_t e : entries)
        for (int k = 0; k < 4; ++k)
            out.append(char((uint32_t(e) >> (8 * k)) & 0xFF));
    return out;
}

QByteArray counting(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(char(i + 1));
    return out;
}

struct GroupFiles {
    QTemporaryDir dir;
    QString idx() const { return dir.filePath(QStringLiteral("g.idx")); }
    QString grp() const { return dir.filePath(QStringLiteral("g.grp")); }
    void write(const QByteArray& idxBytes, const QByteArray& grpBytes) const
    {
        ASSERT_TRUE(putFile(idx(), idxBytes) && putFile(grp(), grpBytes));
    }
    QByteArray read(const QString& path) const
    {
        return QFile::exists(path) ? fileBytes(path) : QByteArray("<missing>");
    }
};

TEST(PictureGroup, endOffsetsGiveSizesAndWriteBackUnchanged)
{
    GroupFiles f;
    const QByteArray idx = indexOf({10, 10, 25});
    f.write(idx, counting(25));
    PictureGroup g;
    ASSERT_EQ(ReadPictureGroup(f.idx(), f.grp(), g), PictureGroupError::None);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].size, 10);
    EXPECT_EQ(g[1].size, 0);
    EXPECT_TRUE(g[1].data.isEmpty());
    EXPECT_EQ(g[2].size, 15);
    EXPECT_EQ(g[2].data, counting(25).mid(10));
    ASSERT_TRUE(WritePictureGroup(f.idx(), f.grp(), g));
    EXPECT_EQ(f.read(f.idx()), idx);
    EXPECT_EQ(f.read(f.grp()), counting(25));
}

TEST(PictureGroup, fallingEntryIsEmptyAndReadingStaysSequential)
{
    PictureGroup g;
    // 10, then 5 (empty), then 12: the third picture is 7 bytes taken from offset 10.
    ASSERT_EQ(ReadPictureGroupBytes(indexOf({10, 5, 12}), counting(20), g), PictureGroupError::None);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].size, 0);
    EXPECT_EQ(g[2].size, 7);
    EXPECT_EQ(g[2].data, counting(20).mid(10, 7));
}

TEST(PictureGroup, shortDataIsZeroFilledAndTrailingBytesIgnored)
{
    PictureGroup g;
    ASSERT_EQ(ReadPictureGroupBytes(indexOf({4, 8}), counting(6), g), PictureGroupError::None);
    EXPECT_EQ(g[1].data, counting(6).mid(4) + QByteArray(2, '\0'));
    ASSERT_EQ(ReadPictureGroupBytes(indexOf({4}), counting(9), g), PictureGroupError::None);
    EXPECT_EQ(pictureGroupDataBytes(g), counting(4));
}

TEST(PictureGroup, badFilesAreReported)
{
    GroupFiles f;
    PictureGroup g;
    EXPECT_EQ(ReadPictureGroup(f.idx(), f.grp(), g), PictureGroupError::Missing);
    f.write(QByteArray(6, '\0'), QByteArray());
    EXPECT_EQ(ReadPictureGroup(f.idx(), f.grp(), g), PictureGroupError::BadIndex);
    // An index claiming two gigabytes over a tiny data file is refused before allocating.
    f.write(indexOf({8, 0x7FFFFFF0}), counting(8));
    EXPECT_EQ(ReadPictureGroup(f.idx(), f.grp(), g), PictureGroupError::BadData);
    EXPECT_TRUE(g.empty());
    // Entries swinging up and down add up their rises.
    EXPECT_EQ(ReadPictureGroupBytes(indexOf({0, 0x40000000, 0, 0x40000000}), counting(8), g),
              PictureGroupError::BadData);
    EXPECT_EQ(pictureGroupErrorText(PictureGroupError::Missing), QStringLiteral("idx或grp文件不存在！"));
    EXPECT_EQ(pictureGroupErrorText(PictureGroupError::BadIndex), QStringLiteral("idx文件错误！"));
    EXPECT_EQ(pictureGroupErrorText(PictureGroupError::BadData), QStringLiteral("grp文件错误！"));
}

TEST(PictureGroup, failedSaveLeavesTheOldPair)
{
    GroupFiles f;
    f.write(indexOf({3}), counting(3));
    const PictureGroup g = {makePicture(counting(5))};
    QString error;
    EXPECT_FALSE(WritePictureGroup(f.idx(), f.dir.filePath(QStringLiteral("no/such/dir/g.grp")), g, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(f.read(f.idx()), indexOf({3}));
}

TEST(AppendPictureToGroup, addsOneEntryAndKeepsTheOldBytes)
{
    GroupFiles f;
    ASSERT_TRUE(AppendPictureToGroup(f.idx(), f.grp(), counting(5)));  // no files yet: an empty group
    EXPECT_EQ(f.read(f.idx()), indexOf({5}));
    f.write(indexOf({10, 10, 25}), counting(25));
    ASSERT_TRUE(AppendPictureToGroup(f.idx(), f.grp(), QByteArray(8, '\0')));
    EXPECT_EQ(f.read(f.idx()), indexOf({10, 10, 25, 33}));
    EXPECT_EQ(f.read(f.grp()), counting(25) + QByteArray(8, '\0'));
}

TEST(AppendPictureToGroup, newPictureStartsWhereTheIndexSaysTheOldOnesEnd)
{
    GroupFiles f;
    f.write(indexOf({4}), counting(7));  // three stray bytes after the last picture
    ASSERT_TRUE(AppendPictureToGroup(f.idx(), f.grp(), QByteArray("abc")));
    PictureGroup g;
    ASSERT_EQ(ReadPictureGroup(f.idx(), f.grp(), g), PictureGroupError::None);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].data, QByteArray("abc"));
}

} // namespace
