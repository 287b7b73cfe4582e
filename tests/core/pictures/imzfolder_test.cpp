/*
 * Tests the folder form of an image pack, where an index file of little-endian 16-bit x/y pairs
 * gives one entry per 4 bytes and PNG files named by entry and frame number hold the frames. Each
 * test builds a folder in a temporary directory with putFile. It reads the folder through
 * readImzFolder or TImzFile::readImzFromFolder and checks the positions and frame bytes that land
 * in Timz. The last test writes a pack out with writeImzFolder, reads it back and compares both
 * through imzPackBytes.
 */
#include "support/testfiles.h"
#include "core/pictures/imzfile.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each pair becomes two little-endian 16-bit values, 4 bytes per entry; for example (-300, 40)
// gives D4 FE 28 00, since -300 is 0xFED4 in 16 bits.
QByteArray indexBytes(std::initializer_list<std::pair<qint16, qint16>> pairs)
{
    QByteArray b;
    for (auto [x, y] : pairs) {
        b.append(char(x & 0xff)).append(char((x >> 8) & 0xff));
        b.append(char(y & 0xff)).append(char((y >> 8) & 0xff));
    }
    return b;
}

} // namespace

TEST(ImzFolder, FrameRulesAndIndexLength)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + QLatin1Char('/');
    // 10 bytes of index: 2 entries, the last 2 bytes ignored.
    ASSERT_TRUE(putFile(d + QStringLiteral("index.ka"), indexBytes({{1, -2}, {-300, 40}}) + QByteArray(2, '\x7f')));
    // Entry 0 has a plain 0.png, and the test expects only that file as its frame, so 0_0.png is
    // not used for that entry.
    ASSERT_TRUE(putFile(d + QStringLiteral("0.png"), "zero"));
    ASSERT_TRUE(putFile(d + QStringLiteral("0_0.png"), "shadowed"));
    ASSERT_TRUE(putFile(d + QStringLiteral("1_0.png"), "a"));
    ASSERT_TRUE(putFile(d + QStringLiteral("1_1.png"), "bb"));
    // 1_2.png is missing, so the frames of entry 1 stop at 1_1.png even though 1_3.png exists.
    ASSERT_TRUE(putFile(d + QStringLiteral("1_3.png"), "gap"));
    Timz imz;
    ASSERT_TRUE(readImzFolder(tmp.path(), QStringLiteral("index.ka"), imz));
    ASSERT_EQ(imz.imzPNG.size(), 2u);
    EXPECT_EQ(imz.imzPNG[0].x, 1);
    EXPECT_EQ(imz.imzPNG[0].y, -2);
    // -300 checks that the high byte is read back as signed.
    EXPECT_EQ(imz.imzPNG[1].x, -300);
    ASSERT_EQ(imz.imzPNG[0].framedata.size(), 1u);
    EXPECT_EQ(imz.imzPNG[0].framedata[0].data, QByteArray("zero"));
    ASSERT_EQ(imz.imzPNG[1].framedata.size(), 2u);  // 1_3.png lies past the gap
    EXPECT_EQ(imz.imzPNG[1].framedata[0].data, QByteArray("a"));
    EXPECT_EQ(imz.imzPNG[1].framedata[1].data, QByteArray("bb"));
}

TEST(ImzFolder, EntriesWithoutFilesHaveNoFramesAndMissingIndexFails)
{
    QTemporaryDir tmp;
    Timz imz;
    imz.imzPNG.resize(4);  // what was there before the read goes too
    // With no index file the read fails and the earlier four entries are dropped rather than kept.
    EXPECT_FALSE(readImzFolder(tmp.path(), QStringLiteral("index.ka"), imz));
    EXPECT_TRUE(imz.imzPNG.empty());
    // An index naming one entry with no PNG files beside it still reads, giving that entry zero
    // frames.
    ASSERT_TRUE(putFile(tmp.filePath(QStringLiteral("index.ka")), indexBytes({{0, 0}})));
    ASSERT_TRUE(readImzFolder(tmp.path(), QStringLiteral("index.ka"), imz));
    ASSERT_EQ(imz.imzPNG.size(), 1u);
    EXPECT_TRUE(imz.imzPNG[0].framedata.empty());
}

TEST(ImzFolder, IndexNameComesFromTheIniEachRead)
{
    QTemporaryDir tmp;
    const QString ini = tmp.filePath(QStringLiteral("Vastor.ini"));
    ASSERT_TRUE(putFile(ini, "[File]\r\nImzIndexFileName=offsets.bin\r\n"));
    ASSERT_TRUE(putFile(tmp.filePath(QStringLiteral("offsets.bin")), indexBytes({{5, 6}, {7, 8}, {9, 10}})));
    // The ini path is given once; the index name is looked up again on every readImzFromFolder
    // call.
    TImzFile file(ini);
    // Folders configured on Windows use backslashes.
    ASSERT_TRUE(file.readImzFromFolder(QString(tmp.path()).replace(QLatin1Char('/'), QLatin1Char('\\'))));
    EXPECT_EQ(file.indexFile, QStringLiteral("offsets.bin"));
    EXPECT_EQ(file.imzFile.imzPNG.size(), 3u);
    // Without ImzIndexFileName the name falls back to index.ka, which is absent here, so the read
    // fails but indexFile still shows the fallback.
    ASSERT_TRUE(putFile(ini, "[File]\r\n"));
    EXPECT_FALSE(file.readImzFromFolder(tmp.path()));
    EXPECT_EQ(file.indexFile, QStringLiteral("index.ka"));
}

TEST(ImzFolder, UnpackThenReadGivesThePackBack)
{
    Timz imz;
    imz.imzPNG.resize(3);
    imz.imzPNG[0].x = 18;
    setImzFrames(imz.imzPNG[0], {QByteArray("one")});
    // Entry 1 is left with no frames, so the round trip also covers an empty entry between two
    // full ones.
    setImzFrames(imz.imzPNG[2], {QByteArray("f0"), QByteArray("f1"), QByteArray("f2")});
    QTemporaryDir tmp;
    ASSERT_TRUE(writeImzFolder(imz, tmp.filePath(QStringLiteral("out")), QStringLiteral("index.ka")));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("out/0.png"))));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("out/2_2.png"))));
    Timz back;
    ASSERT_TRUE(readImzFolder(tmp.filePath(QStringLiteral("out")), QStringLiteral("index.ka"), back));
    // Comparing pack bytes covers the x offsets, the frame counts and every frame's bytes in one
    // check.
    EXPECT_EQ(imzPackBytes(back), imzPackBytes(imz));
}
