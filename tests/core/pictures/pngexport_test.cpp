// PNG export of a picture group: the files, the offset index, stopping, the
// folder rules, and the round trip through the batch import on demo groups.

#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pngbatchimport.h"
#include "core/pictures/pngexport.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

JobControl kNever;  // never stopped; its reports go nowhere

// A 3 x 2 picture, anchor (5, -2): row 0 skips 1, then draws indexes 7 and 9; row 1 is empty.
const QByteArray kSmallRle8 = QByteArray::fromHex("0300" "0200" "0500" "feff" "04" "01" "02" "07" "09" "00");

// A 2 x 2 PNG of one colour at alpha 40, used as a PNG picture, which the export writes out byte
// for byte.
QByteArray tinyPng()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgba(1, 2, 3, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Entry i is red i, green 255 - i, blue 4, so every entry is distinct and a pixel's colour tells
// its index.
PaletteTable testPalette()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i)
        p.rgb[size_t(i) * 3] = uint8_t(i), p.rgb[size_t(i) * 3 + 1] = uint8_t(255 - i), p.rgb[size_t(i) * 3 + 2] = 4;
    return p;
}

// Writes each value as a little-endian 16-bit pair, so -2 becomes fe ff. The index file holds one
// x, y pair per picture.
QByteArray records(std::initializer_list<int16_t> values)
{
    QByteArray out;
    for (int16_t v : values)
        out.append(char(uint16_t(v) & 0xFF)).append(char(uint16_t(v) >> 8));
    return out;
}

// A group export into folder with the test palette and index.ka. The name prefix, first number and
// folder creation keep their defaults, which the later tests show to be no prefix, numbering from
// 0 and creating the folder.
PngExportJob jobFor(const QString& folder, PictureGroup group)
{
    PngExportJob job;
    job.group = std::move(group);
    job.palette = testPalette();
    job.folder = folder;
    job.indexName = QStringLiteral("index.ka");
    return job;
}

} // namespace

// The empty picture gives no file but keeps its slot. The files are 0 and 2, and the index holds
// three 4-byte records, with the empty picture and the PNG picture both at 0, 0.
TEST(PngExport, threePicturesGiveTwoFilesAndATwelveByteIndex)
{
    QTemporaryDir tmp;
    const QByteArray png = tinyPng();
    const PngExportJob job = jobFor(tmp.path(), {makePicture(kSmallRle8), makePicture(QByteArray()), makePicture(png)});
    // Starts at -1 to show that the export sets it, here to all 3 pictures, including the one with
    // no file.
    int done = -1;
    QString error;
    ASSERT_TRUE(exportPicturesToPng(job, kNever, done, &error)) << error.toStdString();
    EXPECT_EQ(done, 3);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("0.png"), QStringLiteral("2.png"), QStringLiteral("index.ka")}));
    EXPECT_EQ(fileBytes(tmp.filePath(QStringLiteral("index.ka"))), records({5, -2, 0, 0, 0, 0}));
    EXPECT_EQ(fileBytes(tmp.filePath(QStringLiteral("2.png"))), png);  // PNG pictures unchanged
    const QImage drawn = QImage(tmp.filePath(QStringLiteral("0.png"))).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), QSize(3, 2));
    const PaletteTable palette = testPalette();
    // Row 0's skipped pixel and all of row 1 are 0, transparent black.
    const QRgb expected[2][3] = {{0, palette.argb(7), palette.argb(9)}, {0, 0, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(drawn.pixel(x, y), expected[y][x]) << x << "," << y;
}

// What one picture gives: a file or none, and its index record.
TEST(PngExport, eachKindOfPictureGivesItsFileAndOffsets)
{
    PaletteTable keyed = testPalette();
    // Entry 9 becomes the key colour, so the pixel of kSmallRle8 that draws index 9 should turn
    // transparent.
    keyed.rgb[9 * 3] = 48, keyed.rgb[9 * 3 + 1] = 112, keyed.rgb[9 * 3 + 2] = 112;
    struct Case {
        const char* name;
        QByteArray picture;
        bool file;
        QPoint offsets;
    } cases[] = {
        {"empty", QByteArray(), false, {0, 0}},
        {"blank placeholder with offsets", QByteArray::fromHex("0000000005000600"), false, {0, 0}},
        {"nine bytes of width 0", QByteArray::fromHex("000002000300040000"), false, {3, 4}},
        {"negative height", QByteArray::fromHex("0200feff0100010000"), false, {1, 1}},
        {"PNG picture", tinyPng(), true, {0, 0}},
        {"RLE8", kSmallRle8, true, {5, -2}},
    };
    // Pictures with no size or no pixels give no file and a non-empty error. exportedOffsets gives
    // 0, 0 for the eight-byte placeholder and the PNG, and the header offsets for every longer
    // RLE8 picture, including those with no file.
    for (const Case& c : cases) {
        QByteArray png;
        QString error;
        EXPECT_EQ(pictureToPng(c.picture, testPalette(), png, &error), c.file) << c.name;
        EXPECT_EQ(png.isEmpty(), !c.file) << c.name;
        EXPECT_EQ(error.isEmpty(), c.file) << c.name;
        EXPECT_EQ(exportedOffsets(c.picture), c.offsets) << c.name;
    }
    // A palette colour equal to the key colour comes out transparent, like the undrawn pixels.
    QByteArray png;
    ASSERT_TRUE(pictureToPng(kSmallRle8, keyed, png));
    const QImage image = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
    // Pixel 1 draws index 7 and stays opaque; pixel 2 draws the keyed index 9.
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 255);
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
}

