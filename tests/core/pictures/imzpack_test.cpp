/*
 * Tests the single-file pack format. It begins with a little-endian 32-bit entry count and a table
 * of 32-bit record offsets. Each record holds 16-bit x and y, a 32-bit frame count and one
 * offset/length pair per frame, with the frame bytes placed right after that record. imzPackBytes
 * writes this layout and readImzPack parses it. On failure the reader clears the Timz and fills
 * the optional error string.
 */
#include "core/pictures/imzfile.h"
#include "core/pictures/imzpack.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Reads a little-endian 32-bit value at a byte position; the tests use it to check offsets, counts
// and lengths.
qint32 at(const QByteArray& b, int pos) { return qFromLittleEndian<qint32>(b.constData() + pos); }

// Overwrites a 32-bit field in place, so that a valid pack can be corrupted one field at a time.
void put(QByteArray& b, int pos, qint32 v) { qToLittleEndian<qint32>(v, b.data() + pos); }

// Frames go through setImzFrames, as in the code under test, rather than being pushed into
// framedata directly.
TimzPng entry(qint16 x, qint16 y, std::vector<QByteArray> frames)
{
    TimzPng e;
    e.x = x;
    e.y = y;
    setImzFrames(e, frames);
    return e;
}

// Two entries: one frame of 100 bytes; frames of 50 and 60 bytes.
Timz twoEntryPack()
{
    Timz imz;
    imz.imzPNG.push_back(entry(3, -4, {QByteArray(100, 'a')}));
    imz.imzPNG.push_back(entry(-7, 9, {QByteArray(50, 'b'), QByteArray(60, 'c')}));
    return imz;
}

} // namespace

TEST(ImzPack, WritesRecordsBackToBackAfterTheOffsetTable)
{
    // Records of 8 + 8 + 100 = 116 and 8 + 16 + 50 + 60 = 134 bytes.
    const QByteArray b = imzPackBytes(twoEntryPack());
    // The 12 bytes are the count plus two record offsets.
    ASSERT_EQ(b.size(), 12 + 116 + 134);
    EXPECT_EQ(at(b, 0), 2);
    EXPECT_EQ(at(b, 4), 12);
    // The second record starts at 12 + 116 = 128.
    EXPECT_EQ(at(b, 8), 128);
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 12), 3);
    EXPECT_EQ(qFromLittleEndian<qint16>(b.constData() + 14), -4);
    EXPECT_EQ(at(b, 16), 1);
    // The frame offset is absolute: record at 12, plus 4 for x/y, 4 for the count and 8 for the
    // one pair, gives 28.
    EXPECT_EQ(at(b, 20), 28);
    EXPECT_EQ(at(b, 24), 100);
    EXPECT_EQ(at(b, 128 + 4), 2);
    // 128 + 8 + 2 × 8 = 152, where the first of the two frames begins; the next starts at 152 + 50
    // = 202.
    EXPECT_EQ(at(b, 128 + 8), 152);
    EXPECT_EQ(at(b, 128 + 12), 50);
    EXPECT_EQ(at(b, 128 + 16), 202);
    EXPECT_EQ(at(b, 128 + 20), 60);
    EXPECT_EQ(b.mid(202, 60), QByteArray(60, 'c'));
}

TEST(ImzPack, EmptyPackIsTheCountAlone)
{
    EXPECT_EQ(imzPackBytes(Timz()), QByteArray(4, '\0'));
    Timz back = twoEntryPack();
    EXPECT_TRUE(readImzPack(QByteArray(4, '\0'), back));
    EXPECT_TRUE(back.imzPNG.empty());
    back = twoEntryPack();
    QByteArray negative(4, '\xff');
    // Four 0xFF bytes give a count of -1, which reads as an empty pack rather than an error and
    // still replaces the old entries.
    EXPECT_TRUE(readImzPack(negative, back));
    EXPECT_TRUE(back.imzPNG.empty());
}

TEST(ImzPack, FrameCountsBelowOneAreEntriesWithoutFramesAndSurviveASave)
{
    // Two records: frame counts 0 and -1, nothing after them.
    QByteArray b(12 + 8 + 8, '\0');
    // Record 0 at 12 keeps its zero frame count; record 1 at 20 has y at 22 and a count of -1 at
    // 24.
    put(b, 0, 2);
    put(b, 4, 12);
    put(b, 8, 20);
    qToLittleEndian<qint16>(4, b.data() + 12);
    qToLittleEndian<qint16>(-6, b.data() + 22);
    put(b, 24, -1);
    Timz imz;
    ASSERT_TRUE(readImzPack(b, imz));
    ASSERT_EQ(imz.imzPNG.size(), 2u);
    EXPECT_EQ(std::tuple(imz.imzPNG[0].x, imz.imzPNG[1].y), std::tuple(4, -6));
    EXPECT_TRUE(imz.imzPNG[0].framedata.empty());
    EXPECT_TRUE(imz.imzPNG[1].framedata.empty());
    // Written back byte for byte, the -1 included; frames given to the entry replace it.
    EXPECT_EQ(imzPackBytes(imz), b);
    setImzFrames(imz.imzPNG[1], {});
    QByteArray emptied = b;
    // The expected bytes are the originals with only the count at 24 changed from -1 to 0.
    put(emptied, 24, 0);
    EXPECT_EQ(imzPackBytes(imz), emptied);
}

