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
    ASSERT_TRUE(readPictureGroup(f.idx(), f.grp(), g));
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].data.size(), 10);
    EXPECT_TRUE(g[1].data.isEmpty());
    EXPECT_EQ(g[2].data.size(), 15);
    EXPECT_EQ(g[2].data, counting(25).mid(10));
    ASSERT_TRUE(writePictureGroup(f.idx(), f.grp(), g));
    EXPECT_EQ(f.read(f.idx()), idx);
    EXPECT_EQ(f.read(f.grp()), counting(25));
}

TEST(PictureGroup, fallingEntryIsEmptyAndReadingStaysSequential)
{
    PictureGroup g;
    // 10, then 5 (empty), then 12: the third picture is 7 bytes taken from offset 10.
    ASSERT_TRUE(readPictureGroupBytes(indexOf({10, 5, 12}), counting(20), g));
    ASSERT_EQ(g.size(), 3u);
    EXPECT_TRUE(g[1].data.isEmpty());
    EXPECT_EQ(g[2].data.size(), 7);
    EXPECT_EQ(g[2].data, counting(20).mid(10, 7));
}

TEST(PictureGroup, shortDataIsZeroFilledAndTrailingBytesIgnored)
{
    PictureGroup g;
    ASSERT_TRUE(readPictureGroupBytes(indexOf({4, 8}), counting(6), g));
    EXPECT_EQ(g[1].data, counting(6).mid(4) + QByteArray(2, '\0'));
    ASSERT_TRUE(readPictureGroupBytes(indexOf({4}), counting(9), g));
    EXPECT_EQ(pictureGroupDataBytes(g), counting(4));
}

TEST(PictureGroup, badFilesAreReportedAtTheStepThatFails)
{
    GroupFiles f;
    PictureGroup g;
    QString error;
    EXPECT_FALSE(readPictureGroup(f.idx(), f.grp(), g, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    // A 6-byte index fails at the index step (the viewer's "idx文件错误！").
    f.write(QByteArray(6, '\0'), QByteArray());
    QByteArray index;
    EXPECT_FALSE(readPictureIndex(f.idx(), index, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("multiple of 4"))) << error.toStdString();
    EXPECT_FALSE(readPictureGroup(f.idx(), f.grp(), g));
    // An index claiming two gigabytes over a tiny data file passes the index
    // step and is refused at the data step ("grp文件错误！") before allocating.
    f.write(indexOf({8, 0x7FFFFFF0}), counting(8));
    ASSERT_TRUE(readPictureIndex(f.idx(), index));
    error.clear();
    EXPECT_FALSE(readPictureData(index, f.grp(), g, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("claims"))) << error.toStdString();
    EXPECT_TRUE(g.empty());
    // Entries swinging up and down add up their rises.
    EXPECT_FALSE(readPictureGroupBytes(indexOf({0, 0x40000000, 0, 0x40000000}), counting(8), g));
}

TEST(PictureGroup, failedSaveLeavesTheOldPair)
{
    GroupFiles f;
    f.write(indexOf({3}), counting(3));
    const PictureGroup g = {makePicture(counting(5))};
    QString error;
    EXPECT_FALSE(writePictureGroup(f.idx(), f.dir.filePath(QStringLiteral("no/such/dir/g.grp")), g, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(f.read(f.idx()), indexOf({3}));
}

TEST(appendPictureToGroup, addsOneEntryAndKeepsTheOldBytes)
{
    GroupFiles f;
    ASSERT_TRUE(appendPictureToGroup(f.idx(), f.grp(), counting(5)));  // no files yet: an empty group
    EXPECT_EQ(f.read(f.idx()), indexOf({5}));
    f.write(indexOf({10, 10, 25}), counting(25));
    ASSERT_TRUE(appendPictureToGroup(f.idx(), f.grp(), QByteArray(8, '\0')));
    EXPECT_EQ(f.read(f.idx()), indexOf({10, 10, 25, 33}));
    EXPECT_EQ(f.read(f.grp()), counting(25) + QByteArray(8, '\0'));
}

TEST(appendPictureToGroup, newPictureStartsWhereTheIndexSaysTheOldOnesEnd)
{
    GroupFiles f;
    f.write(indexOf({4}), counting(7));  // three stray bytes after the last picture
    ASSERT_TRUE(appendPictureToGroup(f.idx(), f.grp(), QByteArray("abc")));
    PictureGroup g;
    ASSERT_TRUE(readPictureGroup(f.idx(), f.grp(), g));
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].data, QByteArray("abc"));
}

// The partner keeps the routed name's own case, letter by letter; only when
// no such file exists does another case of the same name count, the routed
// base name's own case first (the game's file system ignores case).
TEST(PictureGroupPartner, keepsTheGivenCaseOrFindsTheFileThatExists)
{
    struct Case {
        const char* routed;
        std::vector<const char*> present;
        const char* partner;
    };
    const Case cases[] = {
        {"a.grp", {"a.idx"}, "a.idx"},
        {"a.Grp", {"a.Idx", "a.idx"}, "a.Idx"},
        {"A.GRP", {"A.IDX"}, "A.IDX"},
        {"b.gRp", {}, "b.iDx"},                 // nothing there: the same pattern
        {"c.Grp", {"c.idx"}, "c.idx"},          // only another case exists
        {"d.IDX", {"d.grp", "D.grp"}, "d.grp"}, // the name's own part is kept exactly
        {"e.idx", {"E.GRP"}, "E.GRP"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const char* name : c.present) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(pictureGroupPartner(dir.filePath(QString::fromLatin1(c.routed))).toStdString(),
                  dir.filePath(QString::fromLatin1(c.partner)).toStdString());
    }
}

} // namespace