TEST(PngExport, stoppingAfterTenLeavesTenRecords)
{
    QTemporaryDir tmp;
    PictureGroup group(25, makePicture(kSmallRle8));
    const PngExportJob job = jobFor(tmp.path(), group);
    std::vector<int> seen;
    // Reports are counts out of 25, beginning with 0 before any picture. Stopping at report 10
    // leaves pictures 0 to 9 written.
    JobControl control([&](qint64 done, qint64 total, const QString&) {
        EXPECT_EQ(total, 25);
        seen.push_back(int(done));
        if (done == 10)
            control.requestStop();
    });
    int done = 0;
    // Stopping is not a failure here: the export returns true and keeps what it wrote, unlike the
    // batch import, which returns false.
    ASSERT_TRUE(exportPicturesToPng(job, control, done));
    EXPECT_EQ(done, 10);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Ten records of 4 bytes: the index covers only the written pictures.
    EXPECT_EQ(fileBytes(tmp.filePath(QStringLiteral("index.ka"))).size(), 40);
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("9.png"))));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("10.png"))));
}

TEST(PngExport, folderRulesAndPortraitNames)
{
    QTemporaryDir tmp;
    // The group export creates the folder with its parents.
    const QString nested = tmp.filePath(QStringLiteral("a/b/c"));
    int done = 0;
    ASSERT_TRUE(exportPicturesToPng(jobFor(nested, {makePicture(kSmallRle8)}), kNever, done));
    EXPECT_TRUE(QFileInfo::exists(nested + QStringLiteral("/0.png")));

    // The portrait export names files from 1, writes no index and needs the folder.
    PngExportJob portraits = jobFor(tmp.filePath(QStringLiteral("heads")), PictureGroup(3, makePicture(kSmallRle8)));
    // An empty indexName writes no index file.
    portraits.indexName.clear();
    portraits.namePrefix = QStringLiteral("zu头像");
    portraits.firstNumber = 1;
    // Without folder creation, a missing folder fails with an error naming it and nothing is
    // created, so the second run needs mkpath first.
    portraits.createFolder = false;
    QString error;
    EXPECT_FALSE(exportPicturesToPng(portraits, kNever, done, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("heads"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(portraits.folder));
    ASSERT_TRUE(QDir().mkpath(portraits.folder));
    ASSERT_TRUE(exportPicturesToPng(portraits, kNever, done, &error));
    EXPECT_EQ(QDir(portraits.folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("zu头像1.png"), QStringLiteral("zu头像2.png"), QStringLiteral("zu头像3.png")}));

    // A folder that is a file cannot take the pictures: reported, not skipped.
    const QString file = tmp.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(putFile(file, "x"));
    // The path exists as a plain file, so the export cannot put pictures under it and must fail
    // with a message.
    EXPECT_FALSE(exportPicturesToPng(jobFor(file, {makePicture(kSmallRle8)}), kNever, done, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A second export replaces the files of the first; no temporary file stays,
// and the files are readable like any other (not private like a temporary).
TEST(PngExport, filesReplaceOldOnesWhole)
{
    QTemporaryDir tmp;
    // The old 0.png is far longer than the new one. Matching the new bytes exactly shows the file
    // is replaced rather than overwritten with a tail left over.
    ASSERT_TRUE(putFile(tmp.filePath(QStringLiteral("0.png")), QByteArray(5000, 'x')));
    int done = 0;
    // The second run replaces what the first wrote, and the listing below shows no leftover file
    // besides 0.png and the index.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(exportPicturesToPng(jobFor(tmp.path(), {makePicture(kSmallRle8)}), kNever, done));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("0.png"), QStringLiteral("index.ka")}));
    QByteArray png;
    ASSERT_TRUE(pictureToPng(kSmallRle8, testPalette(), png));
    EXPECT_EQ(fileBytes(tmp.filePath(QStringLiteral("0.png"))), png);
    const QFileInfo index(tmp.filePath(QStringLiteral("index.ka")));
    EXPECT_TRUE(index.permissions() & QFileDevice::ReadOther);
}

// Exported pictures imported back (PNG pictures kept, RLE8 pictures with the
// exported offsets) show the same pixels with the same anchors.
TEST(PngExport, demoGroupsSurviveExportAndImport)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    PaletteTable palette;
    ASSERT_TRUE(readPaletteFile(game.file(QStringLiteral("data/mmap.col")), palette));
    for (const char* name : {"hdgrp", "smap"}) {
        SCOPED_TRACE(name);
        PngExportJob job = jobFor(game.file(QStringLiteral("out_%1").arg(QLatin1String(name))), {});
        ASSERT_TRUE(readPictureGroup(game.file(QStringLiteral("data/%1.idx").arg(QLatin1String(name))),
                                     game.file(QStringLiteral("data/%1.grp").arg(QLatin1String(name))), job.group));
        job.palette = palette;
        int done = 0;
        ASSERT_TRUE(exportPicturesToPng(job, kNever, done));

        Timz folder;  // the export reads back as the folder form of a pack
        ASSERT_TRUE(readImzFolderIndex(job.folder, job.indexName, folder));
        // The folder index must list one entry per picture, the empty ones included.
        ASSERT_EQ(folder.imzPNG.size(), job.group.size());
        std::vector<PngImportEntry> entries;
        // An entry keeps the PNG when the picture was a PNG or left no file, as an empty picture
        // does. A kept PNG of a missing file imports as empty bytes, so empty pictures come back
        // empty. The rest import their file with the offsets read back from the index.
        for (int i = 0; i < int(folder.imzPNG.size()); ++i) {
            const QString file = QStringLiteral("%1/%2.png").arg(job.folder).arg(i);
            entries.push_back({file, isPngPicture(job.group[size_t(i)].data) || !QFileInfo::exists(file),
                               folder.imzPNG[size_t(i)].x, folder.imzPNG[size_t(i)].y, false, 0});
        }
        const QString idx = game.file(QStringLiteral("back.idx")), grp = game.file(QStringLiteral("back.grp"));
        // Empty group files, so the appended pictures make up the whole group and their indexes
        // match the originals.
        ASSERT_TRUE(putFile(idx, QByteArray()) && putFile(grp, QByteArray()));
        std::vector<QByteArray> pictures;
        ASSERT_TRUE(encodePngImportEntries(entries, palette, kNever, pictures));
        ASSERT_TRUE(appendPicturesToGroup(idx, grp, pictures));
        PictureGroup back;
        ASSERT_TRUE(readPictureGroup(idx, grp, back));
        ASSERT_EQ(back.size(), job.group.size());
        int compared = 0;
        for (size_t i = 0; i < back.size(); ++i) {
            const QByteArray& was = job.group[i].data;
            const QByteArray& now = back[i].data;
            // PNG pictures must come back byte for byte.
            if (isPngPicture(was)) {
                EXPECT_EQ(now, was) << i;
                continue;
            }
            // RLE8 pictures are compared by what they draw and by their offsets, not by their
            // bytes, since the import encodes them anew.
            const QImage drawn = renderRLE8(was, palette);
            EXPECT_EQ(renderRLE8(now, palette), drawn) << i;
            // A picture that draws nothing has no anchor to compare. compared must end above zero
            // so that some offsets were checked.
            if (drawn.isNull())
                continue;
            EXPECT_EQ(exportedOffsets(now), exportedOffsets(was)) << i;
            ++compared;
        }
        EXPECT_GT(compared, 0);
    }
}