TEST(ImzPack, ReverseOrderPackReadsAndIsRewrittenCanonically)
{
    // Entry 1's record first, then entry 0's; frame data placed after both tables.
    const QByteArray f0(10, 'x'), f1(6, 'y');
    QByteArray b(12 + 16 + 16 + 16, '\0');
    put(b, 0, 2);
    // The offset table points backwards: entry 0's record comes after entry 1's, and frame bytes
    // start at 44.
    put(b, 4, 28);   // entry 0 record
    put(b, 8, 12);   // entry 1 record
    qToLittleEndian<qint16>(5, b.data() + 12);
    qToLittleEndian<qint16>(6, b.data() + 14);
    put(b, 16, 1);
    put(b, 20, 44 + 10);
    put(b, 24, 6);
    qToLittleEndian<qint16>(1, b.data() + 28);
    qToLittleEndian<qint16>(2, b.data() + 30);
    put(b, 32, 1);
    put(b, 36, 44);
    put(b, 40, 10);
    b.replace(44, 16, f0 + f1);
    Timz imz;
    ASSERT_TRUE(readImzPack(b, imz));
    ASSERT_EQ(imz.imzPNG.size(), 2u);
    // Entry order follows the offset table, not the order of records in the file, so entry 0 gets
    // x = 1 and frame f0 from the record at 28.
    EXPECT_EQ(imz.imzPNG[0].x, 1);
    EXPECT_EQ(imz.imzPNG[0].framedata[0].data, f0);
    EXPECT_EQ(imz.imzPNG[1].y, 6);
    EXPECT_EQ(imz.imzPNG[1].framedata[0].data, f1);
    const QByteArray canonical = imzPackBytes(imz);
    EXPECT_EQ(at(canonical, 4), 12);
    // The canonical layout puts entry 0 first: 12, plus an 8-byte header, plus one 8-byte pair,
    // plus 10 frame bytes gives 38.
    EXPECT_EQ(at(canonical, 8), 12 + 8 + 8 + 10);
    Timz again;
    ASSERT_TRUE(readImzPack(canonical, again));
    // A second read and write gives the same bytes, so the canonical form is stable.
    EXPECT_EQ(imzPackBytes(again), canonical);
}

TEST(ImzPack, BadPacksFailCleanly)
{
    const QByteArray good = imzPackBytes(twoEntryPack());
    struct Case { const char* what; int pos; qint32 value; };
    // The positions follow the good layout: count at 0, record offsets at 4 and 8, entry 0's
    // count, offset and length at 16, 20 and 24, and entry 1's second length at 148.
    const Case cases[] = {
        {"absurd count", 0, 0x7fffffff},
        {"entry offset past the end", 4, qint32(good.size())},
        {"negative entry offset", 8, -5},
        {"absurd frame count", 16, 0x10000000},
        {"frame offset past the end", 20, qint32(good.size()) - 10},
        {"negative frame length", 24, -1},
        {"frame length past the end", 128 + 20, 1 << 30},
    };
    for (const Case& c : cases) {
        QByteArray bad = good;
        put(bad, c.pos, c.value);
        // Filling the Timz first shows that a failed read empties it.
        Timz imz = twoEntryPack();  // what was there before the read goes too
        QString error;
        EXPECT_FALSE(readImzPack(bad, imz, &error)) << c.what;
        EXPECT_TRUE(imz.imzPNG.empty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    Timz imz;
    // The last frame ends exactly at the file end (202 + 60 = 262), so dropping one byte cuts it
    // short.
    EXPECT_FALSE(readImzPack(good.left(good.size() - 1), imz)) << "truncated";
    EXPECT_FALSE(readImzPack(QByteArray(3, '\0'), imz)) << "no count";
}

TEST(ImzPack, SharedRecordsCannotClaimAbsurdMemory)
{
    // 4000 entries all pointing at one record whose frame is the whole file.
    const int n = 4000;
    // 4 + 16000 + 16 = 16020 bytes; copying the whole-file frame once per entry would need 4000 ×
    // 16020, about 64 million bytes, and the read must fail instead.
    QByteArray b(4 + 4 * n + 16, 'z');
    put(b, 0, n);
    const int rec = 4 + 4 * n;
    for (int i = 0; i < n; ++i)
        put(b, 4 + 4 * i, rec);
    put(b, rec + 4, 1);
    // The frame starts at offset 0 and runs for the file's full size, so it is in range on its
    // own.
    put(b, rec + 8, 0);
    put(b, rec + 12, b.size());
    Timz imz;
    EXPECT_FALSE(readImzPack(b, imz));
}

TEST(ImzPack, TImzFileSavesThroughAndReadsBack)
{
    QTemporaryDir dir;
    TImzFile file;
    file.imzFile = twoEntryPack();
    const QString path = dir.filePath(QStringLiteral("a.imz"));
    ASSERT_TRUE(file.saveImzToFile(path));
    TImzFile other;
    ASSERT_TRUE(other.readImzFromFile(path));
    ASSERT_EQ(other.imzFile.imzPNG.size(), 2u);
    const std::vector<TPNGdata>& frames = other.imzFile.imzPNG[1].framedata;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(std::pair(frames[0].data, frames[1].data), std::pair(QByteArray(50, 'b'), QByteArray(60, 'c')));
    // A failed file read also empties the pack that was loaded before.
    EXPECT_FALSE(other.readImzFromFile(dir.filePath(QStringLiteral("missing.imz"))));
    EXPECT_TRUE(other.imzFile.imzPNG.empty());
    // Saving into a directory that does not exist fails rather than creating it.
    EXPECT_FALSE(file.saveImzToFile(dir.filePath(QStringLiteral("no/such/dir/a.imz"))));
}
