// Batch PNG import: the list line, the alpha rule, the entries' pictures,
// progress and stopping, and the pictures appended to the pair.

#include "support/testfiles.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pngbatchimport.h"
#include "core/pictures/rle8.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

JobControl kNever;  // never stopped; its reports go nowhere

// Encodes the image to PNG bytes in memory with Qt's writer. The colour type of the result is
// whatever Qt picks for the image's format, so alphaRuleOfTheImport checks that type before
// trusting a case.
QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Reads the IHDR colour type at offset 25. IHDR must be the first chunk, so the 8 signature bytes,
// its 4-byte length and 4-byte type, then width, height and bit depth come before this byte.
int colourType(const QByteArray& png) { return uchar(png.at(25)); }

// Entry i is grey level 4 * i, so a colour matches the entry of its level / 4.
PaletteTable greys()
{
    PaletteTable p;
    // The level is capped at 255, so entries 64 to 255 are all white. A grey of level L matches
    // entry L / 4 only when L is a multiple of 4 below 256, as 200 is for entry 50.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            p.rgb[size_t(i) * 3 + size_t(c)] = uint8_t(std::min(4 * i, 255));
    return p;
}

// Scratch folder the import reads files from by path. put records a test failure without stopping
// the test when writing fails, and returns the path either way.
struct Folder {
    QTemporaryDir tmp;
    QString put(const QString& name, const QByteArray& bytes) const
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(putFile(path, bytes));
        return path;
    }
};

} // namespace

