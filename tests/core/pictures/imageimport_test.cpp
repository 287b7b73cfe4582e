// The image import's core: key colours by file kind, GIF frames read once
// and appended as consecutive pictures, the rectangle's rules, PNG files of
// every colour type and bit depth imported, and a stopped or failed import
// that leaves the group as it was.

#include "core/pictures/imageimport.h"
#include "core/pictures/importselection.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pngoracle.h"
#include "support/hexfixture.h"
#include "support/testfiles.h"
#include "support/tinygif.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// The palette stores these same byte values at entries 10 to 13, so each test colour matches one
// entry exactly.
constexpr QRgb kRed = 0xFFFC0000, kGreen = 0xFF00FC00, kBlue = 0xFF0000FC, kWhite = 0xFFFCFCFC;

// Black everywhere but the four test colours at 10..13, so every match is exact.
PaletteTable fourColourPalette()
{
    PaletteTable p;
    const QRgb colours[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) {
        // rgb is flat, three bytes per entry, so entry i starts at byte 3 * i.
        p.rgb[size_t(10 + i) * 3] = uint8_t(qRed(colours[i]));
        p.rgb[size_t(10 + i) * 3 + 1] = uint8_t(qGreen(colours[i]));
        p.rgb[size_t(10 + i) * 3 + 2] = uint8_t(qBlue(colours[i]));
    }
    return p;
}

// Encodes the image in memory in the named format; a quality of -1 leaves the writer's default in
// place.
QByteArray imageBytes(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

struct Folder {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString put(const QString& name, const QByteArray& bytes) const
    {
        // EXPECT is used because ASSERT can only return from a void function; the path is returned
        // even if the write failed.
        EXPECT_TRUE(putFile(path(name), bytes));
        return path(name);
    }
    // A group of `count` 8-byte blank pictures.
    void putGroup(int count) const
    {
        QByteArray idx, grp;
        // Entry i holds the end offset 8 * i, copied in the machine's byte order.
        for (int i = 1; i <= count; ++i) {
            const qint32 end = qint32(8 * i);
            idx.append(reinterpret_cast<const char*>(&end), 4);
            grp.append(QByteArray(8, '\0'));
        }
        put(QStringLiteral("g.idx"), idx);
        put(QStringLiteral("g.grp"), grp);
    }
    PictureGroup group() const
    {
        PictureGroup g;
        EXPECT_TRUE(readPictureGroup(path(QStringLiteral("g.idx")), path(QStringLiteral("g.grp")), g));
        return g;
    }
    ImportJob job(const ImportSource& source, const ImportSettings& settings) const
    {
        // Every frame gets the source's key colour, and the four-colour palette means a stored
        // pixel is one of entries 10 to 13 or is not drawn.
        ImportJob j;
        j.idxPath = path(QStringLiteral("g.idx"));
        j.grpPath = path(QStringLiteral("g.grp"));
        j.frames = source.frames;
        j.keys.assign(source.frames.size(), source.keyColour);
        j.settings = settings;
        j.palette = fourColourPalette();
        return j;
    }
};

// Three frames of a 4 x 2 GIF whose background is blue (index 2).
QByteArray threeFrameGif()
{
    // The arguments are width 4, height 2, the four colours, background index 2, and for each
    // frame its eight pixel indexes followed by a transparent index, where -1 means none.
    return tinyGif(4, 2, {kRed, kGreen, kBlue, kWhite}, 2,
                   {{{0, 1, 2, 3, 3, 2, 1, 0}, 3},  // white marked transparent in the first frame
                    {{2, 2, 0, 0, 1, 1, 2, 2}, -1},
                    {{3, 3, 3, 3, 0, 0, 0, 2}, -1}});
}

} // namespace

