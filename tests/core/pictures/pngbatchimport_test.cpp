// Batch PNG import: the list line, the alpha rule, the entries' pictures,
// progress and stopping, and the one save of the pair.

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

const std::atomic_bool kNever{false};

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

int colourType(const QByteArray& png) { return uchar(png.at(25)); }

// Entry i is grey level 4 * i, so a colour matches the entry of its level / 4.
PaletteTable greys()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            p.rgb[size_t(i) * 3 + size_t(c)] = uint8_t(std::min(4 * i, 255));
    return p;
}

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
// transparent entry is drawn over black and stays solid.
TEST(PngBatchImport, alphaRuleOfTheMask)
{
    QImage rgba(3, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(200, 100, 40, 0));
    rgba.setPixel(1, 0, qRgba(200, 100, 40, 128));
    rgba.setPixel(2, 0, qRgba(200, 100, 40, 255));
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(200, 100, 40, 0), qRgb(9, 8, 7)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    QImage rgb(1, 1, QImage::Format_RGB32);
    rgb.setPixel(0, 0, qRgb(5, 6, 7));
    const struct {
        const char* name;
        QByteArray png;
        int colourType;
        std::vector<QRgb> pixels;
    } cases[] = {
        {"truecolour + alpha", pngOf(rgba), 6, {0, qRgba(100, 50, 20, 255), qRgba(200, 100, 40, 255)}},
        {"palette with a transparent entry", pngOf(indexed), 3, {qRgba(0, 0, 0, 255), qRgba(9, 8, 7, 255)}},
        {"truecolour", pngOf(rgb), 2, {qRgba(5, 6, 7, 255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(colourType(c.png), c.colourType);
        QImage mask;
        ASSERT_TRUE(PngAlphaMaskImage(c.png, mask));
        ASSERT_EQ(mask.width(), int(c.pixels.size()));
        for (int x = 0; x < mask.width(); ++x) {
            const QRgb want = c.pixels[size_t(x)], got = mask.pixel(x, 0);
            EXPECT_EQ(qAlpha(got), qAlpha(want)) << x;
            if (qAlpha(want) != 0)  // a transparent pixel's colour does not matter
                EXPECT_NEAR(qRed(got), qRed(want), 1) << x;
        }
    }
    QImage none;
    QString error;
    EXPECT_FALSE(PngAlphaMaskImage(QByteArray("\x89PNG\r\n\x1a\nbroken", 14), none, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Partly transparent pixels import as solid, darkened by black; alpha 0 is a gap.
TEST(PngBatchImport, entryPictures)
{
    Folder f;
    QImage edge(4, 1, QImage::Format_ARGB32);
    edge.setPixel(0, 0, qRgba(200, 200, 200, 0));
    edge.setPixel(1, 0, qRgba(200, 200, 200, 128));
    edge.setPixel(2, 0, qRgba(200, 200, 200, 255));
    edge.setPixel(3, 0, qRgba(200, 200, 200, 0));
    const QString edgePath = f.put(QStringLiteral("edge.png"), pngOf(edge));
    QByteArray picture;
    ASSERT_TRUE(EncodePngImportEntry({edgePath, false, -4, 7, false, 0}, greys(), picture));
    // width 4, height 1, offsets -4, 7; the row: skip 1, two pixels (100 -> 25, 200 -> 50).
    EXPECT_EQ(picture, QByteArray::fromHex("0400" "0100" "fcff" "0700" "04" "01" "02" "19" "32"));

    const QByteArray png = fileBytes(edgePath);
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
        EXPECT_EQ(EncodePngImportEntry(c.entry, greys(), picture, &error), c.ok) << c.name;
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
    ASSERT_TRUE(EncodePngImportEntries(entries, greys(), kNever, [&](int p) { percents.push_back(p); }, pictures));
    EXPECT_EQ(percents, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(pictures.size(), 3u);

    std::atomic_bool stop{false};
    QString error;
    EXPECT_FALSE(EncodePngImportEntries(entries, greys(), stop, [&](int) { stop = true; }, pictures, &error));
    EXPECT_EQ(error, QStringLiteral("stopped"));
}

TEST(PngBatchImport, appendingSavesThePairOnce)
{
    Folder f;
    const QString idx = f.tmp.filePath(QStringLiteral("g.idx")), grp = f.tmp.filePath(QStringLiteral("g.grp"));
    PictureGroup group;
    for (int i = 0; i < 100; ++i)
        group.push_back(makePicture(QByteArray(i % 7, char(i))));
    ASSERT_TRUE(WritePictureGroup(idx, grp, group));
    const QByteArray oldIdx = fileBytes(idx), oldGrp = fileBytes(grp);
    const std::vector<QByteArray> added = {"abc", {}, "defg", "h"};
    ASSERT_TRUE(AppendPicturesToGroup(idx, grp, added));
    PictureGroup after;
    ASSERT_TRUE(ReadPictureGroup(idx, grp, after));
    ASSERT_EQ(after.size(), 104u);
    for (size_t i = 0; i < added.size(); ++i)
        EXPECT_EQ(after[100 + i].data, added[i]) << i;
    EXPECT_TRUE(fileBytes(idx).startsWith(oldIdx));
    EXPECT_EQ(fileBytes(grp), oldGrp + "abcdefgh");

    // A pair of which one file is missing is neither read nor created.
    const QString lone = f.tmp.filePath(QStringLiteral("lone.idx"));
    QString error;
    EXPECT_FALSE(AppendPicturesToGroup(lone, grp, added, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("lone.idx"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(lone));
    EXPECT_EQ(fileBytes(grp), oldGrp + "abcdefgh");
}
