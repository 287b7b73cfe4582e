/*
 * Tests the pic container: a 32-bit count, then a table of 32-bit record end offsets, then
 * records. Each record has a 12-byte header beginning with xs and ys, followed by its data.
 * picFileBytes writes the layout and readPicBytes or readPicFile parses it. readPicEntry pulls one
 * record's data straight from a file. picturesFromImageFile turns an image file into a record.
 */
#include "support/testfiles.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

qint32 at(const QByteArray& b, int pos) { return qFromLittleEndian<qint32>(b.constData() + pos); }

// Builds a record; pictype is not set here because the tests expect the reader to work it out.
TPicdata pic(int xs, int ys, int black, const QByteArray& data)
{
    TPicdata p;
    p.xs = xs;
    p.ys = ys;
    p.blackground = black;
    p.data = data;
    return p;
}

// The eight-byte PNG signature; data that starts with it is read back as pictype 1.
const QByteArray kPngHead("\x89PNG\r\n\x1a\n", 8);

} // namespace

TEST(PicFile, EndOffsetsAndRoundTrip)
{
    const std::vector<TPicdata> pics{pic(18, -9, 0, kPngHead + QByteArray(92, 'p')), pic(-1, 2, 1, QByteArray(50, 'j'))};
    const QByteArray b = picFileBytes(pics);
    // 186 = 4 for the count + 8 for two end offsets + (12 + 100) + (12 + 50).
    ASSERT_EQ(b.size(), 186);
    // The offsets are end positions: record 0 starts at 12 and ends at 12 + 12 + 100 = 124.
    EXPECT_EQ(at(b, 4), 124);
    EXPECT_EQ(at(b, 8), 186);
    EXPECT_EQ(at(b, 12), 18);
    EXPECT_EQ(at(b, 16), -9);
    std::vector<TPicdata> back;
    ASSERT_TRUE(readPicBytes(b, back));
    ASSERT_EQ(back.size(), 2u);
    // Pictype comes from the data alone: the PNG signature gives 1, anything else gives 0.
    EXPECT_EQ(back[0].pictype, 1);
    EXPECT_EQ(back[1].pictype, 0);
    EXPECT_EQ(back[1].blackground, 1);
    EXPECT_EQ(back[1].data.size(), 50);
    EXPECT_EQ(back[0].data, pics[0].data);
    EXPECT_EQ(picFileBytes(back), b);

    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("a.pic"));
    ASSERT_TRUE(writePicFile(path, pics));
    QByteArray entry;
    ASSERT_TRUE(readPicEntry(path, 0, entry));
    EXPECT_EQ(entry, pics[0].data);
    ASSERT_TRUE(readPicEntry(path, 1, entry));
    EXPECT_EQ(entry, pics[1].data);
    // An index past the end, a negative index and a missing file each fail and give a reason.
    for (const auto& [file, n] : {std::pair{path, 2}, {path, -1}, {tmp.filePath(QStringLiteral("none.pic")), 0}}) {
        QString error;
        EXPECT_FALSE(readPicEntry(file, n, entry, &error)) << n;
        EXPECT_FALSE(error.isEmpty()) << n;
    }
    std::vector<TPicdata> fromFile;
    ASSERT_TRUE(readPicFile(path, fromFile));
    EXPECT_EQ(fromFile.size(), 2u);
}

TEST(PicFile, ShortRecordHasNoDataAndBadFilesFail)
{
    // One record whose end offset is smaller than its start + 12.
    QByteArray b(4 + 4 + 12, '\0');
    qToLittleEndian<qint32>(1, b.data());
    qToLittleEndian<qint32>(10, b.data() + 4);
    std::vector<TPicdata> pics;
    ASSERT_TRUE(readPicBytes(b, pics));
    EXPECT_TRUE(pics[0].data.isEmpty());

    const QByteArray good = picFileBytes({pic(0, 0, 0, QByteArray(40, 'x'))});
    struct Case { const char* what; QByteArray bytes; };
    QByteArray absurd = good;
    qToLittleEndian<qint32>(0x7fffffff, absurd.data());
    QByteArray negative = good;
    qToLittleEndian<qint32>(-3, negative.data());
    QByteArray pastEnd = good;
    qToLittleEndian<qint32>(1 << 30, pastEnd.data() + 4);
    const Case cases[] = {{"empty", QByteArray()}, {"absurd count", absurd}, {"negative count", negative},
                          {"end offset past file", pastEnd}, {"truncated", good.left(good.size() - 1)}};
    for (const Case& c : cases) {
        // The vector is filled first so that each failure must leave it empty.
        pics.assign(3, TPicdata());
        EXPECT_FALSE(readPicBytes(c.bytes, pics)) << c.what;
        EXPECT_TRUE(pics.empty()) << c.what;
    }
}

TEST(PicFile, ReadPicEntryTrustsOffsetsWithinTheFile)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("b.pic"));
    QByteArray b = picFileBytes({pic(0, 0, 0, QByteArray(20, 'x')), pic(0, 0, 0, QByteArray(5, 'y'))});
    // Record 1's end offset is moved past the file size; record 0's range is untouched and still
    // inside the file.
    qToLittleEndian<qint32>(b.size() + 100, b.data() + 8);
    ASSERT_TRUE(putFile(path, b));
    QByteArray entry;
    ASSERT_TRUE(readPicEntry(path, 0, entry));
    EXPECT_EQ(entry, QByteArray(20, 'x'));
    // Only the entry whose end offset lies outside the file is refused.
    EXPECT_FALSE(readPicEntry(path, 1, entry));
}

TEST(PicImport, UnreadableImageFilesAreRefusedWithAReason)
{
    QTemporaryDir tmp;
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = tmp.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(putFile(path, bytes));
        return path;
    };
    const QString cases[] = {
        tmp.filePath(QStringLiteral("missing.png")),
        write("empty.jpg", QByteArray()),
        write("noise.bmp", QByteArray("BM not a bitmap")),
        write("noise.gif", QByteArray("GIF89a but nothing more")),
        write("notes.txt", QByteArray("text")),
    };
    for (const QString& path : cases) {
        // One element goes in first, so the failure path must clear the output.
        std::vector<TPicdata> out{TPicdata()};
        QString error;
        EXPECT_FALSE(picturesFromImageFile(path, out, &error)) << path.toStdString();
        EXPECT_TRUE(out.empty()) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString bmp = tmp.filePath(QStringLiteral("green.bmp"));
    ASSERT_TRUE(image.save(bmp));
    std::vector<TPicdata> out;
    ASSERT_TRUE(picturesFromImageFile(bmp, out));
    ASSERT_EQ(out.size(), 1u);
    // A BMP input yields a single record of pictype 1.
    EXPECT_EQ(out[0].pictype, 1);  // stored as PNG
}