// Colour values put red in the low byte and blue in the high one: the BMP corner 12, 34, 56 shows
// as 563412, and the GIF's blue background shows as FC0000.
TEST(ImportKeyColour, EachFileKindGivesItsRule)
{
    Folder f;
    QImage usesWhite(3, 1, QImage::Format_RGB32);
    usesWhite.setPixel(0, 0, qRgb(255, 255, 255));
    usesWhite.setPixel(1, 0, qRgb(10, 20, 30));
    usesWhite.setPixel(2, 0, qRgb(0, 0, 0));
    QImage usesTwoWhites = usesWhite;
    usesTwoWhites.setPixel(2, 0, qRgb(254, 255, 255));  // colour value FFFFFE: red counts first
    QImage noWhite(2, 2, QImage::Format_RGB32);
    noWhite.fill(qRgb(1, 2, 3));
    QImage blackCorner(16, 16, QImage::Format_RGB32);
    blackCorner.fill(qRgb(0, 0, 0));
    blackCorner.setPixel(12, 12, qRgb(200, 200, 200));
    QImage bmpCorner(2, 2, QImage::Format_RGB32);
    bmpCorner.fill(qRgb(9, 9, 9));
    bmpCorner.setPixel(0, 0, qRgb(0x12, 0x34, 0x56));
    // PNG files take the first unused value counting down from FFFFFF, so pure white in use gives
    // FFFFFE and a second near-white gives FFFFFD. JPEG and BMP take the colour at pixel (0, 0),
    // and the GIF takes its background colour.
    const struct {
        const char* file;
        QByteArray bytes;
        const char* shown;
    } cases[] = {
        {"white.png", imageBytes(usesWhite, "PNG"), "FFFFFE"},
        {"whites.PNG", imageBytes(usesTwoWhites, "PNG"), "FFFFFD"},
        {"plain.png", imageBytes(noWhite, "PNG"), "FFFFFF"},
        {"black.jpg", imageBytes(blackCorner, "JPEG", 100), "0"},
        {"corner.bmp", imageBytes(bmpCorner, "BMP"), "563412"},
        {"screen.gif", threeFrameGif(), "FC0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ImportSource source;
        QString reason;
        ASSERT_TRUE(readImportSource(f.put(QString::fromLatin1(c.file), c.bytes), source, &reason)) << reason.toStdString();
        EXPECT_EQ(keyColourText(source.keyColour), QLatin1String(c.shown));
    }
}

TEST(ImportKeyColour, FirstUnusedColourCountsDownFromWhite)
{
    // Every colour from FFFFFF down to FFFF00 is used: the next free one is FFFEFF,
    // across a whole word of the used-colour bits.
    QImage top(256, 1, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i)
        top.setPixel(i, 0, colorFromValue(0xFFFF00u + uint32_t(i)));
    uint32_t key = 0;
    ASSERT_TRUE(firstUnusedColour(top, key));
    EXPECT_EQ(key, 0xFFFEFFu);

    // Random pictures against a brute-force oracle.
    QRandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        QImage image(40, 40, QImage::Format_ARGB32);
        std::set<uint32_t> used;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // Values come from the top 1700, so a free one is found near FFFFFF. About half
                // the pixels get alpha 0 yet are still counted as used, which shows that
                // transparency does not free a colour.
                const uint32_t v = 0xFFFFFFu - random.bounded(1700u);
                used.insert(v);
                image.setPixel(x, y, colorFromValue(v) & (random.bounded(2) ? 0xFFFFFFFFu : 0x00FFFFFFu));
            }
        // Brute force steps down from FFFFFF until it reaches a value that is not in the used set.
        uint32_t expected = 0xFFFFFFu;
        while (used.count(expected))
            --expected;
        ASSERT_TRUE(firstUnusedColour(image, key));
        EXPECT_EQ(key, expected);
    }
}