// An entry whose second field is true, a kept PNG, lists only its path and PNG. The others list
// their path, RLE8 and both offsets.
TEST(PngBatchImport, listLines)
{
    const struct {
        PngImportEntry entry;
        const char* line;
    } cases[] = {
        {{QStringLiteral("/p/a.png"), false, 12, -3, false, 0}, "/p/a.png  RLE8  X偏移：12 Y偏移：-3"},
        {{QStringLiteral("/p/b.png"), true, 12, -3, true, 0xFF00FF00}, "/p/b.png  PNG"},
        {{QStringLiteral("c.png"), false, 0, 0, false, 0}, "c.png  RLE8  X偏移：0 Y偏移：0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pngImportListLine(c.entry), QString::fromUtf8(c.line));
}

// Only grey + alpha and truecolour + alpha PNGs carry alpha; a palette PNG's
// transparent entry is drawn over black and imports solid.
TEST(PngBatchImport, alphaRuleOfTheImport)
{
    // Grey 200 at alpha 0, 128 and 255. Alpha 0 is a gap; 128 draws 200 over black as 200 * 128 /
    // 255 = 100, entry 25; full alpha stays 200, entry 50.
    QImage rgba(3, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(200, 200, 200, 0));
    rgba.setPixel(1, 0, qRgba(200, 200, 200, 128));
    rgba.setPixel(2, 0, qRgba(200, 200, 200, 255));
    // Entry 0 is fully transparent, but drawn over black it gives black and so index 0, not a gap.
    // Grey 80 gives entry 20.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(200, 200, 200, 0), qRgb(80, 80, 80)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    // A grey PNG has no alpha, so black is a real colour and must import as index 0.
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.setPixel(0, 0, qRgb(0, 0, 0));
    grey.setPixel(1, 0, qRgb(120, 120, 120));
    // Palette indexes of the imported row, -1 for a transparent pixel (entry i is grey 4 * i).
    const struct {
        const char* name;
        QByteArray png;
        int colourType;
        std::vector<int> indexes;
    } cases[] = {
        {"truecolour + alpha", pngOf(rgba), 6, {-1, 25, 50}},
        {"palette with a transparent entry", pngOf(indexed), 3, {0, 20}},
        {"grey, black included", pngOf(grey), 0, {0, 30}},
    };
    Folder f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(colourType(c.png), c.colourType);
        QByteArray picture;
        ASSERT_TRUE(encodePngImportEntry({f.put(QStringLiteral("p.png"), c.png), false, 0, 0, false, 0}, greys(), picture));
        PaletteTable byIndex;  // draws index i as red i, so the drawn picture shows the indexes
        for (int i = 0; i < 256; ++i)
            byIndex.rgb[size_t(i) * 3] = uint8_t(i);
        // byIndex turns each stored index into the red channel. Pixels the picture skips come out
        // with alpha 0, which the check below reads as -1.
        const QImage drawn = renderRLE8(picture, byIndex);
        ASSERT_EQ(drawn.width(), int(c.indexes.size()));
        for (int x = 0; x < drawn.width(); ++x)
            EXPECT_EQ(qAlpha(drawn.pixel(x, 0)) == 0 ? -1 : qRed(drawn.pixel(x, 0)), c.indexes[size_t(x)]) << x;
    }
}

// Partly transparent pixels import as solid, darkened by black; alpha 0 is a gap.
TEST(PngBatchImport, entryPictures)
{
    Folder f;
    QImage edge(4, 1, QImage::Format_ARGB32);
    edge.setPixel(0, 0, qRgba(200, 200, 200, 0));
    edge.setPixel(1, 0, qRgba(200, 200, 200, 128));
    edge.setPixel(2, 0, qRgba(200, 200, 200, 255));
    // The trailing gap stores no bytes yet still counts in the width of 4.
    edge.setPixel(3, 0, qRgba(200, 200, 200, 0));
    const QString edgePath = f.put(QStringLiteral("edge.png"), pngOf(edge));
    QByteArray picture;
    ASSERT_TRUE(encodePngImportEntry({edgePath, false, -4, 7, false, 0}, greys(), picture));
    // width 4, height 1, offsets -4, 7; the row: skip 1, two pixels (100 -> 25, 200 -> 50).
    EXPECT_EQ(picture, QByteArray::fromHex("0400" "0100" "fcff" "0700" "04" "01" "02" "19" "32"));

    const QByteArray png = fileBytes(edgePath);
    // A kept PNG is taken as bytes without decoding, so a missing file still succeeds with empty
    // bytes. On the RLE8 path a missing, cut or non-PNG file fails and fills the error.
    const struct {
        const char* name;
        PngImportEntry entry;
        bool ok;
        QByteArray picture;
    } cases[] = {
        {"kept PNG", {edgePath, true, 5, 5, false, 0}, true, png},
        {"kept PNG of a missing file", {f.tmp.filePath(QStringLiteral("gone.png")), true, 0, 0, false, 0}, true, {}},
        {"missing file", {f.tmp.filePath(QStringLiteral("gone.png")), false, 0, 0, false, 0}, false, {}},
        {"broken PNG", {f.put(QStringLiteral("x.png"), png.left(40)), false, 0, 0, false, 0}, false, {}},
        {"not a PNG", {f.put(QStringLiteral("t.png"), "text"), false, 0, 0, false, 0}, false, {}},
    };
    for (const auto& c : cases) {
        QString error;
        // picture still holds the previous case's bytes, so the empty expectations show that each
        // call replaces it, also on failure.
        EXPECT_EQ(encodePngImportEntry(c.entry, greys(), picture, &error), c.ok) << c.name;
        EXPECT_EQ(picture, c.picture) << c.name;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
    }
}

TEST(PngBatchImport, progressInPercentAndStopping)
{
    Folder f;
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::gray);
    const QString path = f.put(QStringLiteral("one.png"), pngOf(one));
    const std::vector<PngImportEntry> entries(3, PngImportEntry{path, false, 0, 0, false, 0});
    std::vector<int> percents;
    std::vector<QByteArray> pictures;
    // Progress comes as a percent of 100 rounded to nearest. After 1, 2 and 3 of 3 entries that is
    // 33.3 to 33, 66.7 to 67, and 100.
    JobControl counting([&](qint64 percent, qint64 total, const QString&) {
        EXPECT_EQ(total, 100);
        percents.push_back(int(percent));
    });
    ASSERT_TRUE(encodePngImportEntries(entries, greys(), counting, pictures));
    EXPECT_EQ(percents, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(pictures.size(), 3u);

    // The stop is asked for in the first report, after the first entry. Unlike a finished run, the
    // batch then returns false with the error stopped.
    JobControl stopping([&](qint64, qint64, const QString&) { stopping.requestStop(); });
    QString error;
    EXPECT_FALSE(encodePngImportEntries(entries, greys(), stopping, pictures, &error));
    EXPECT_EQ(error, QStringLiteral("stopped"));
}

// Four pictures into a group of 100 become pictures 100..103; the old bytes stay.
TEST(PngBatchImport, appendingKeepsTheGroup)
{
    Folder f;
    const QString idx = f.tmp.filePath(QStringLiteral("g.idx")), grp = f.tmp.filePath(QStringLiteral("g.grp"));
    PictureGroup group;
    // Pictures of i % 7 bytes, so every seventh is empty and the sizes vary.
    for (int i = 0; i < 100; ++i)
        group.push_back(makePicture(QByteArray(i % 7, char(i))));
    ASSERT_TRUE(writePictureGroup(idx, grp, group));
    const QByteArray oldIdx = fileBytes(idx), oldGrp = fileBytes(grp);
    const std::vector<QByteArray> added = {"abc", {}, "defg", "h"};
    // An empty picture adds no data bytes, so the data file grows by exactly abcdefgh.
    ASSERT_TRUE(appendPicturesToGroup(idx, grp, added));
    PictureGroup after;
    ASSERT_TRUE(readPictureGroup(idx, grp, after));
    ASSERT_EQ(after.size(), 104u);
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(after[100 + i].data, added[i]) << i;
    EXPECT_TRUE(fileBytes(idx).startsWith(oldIdx));
    EXPECT_EQ(fileBytes(grp), oldGrp + "abcdefgh");
}