TEST(ImportKeyColour, ShownTextReadsBack)
{
    const struct {
        const char* text;
        bool ok;
        uint32_t value;
    } cases[] = {{"0", true, 0}, {"FFFFFE", true, 0xFFFFFE}, {"a0b", true, 0xA0B}, {"", false, 0},
                 {"1000000", false, 0}, {"12G", false, 0}, {"-1", false, 0}, {" 12", false, 0}};
    for (const auto& c : cases) {
        // 99 marks the start value, and the value is checked only when parsing succeeds.
        uint32_t value = 99;
        EXPECT_EQ(parseKeyColourText(QLatin1String(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(keyColourText(0x00A0B0), QStringLiteral("A0B0"));
}

TEST(ImportGif, FramesAreAppendedAsConsecutivePictures)
{
    Folder f;
    // Five existing pictures, so the three frames must become pictures 5, 6 and 7.
    f.putGroup(5);
    ImportSource source;
    ASSERT_TRUE(readImportSource(f.put(QStringLiteral("anim.GIF"), threeFrameGif()), source));
    ASSERT_EQ(source.frames.size(), 3u);
    EXPECT_EQ(source.keyColour, colorValue(kBlue));
    // The frames live in memory: the file may go before the import.
    ASSERT_TRUE(QFile::remove(f.path(QStringLiteral("anim.GIF"))));

    std::vector<int> seen;
    // The callback must see the frames done out of three, once after each frame, in order.
    JobControl progress([&](qint64 done, qint64 total, const QString&) {
        EXPECT_EQ(total, 3);
        seen.push_back(int(done));
    });
    QString reason;
    // The settings are the rectangle, the x and y offsets stored in every picture (3 and -2,
    // checked below), and whether the key colour is left undrawn.
    ASSERT_TRUE(runImportJob(f.job(source, {QRect(0, 0, 4, 2), 3, -2, true}), progress, &reason)) << reason.toStdString();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Five old entries plus three new ones at four bytes each: 20 + 12.
    EXPECT_EQ(fileBytes(f.path(QStringLiteral("g.idx"))).size(), 5 * 4 + 12);

    // Blue (the background, the key) and the first frame's transparent white draw nothing.
    const std::vector<std::vector<int>> expected = {{10, 11, -1, -1, -1, -1, 11, 10},
                                                    {-1, -1, 10, 10, 11, 11, -1, -1},
                                                    {13, 13, 13, 13, 10, 10, 10, -1}};
    // Red, green and white map to entries 10, 11 and 13; -1 marks a pixel left undrawn.
    const PictureGroup group = f.group();
    ASSERT_EQ(group.size(), 8u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RLE8Indexes picture;
        ASSERT_TRUE(readRLE8Indexes(group[size_t(5 + i)].data, picture));
        EXPECT_EQ(picture.xOffset, 3);
        EXPECT_EQ(picture.yOffset, -2);
        EXPECT_EQ(picture.width, 4);
        EXPECT_EQ(picture.pixels, expected[size_t(i)]);
    }
}

TEST(ImportPicture, TransparencyModesAndTheTakenRectangle)
{
    // A 300 x 3 picture: black left half, red right half, a white column at 100.
    QImage bitmap(300, 3, QImage::Format_RGB32);
    bitmap.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 3; ++y) {
        for (int x = 150; x < 300; ++x)
            bitmap.setPixel(x, y, kRed);
        bitmap.setPixel(100, y, kWhite);
    }
    struct Probe {
        int x, y, index;  // -1: nothing drawn
    };
    // Without transparency the stored width drops to 253. The last case's rectangle is cut to the
    // picture, giving 300 - 90 = 210 by 3 - 1 = 2, so stored x 10 is source column 100 (white, 13)
    // and x 60 is column 150 (red, 10).
    const struct {
        const char* what;
        ImportSettings settings;
        int width, height;
        std::vector<Probe> probes;
    } cases[] = {
        {"black is the key", {QRect(0, 0, 300, 3), 0, 0, true}, 300, 3, {{0, 0, -1}, {100, 0, 13}, {150, 0, 10}, {299, 2, 10}}},
        {"opaque keeps every pixel, 253 columns", {QRect(0, 0, 300, 3), 0, 0, false}, 253, 3,
         {{0, 0, 0}, {100, 0, 13}, {150, 0, 10}, {252, 2, 10}}},
        {"a rectangle past the picture takes what lies inside", {QRect(90, 1, 400, 9), 0, 0, true}, 210, 2,
         {{0, 0, -1}, {10, 0, 13}, {60, 0, 10}, {209, 1, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RLE8Indexes picture;
        // 256 palette entries are offered for matching, and the encoded bytes are read straight
        // back into indexes.
        ASSERT_TRUE(readRLE8Indexes(encodeImportPicture(bitmap, c.settings, 0, fourColourPalette(), 256), picture));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        for (const Probe& p : c.probes)
            EXPECT_EQ(picture.at(p.x, p.y), p.index) << p.x << "," << p.y;
    }
}

TEST(ImportPicture, AlternatingRowsAreStoredNarrower)
{
    // Black (the key) and red alternate on every pixel; the stored width must come out below 200
    // but above 168.
    QImage bitmap(200, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 200; ++x)
            bitmap.setPixel(x, y, x % 2 ? kRed : qRgb(0, 0, 0));
    RLE8Indexes picture;
    ASSERT_TRUE(readRLE8Indexes(encodeImportPicture(bitmap, {QRect(0, 0, 200, 2), 0, 0, true}, 0, fourColourPalette(), 256),
                                picture));
    EXPECT_LT(picture.width, 200);
    EXPECT_GT(picture.width, 168);
}

TEST(ImportPicture, IntoAnEmptyIndexTheEndIsTheLength)
{
    Folder f;
    f.put(QStringLiteral("g.idx"), QByteArray());
    f.put(QStringLiteral("g.grp"), QByteArray());
    ImportSource source;
    source.frames = {QImage(3, 3, QImage::Format_RGB32)};
    // The green fill matches entry 11 and leaves no key pixels, so every row holds three drawn
    // indexes.
    source.frames[0].fill(kGreen);
    JobControl unwatched;
    ASSERT_TRUE(runImportJob(f.job(source, {QRect(0, 0, 3, 3), 0, 0, true}), unwatched));
    const QByteArray grp = fileBytes(f.path(QStringLiteral("g.grp")));
    const QByteArray idx = fileBytes(f.path(QStringLiteral("g.idx")));
    ASSERT_EQ(idx.size(), 4);
    // With an empty index, the single new end offset equals the length of the data file.
    EXPECT_EQ(qFromLittleEndian<qint32>(idx.constData()), grp.size());
    EXPECT_EQ(grp.size(), 8 + 3 * 6);  // each row: length, skip 0, count 3, three indexes
}

TEST(ImportJobRun, StoppedOrFailedImportLeavesTheGroupAsItWas)
{
    Folder gifs;
    ImportSource source;
    ASSERT_TRUE(readImportSource(gifs.put(QStringLiteral("a.gif"), threeFrameGif()), source));
    // All three cases must fail and leave both files byte for byte as they were; the first two are
    // stops asked for by the callback, the third is an index error.
    const struct {
        const char* what;
        QByteArray idx;
        int stopAfter;  // frames done before the stop is asked for; -1 never
    } cases[] = {
        {"stopped after the first frame", QByteArray(8, '\0'), 1},
        {"stopped after the last frame, before the save", QByteArray(8, '\0'), 3},
        {"index length not a multiple of 4", QByteArray(6, '\0'), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        f.put(QStringLiteral("g.idx"), c.idx);
        f.put(QStringLiteral("g.grp"), QByteArray("old"));
        int done = 0;
        JobControl progress([&](qint64 n, qint64, const QString&) {
            done = int(n);
            // requestStop is called from inside the progress callback, which reaches progress
            // through its by-reference capture.
            if (c.stopAfter >= 0 && done >= c.stopAfter)
                progress.requestStop();
        });
        QString reason;
        EXPECT_FALSE(runImportJob(f.job(source, {QRect(0, 0, 4, 2), 0, 0, true}), progress, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(fileBytes(f.path(QStringLiteral("g.idx"))), c.idx);
        EXPECT_EQ(fileBytes(f.path(QStringLiteral("g.grp"))), QByteArray("old"));
        EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
    }
}

TEST(ImportSourceRead, UnreadableFilesAreRefused)
{
    Folder f;
    // The reason must name each refused path. The last case copies a suite file that the reader
    // refuses on its content rather than on its name.
    const QString cases[] = {
        f.path(QStringLiteral("missing.png")),
        f.put(QStringLiteral("text.txt"), "not a picture"),
        f.put(QStringLiteral("fake.bmp"), "BM but nothing else"),
        f.put(QStringLiteral("fake.gif"), "GIF89a"),
        f.put(QStringLiteral("broken.png"), fileBytes(testDataDir() + QStringLiteral("/pngsuite/xhdn0g08.png"))),
    };
    for (const QString& path : cases) {
        ImportSource source;
        QString reason;
        EXPECT_FALSE(readImportSource(path, source, &reason)) << path.toStdString();
        // A refusal must leave no frames behind.
        EXPECT_TRUE(source.frames.empty());
        EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
    }
}

// Every colour type and bit depth of the suite goes through the import: the
// stored picture is transparent where the file is fully transparent, by an
// alpha channel or by tRNS (and where a faint pixel blends into the key), and
// every other pixel is the palette colour nearest to the file's colour blended
// over the key.
TEST(ImportPngSuite, EveryColourTypeAndDepthImports)
{
    // 6 * 7 * 6 = 252 entries. n ends as that count and is passed as the number of entries to
    // match against.
    PaletteTable cube;  // 6 x 7 x 6 levels: no colour is far from an entry
    int n = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b, ++n) {
                cube.rgb[size_t(n) * 3] = uint8_t(r * 51);
                cube.rgb[size_t(n) * 3 + 1] = uint8_t(g * 42);
                cube.rgb[size_t(n) * 3 + 2] = uint8_t(b * 51);
            }
    const QString dir = testDataDir() + QStringLiteral("/pngsuite/");
    // Pinning the count at 29 makes an absent suite file fail the test instead of being skipped
    // silently.
    const QStringList files = QDir(dir).entryList({QStringLiteral("basn*.png"), QStringLiteral("t*.png")}, QDir::Files);
    ASSERT_EQ(files.size(), 29);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        // A separate decoder gives the expected RGBA value of every pixel.
        const OraclePng png = oracleDecodePng(fileBytes(dir + name));
        ASSERT_TRUE(png.ok);
        ImportSource source;
        ASSERT_TRUE(readImportSource(dir + name, source));
        // The frame is first put over its key colour, then encoded with that key, with every pixel
        // taken.
        const QImage working = frameOverKey(source.frames.front(), source.keyColour);
        RLE8Indexes picture;
        ASSERT_TRUE(readRLE8Indexes(
            encodeImportPicture(working, {working.rect(), 0, 0, true}, source.keyColour, cube, n), picture));
        ASSERT_EQ(picture.width, png.width);
        ASSERT_EQ(picture.height, png.height);
        const QRgb key = colorFromValue(source.keyColour);
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                const auto& p = png.rgba[size_t(y * png.width + x)];
                const int a = p[3];
                // The file's colour blended over the key.
                const int want[3] = {(p[0] * a + qRed(key) * (255 - a)) / 255, (p[1] * a + qGreen(key) * (255 - a)) / 255,
                                     (p[2] * a + qBlue(key) * (255 - a)) / 255};
                const int shown = picture.at(x, y);
                if (a == 0)
                    ASSERT_EQ(shown, -1) << x << "," << y;
                if (shown == -1) {  // a nearly transparent pixel may blend into the key itself
                    ASSERT_LE(std::max({std::abs(want[0] - qRed(key)), std::abs(want[1] - qGreen(key)),
                                        std::abs(want[2] - qBlue(key))}), 1) << x << "," << y;
                    continue;
                }
                // Sum of absolute channel differences to every entry; the entry chosen must be
                // within 6 of the nearest one.
                int nearest = 1 << 30, got = 0;
                for (int i = 0; i < n; ++i) {
                    const int d = std::abs(want[0] - cube.rgb[size_t(i) * 3]) + std::abs(want[1] - cube.rgb[size_t(i) * 3 + 1])
                        + std::abs(want[2] - cube.rgb[size_t(i) * 3 + 2]);
                    nearest = std::min(nearest, d);
                    if (i == shown)
                        got = d;
                }
                ASSERT_LE(got, nearest + 6) << x << "," << y;  // rounding of blends may tip a tie
            }
    }
}

TEST(ImportSelectionRules, DragArrowsAndTypedValues)
{
    const QSize picture(100, 50);
    // Dragging keeps the whole rectangle inside the picture, while arrows and typed positions only
    // keep its corner within 0..width-1 and 0..height-1. That is why 120 steps stop at 99, and a
    // typed 300, -4 becomes 99, 0. A typed size is cut to the picture's edge, for example 100 - 30
    // = 70 and 50 - 20 = 30.
    const struct {
        const char* what;
        std::function<void(ImportSelection&)> act;
        QRect expected;
    } cases[] = {
        {"a new picture is taken whole", [](ImportSelection&) {}, QRect(0, 0, 100, 50)},
        {"drag inside", [](ImportSelection& s) { s.setSize(20, 10); s.moveBy(30, 5); }, QRect(30, 5, 20, 10)},
        {"drag past the right and bottom stops at the edges", [](ImportSelection& s) { s.setSize(20, 10); s.moveBy(500, 500); },
         QRect(80, 40, 20, 10)},
        {"drag past the left and top stops at 0", [](ImportSelection& s) { s.setSize(20, 10); s.moveBy(-5, -7); },
         QRect(0, 0, 20, 10)},
        {"arrows may take the rectangle past the picture", [](ImportSelection& s) { s.setSize(20, 10); for (int i = 0; i < 120; ++i) s.stepLeft(1); s.stepTop(3); },
         QRect(99, 3, 20, 10)},
        {"arrows stop at 0", [](ImportSelection& s) { s.stepLeft(-1); s.stepTop(-1); }, QRect(0, 0, 100, 50)},
        {"a typed size reaching the edges is cut", [](ImportSelection& s) { s.setPosition(30, 20); s.setSize(90, 31); },
         QRect(30, 20, 70, 30)},
        {"a typed size just inside is kept", [](ImportSelection& s) { s.setPosition(30, 20); s.setSize(70, 30); },
         QRect(30, 20, 70, 30)},
        {"a typed position is kept inside", [](ImportSelection& s) { s.setPosition(300, -4); }, QRect(99, 0, 100, 50)},
    };
    for (const auto& c : cases) {
        ImportSelection s;
        // reset takes the whole picture as the rectangle, as the first case shows.
        s.reset(picture);
        c.act(s);
        EXPECT_EQ(s.rect(), c.expected) << c.what;
    }
}

TEST(ImportSelectionRules, OutlineIsOnePurplePixelWide)
{
    QImage bitmap(6, 5, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // Returns a copy with the border of the 4 x 3 rectangle drawn one pixel wide, inside the
    // rectangle.
    const QImage shown = withSelectionOutline(bitmap, QRect(1, 1, 4, 3));
    const char* rows[] = {"......", ".PPPP.", ".P..P.", ".PPPP.", "......"};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(shown.pixel(x, y), rows[y][x] == 'P' ? kSelectionOutline : 0xFFFFFFFFu) << x << "," << y;
    EXPECT_EQ(bitmap.pixel(1, 1), 0xFFFFFFFFu);  // the working bitmap itself stays clean
}
