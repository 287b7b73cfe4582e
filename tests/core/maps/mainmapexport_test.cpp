// The world map picture: scale rules and sizes, the bitmap file as another
// reader sees it, the drawing order, layer choices, pack pictures mapped to
// the palette, scene names, drawing straight into a shrunk picture, and
// exports that stop or fail without leaving a file.
#include "core/maps/bmpwriter.h"
#include "core/maps/mainmapexport.h"
#include "core/maps/mapshapes.h"
#include "core/maps/packpalettedraw.h"
#include "core/maps/shrinksampling.h"
#include "core/records/values.h"
#include "support/testfiles.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A solid w x h RLE picture of palette index `colour`, anchored at its
// bottom-centre like a map tile. Written from the format, not by our encoder.
Tgrppic block(int w, int h, int colour)
{
    QByteArray d(8, '\0');
    qToLittleEndian<int16_t>(int16_t(w), d.data());
    qToLittleEndian<int16_t>(int16_t(h), d.data() + 2);
    qToLittleEndian<int16_t>(int16_t(w / 2), d.data() + 4);
    qToLittleEndian<int16_t>(int16_t(h - 1), d.data() + 6);
    for (int r = 0; r < h; ++r) {
        d.append(char(2 + w)).append('\0').append(char(w));
        d.append(QByteArray(w, char(colour)));
    }
    Tgrppic p;
    p.data = d;
    return p;
}

// Palette entry i is (i, 255 - i, 0), so every index has its own colour.
PaletteTable rampPalette()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i) {
        p.rgb[size_t(i * 3)] = uint8_t(i);
        p.rgb[size_t(i * 3 + 1)] = uint8_t(255 - i);
    }
    return p;
}

struct SmallExport {
    QTemporaryDir dir;
    Tmap map;
    MapPictures pictures;
    MainMapExportJob job;
    QStringList memo;
    JobControl control{{}, [this](const QString& line) { memo << line; }};

    explicit SmallExport(int side = 8) : map(makeMap(mapshape::MainLayers, side, side))
    {
        for (auto& row : map.maplayer[mapshape::MainGround].pic)
            std::fill(row.begin(), row.end(), int16_t(-2));  // -2 draws nothing
        // 0 black (the ramp has none: index 0 is the nearest to black), 1 ground,
        // 2 surface, 3 and 4 buildings.
        pictures.setRle({block(1, 1, 0), block(36, 18, 40), block(20, 10, 80), block(72, 40, 120), block(72, 40, 160)});
        job.map = &map;
        job.pictures = &pictures;
        job.palette = rampPalette();
        job.path = dir.filePath(QStringLiteral("map.bmp"));
    }
    void set(int layer, int column, int row, int picture)
    {
        map.maplayer[size_t(layer)].pic[size_t(row)][size_t(column)] = int16_t(picture * 2);
    }
    bool run(QString* error = nullptr)
    {
        return exportMainMap(job, control, error);
    }
    QImage written() const { return QImage(job.path, "BMP"); }
    QPoint anchor(int column, int row) const { return exportAnchor(exportPictureSize(map), column, row); }
};

QString memoLine(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(MainMapExportScale, RulesAndSizes)
{
    const struct { int asked, used; } rules[] = {{150, 100}, {101, 100}, {100, 100}, {25, 25}, {1, 1}, {0, 50}, {-5, 50}};
    for (const auto& r : rules)
        EXPECT_EQ(exportScale(r.asked), r.used) << r.asked;
    EXPECT_EQ(exportScaleFromText(QStringLiteral(" 30 ")), 30);
    EXPECT_EQ(exportScaleFromText(QString()), 50);
    EXPECT_EQ(exportScaleFromText(QStringLiteral("12a")), 50);

    const Tmap main = makeMap(mapshape::MainLayers, 480, 480);
    const QSize full = exportPictureSize(main);
    EXPECT_EQ(full, QSize(17360, 8700));
    EXPECT_EQ(scaledPictureSize(full, 25), QSize(4340, 2175));
    EXPECT_EQ(scaledPictureSize(full, 1), QSize(173, 87));
    EXPECT_EQ(exportAnchor(full, 0, 0), QPoint(8698, 30));
    EXPECT_EQ(exportAnchor(full, 0, 479), QPoint(8698 - 18 * 479, 30 + 9 * 479));  // leftmost anchor, inside
    EXPECT_EQ(exportAnchor(full, 479, 479), QPoint(8698, 30 + 18 * 479));         // lowest anchor, inside
}

TEST(MainMapExportFile, QuarterScaleOfTheWholeMapIsAPaletteBitmap)
{
    SmallExport e(480);
    for (auto& row : e.map.maplayer[mapshape::MainGround].pic)
        std::fill(row.begin(), row.end(), int16_t(2));  // ground picture 1 everywhere
    e.job.settings.scale = 25;
    ASSERT_TRUE(e.run());
    const QByteArray bytes = fileBytes(e.job.path);
    ASSERT_EQ(bytes.size(), 1078 + 4340 * 2175);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 10), 1078u);  // pixels after 256 palette entries
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 18), 4340);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 22), 2175);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 28), 8);
    EXPECT_EQ(bytes.mid(54 + 4 * 200, 4), QByteArray("\x00\x37\xC8\x00", 4));  // entry 200: blue 0, green 55, red 200

    const QImage image = e.written();
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.pixelIndex(4340 / 2, 2175 / 2), 40);  // the middle of the map: ground
    EXPECT_EQ(image.pixelIndex(2, 2), 0);                  // corners outside the diamond stay black
    EXPECT_EQ(image.pixelIndex(4337, 2172), 0);
}

TEST(MainMapExportFile, HeaderAndPaddedRowsAsWrittenByHand)
{
    IndexedBitmap b;
    ASSERT_TRUE(b.allocate(5, 2));
    const uint8_t rows[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    for (int y = 0; y < 2; ++y)
        std::copy(rows[y], rows[y] + 5, b.row(y));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiny.bmp"));
    ASSERT_TRUE(writeIndexedBmp(path, b, rampPalette()));
    const QByteArray bytes = fileBytes(path);
    const QByteArray header = QByteArray::fromHex("424D" "46040000" "00000000" "36040000"   // size 1094, pixels at 1078
                                                  "28000000" "05000000" "02000000" "0100" "0800"
                                                  "00000000" "10000000" "00000000" "00000000" "00010000" "00000000");
    EXPECT_EQ(bytes.left(54).toHex(), header.toHex());
    // The bottom row first, each padded to eight bytes.
    EXPECT_EQ(bytes.mid(1078).toHex(), QByteArray("060708090a000000" "0102030405000000"));
}

TEST(MainMapExportDrawing, LayerChoices)
{
    const struct Case { bool ground, surface, buildings, names; int groundAt, surfaceAt, buildingAt; bool label; } cases[] = {
        {true, true, true, true, 40, 80, 120, true},
        {true, false, false, true, 40, 40, 40, false},  // names only come with the buildings
        {false, true, false, false, 0, 80, 0, false},
        {false, false, true, true, 0, 0, 120, true},
        {false, false, true, false, 0, 0, 120, false},
    };
    for (const Case& c : cases) {
        SmallExport e;
        e.set(mapshape::MainGround, 1, 1, 1);
        e.set(mapshape::MainGround, 4, 4, 1);
        e.set(mapshape::MainGround, 6, 2, 1);
        e.set(mapshape::MainSurface, 4, 4, 2);
        e.set(mapshape::MainBuilding, 6, 2, 3);
        e.job.labels = {{QStringLiteral("W"), 6, 6}};
        e.job.settings.ground = c.ground;
        e.job.settings.surface = c.surface;
        e.job.settings.buildings = c.buildings;
        e.job.settings.names = c.names;
        e.job.settings.colour = e.job.palette.argb(222);
        ASSERT_TRUE(e.run());
        const QImage img = e.written();
        const QPoint up(0, -4);
        EXPECT_EQ(img.pixelIndex(e.anchor(1, 1) + up), c.groundAt);
        EXPECT_EQ(img.pixelIndex(e.anchor(4, 4) + up), c.surfaceAt);
        EXPECT_EQ(img.pixelIndex(e.anchor(6, 2) + up), c.buildingAt);
        bool label = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                label = label || img.pixelIndex(x, y) == 222;
        EXPECT_EQ(label, c.label);
    }
}

TEST(MainMapExportDrawing, NoLayerOrABrokenMapWritesNothing)
{
    SmallExport none;
    none.job.settings.ground = none.job.settings.surface = none.job.settings.buildings = false;
    QString reason;
    EXPECT_FALSE(none.run(&reason));
    EXPECT_EQ(none.memo, QStringList{memoLine("导出错误，终止！")});
    EXPECT_FALSE(reason.isEmpty());
    SmallExport broken;
    broken.map.maplayer[mapshape::MainBuilding].pic.pop_back();
    EXPECT_FALSE(broken.run());
    EXPECT_FALSE(QFile::exists(broken.job.path));
}

TEST(MainMapExportDrawing, BuildingsBackToFrontEqualSumsInRowOrder)
{
    // (2, 1) and (1, 2) have equal key sums and overlap: the one of the later
    // row is drawn last, whichever picture it shows.
    for (const bool swapped : {false, true}) {
        SmallExport e;
        e.set(mapshape::MainBuilding, 2, 1, swapped ? 4 : 3);
        e.set(mapshape::MainBuilding, 1, 2, swapped ? 3 : 4);
        ASSERT_TRUE(e.run());
        const QPoint overlap = (e.anchor(2, 1) + e.anchor(1, 2)) / 2 + QPoint(0, -10);
        EXPECT_EQ(e.written().pixelIndex(overlap), swapped ? 120 : 160);
    }
    // Keys: 2 x column (row) minus the picture's width (height) in cells, plus 1.
    SmallExport e;
    e.set(mapshape::MainBuilding, 5, 0, 3);  // 72 x 40: ka = 10 - 2 + 1, kb = 0 - 2 + 1 -> 8
    e.set(mapshape::MainBuilding, 0, 3, 2);  // 20 x 10: ka = 0 - 1 + 1, kb = 6 - 1 + 1 -> 6
    e.set(mapshape::MainBuilding, 3, 1, 4);  // 72 x 40: ka = 6 - 2 + 1, kb = 2 - 2 + 1 -> 6
    e.map.maplayer[mapshape::MainBuilding].pic[4][4] = 1;  // picture 0: no building
    const std::vector<SortedBuilding> order = exportBuildingOrder(e.map, e.pictures);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(QPoint(order[0].a, order[0].b), QPoint(3, 1));
    EXPECT_EQ(QPoint(order[1].a, order[1].b), QPoint(0, 3));
    EXPECT_EQ(QPoint(order[2].a, order[2].b), QPoint(5, 0));
}

TEST(MainMapExportDrawing, PackPicturesMapToThePalette)
{
    // Entry 0: 2 x 1, an opaque pixel of palette colour 90 and a white one
    // of alpha 128 (decoded over black: 127, 127, 127), drawn over index 200.
    const PaletteTable palette = rampPalette();
    TPNGbuf frame;
    frame.width = 2;
    frame.height = 1;
    const QRgb c90 = palette.argb(90);
    frame.data = {QByteArray::fromRawData("\0\0\0\0\x7F\x7F\x7F\0", 8)};
    frame.data[0][0] = char(qBlue(c90));
    frame.data[0][1] = char(qGreen(c90));
    frame.data[0][2] = char(qRed(c90));
    frame.data[0].detach();
    frame.alpha = {QByteArray("\xFF\x80", 2)};
    Timz pack;
    pack.imzPNG.resize(1);
    pack.imzPNG[0].PNG = {frame};
    uint8_t pixels[3] = {200, 200, 200};
    const RLE8Surface8 target{pixels, 3, 1, 3};
    PackPaletteDrawer drawer(pack, palette);
    drawer.draw(target, 0, 1, 0);   // anchor offsets 0: columns 1 and 2
    drawer.draw(target, 1, 0, 0);   // outside the pack: nothing
    drawer.draw(target, -1, 0, 0);
    // Over (200, 55, 0) only the background is weighted: 127 + (127 x 200) div 255
    // = 226, 127 + 27 = 154, 127. Ramp entries (i, 255 - i, 0) lie at
    // |226 - i| + |i - 101| + 127, least for 101 <= i <= 226; the lowest index wins.
    EXPECT_EQ(pixels[0], 200);
    EXPECT_EQ(pixels[1], 90);
    EXPECT_EQ(pixels[2], 101);
}

TEST(MainMapExportDrawing, EachCellIsDrawnOnce)
{
    // A half-covering white pixel shows how often it was laid over the black
    // fill (index 0 of the ramp): once gives index 1, twice would give 2. The
    // sweep meets the cells (i, i) from both of their lines.
    TPNGbuf white;
    white.width = white.height = 1;
    white.data = {QByteArray("\x7F\x7F\x7F\0", 4)};
    white.alpha = {QByteArray("\x80", 1)};
    TImzFile file;
    file.imzFile.imzPNG.resize(2);
    file.imzFile.imzPNG[1].PNG = {white};
    file.PNGready = true;
    SmallExport e;
    e.pictures.setPack(file);
    for (const QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(5, 5)})
        e.set(mapshape::MainGround, cell.x(), cell.y(), 1);
    ASSERT_TRUE(e.run());
    const QImage img = e.written();
    for (const QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(5, 5)})
        EXPECT_EQ(img.pixelIndex(e.anchor(cell.x(), cell.y())), 1) << cell.x() << "," << cell.y();
}

TEST(MainMapExportDrawing, PackExportEqualsRleExportForOpaquePictures)
{
    SmallExport rle;
    SmallExport pack;
    Timz imz;
    imz.imzPNG.resize(5);
    const int sizes[5][3] = {{1, 1, 0}, {36, 18, 40}, {20, 10, 80}, {72, 40, 120}, {72, 40, 160}};
    for (int i = 0; i < 5; ++i) {
        TPNGbuf f;
        f.width = sizes[i][0];
        f.height = sizes[i][1];
        const QRgb c = rle.job.palette.argb(sizes[i][2]);
        QByteArray px(4, '\0');
        px[0] = char(qBlue(c)); px[1] = char(qGreen(c)); px[2] = char(qRed(c));
        f.data.assign(size_t(f.height), px.repeated(f.width));
        f.alpha.assign(size_t(f.height), QByteArray(f.width, char(0xFF)));
        imz.imzPNG[size_t(i)].x = int16_t(f.width / 2);
        imz.imzPNG[size_t(i)].y = int16_t(f.height - 1);
        imz.imzPNG[size_t(i)].PNG = {f};
    }
    TImzFile file;
    file.imzFile = imz;
    file.PNGready = true;
    pack.pictures.setPack(file);
    for (SmallExport* e : {&rle, &pack}) {
        for (int i = 0; i < 8; ++i)
            e->set(mapshape::MainGround, i, (i * 3) % 8, 1);
        e->set(mapshape::MainSurface, 3, 3, 2);
        e->set(mapshape::MainBuilding, 5, 5, 3);
        e->set(mapshape::MainBuilding, 2, 6, 4);
        e->job.settings.scale = 60;
        ASSERT_TRUE(e->run());
    }
    EXPECT_EQ(fileBytes(pack.job.path), fileBytes(rle.job.path));
}

TEST(MainMapExportNames, EntrancesFromTheSceneRecords)
{
    // Category 3 items: line 0 the name, lines 6 and 7 the entrance.
    TRFile base;
    base.Rtype.resize(4);
    TRtype& scenes = base.Rtype[3];
    scenes.namepos = 0;
    const struct { const char* name; int x, y; int lines; } items[] = {
        {"A", 5, 6, 8}, {"B", 0, 37, 8}, {"C", 37, 0, 8}, {"D", -1, 9, 8}, {"E", 400, 300, 8}, {"F", 3, 3, 7}};
    for (const auto& it : items) {
        TRdata d;
        for (int l = 0; l < it.lines; ++l) {
            TRdatasingle v;
            v.datatype = l == 0 ? 1 : 0;
            v.datalen = l == 0 ? 10 : 2;
            v.data = QByteArray(v.datalen, '\0');
            if (l == 0)
                v.data.replace(0, 1, it.name);
            else
                setValueNumber(v, l == 6 ? it.x : l == 7 ? it.y : 99);
            d.Rdataline.push_back({{{{v}}}});
        }
        scenes.Rdata.push_back(d);
    }
    const std::vector<SceneLabel> labels = sceneEntranceLabels(base, 0);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].name, QStringLiteral("A"));
    EXPECT_EQ(QPoint(labels[0].column, labels[0].row), QPoint(5, 6));
    EXPECT_EQ(labels[1].name, QStringLiteral("E"));
    EXPECT_TRUE(sceneEntranceLabels(TRFile{}, 0).empty());
}

TEST(MainMapExportNames, LabelTopLeftFollowsTheScale)
{
    // With 10-point type the top-left of the line is 12 pixels up and left of
    // the scaled anchor; no ink lies above or left of it.
    for (const int scale : {100, 50}) {
        SmallExport e(16);
        e.job.settings.ground = e.job.settings.surface = false;
        e.job.settings.font.setPointSize(10);
        e.job.settings.scale = scale;
        e.job.settings.colour = e.job.palette.argb(222);
        e.job.labels = {{QStringLiteral("HH"), 8, 3}};
        ASSERT_TRUE(e.run());
        const QImage img = e.written();
        const QPoint a = e.anchor(8, 3);
        const QPoint topLeft(a.x() * scale / 100 - 12, a.y() * scale / 100 - 12);
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelIndex(x, y) == 222)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << scale;
        EXPECT_GE(ink.left(), topLeft.x()) << scale;
        EXPECT_GE(ink.top(), topLeft.y()) << scale;
        EXPECT_LT(ink.top(), topLeft.y() + 14) << scale;  // 13-pixel type: the letters start in the line
        EXPECT_LT(ink.right(), topLeft.x() + 40) << scale;
    }
}

TEST(MainMapExportNames, LabelsAreClippedAtTheEdges)
{
    IndexedBitmap b;
    ASSERT_TRUE(b.allocate(12, 8));
    b.fill(0);
    for (const QPoint at : {QPoint(-6, -6), QPoint(8, 5), QPoint(-500, 0), QPoint(0, 900)})
        drawLabel(b, QStringLiteral("MW"), defaultLabelFont(), 9, at);
    int ink = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            ASSERT_TRUE(b.row(y)[x] == 0 || b.row(y)[x] == 9);
            ink += b.row(y)[x] == 9;
        }
    EXPECT_GT(ink, 0);
}

namespace {

// A random RLE picture: rows of random (skip, count, indexes) runs, some
// reaching past the declared width, anchored anywhere.
QByteArray randomRle(QRandomGenerator& random)
{
    const int w = random.bounded(1, 40), h = random.bounded(1, 30);
    QByteArray d(8, '\0');
    qToLittleEndian<int16_t>(int16_t(w), d.data());
    qToLittleEndian<int16_t>(int16_t(h), d.data() + 2);
    qToLittleEndian<int16_t>(int16_t(random.bounded(-5, w + 5)), d.data() + 4);
    qToLittleEndian<int16_t>(int16_t(random.bounded(-5, h + 5)), d.data() + 6);
    for (int r = 0; r < h; ++r) {
        QByteArray row;
        for (int runs = random.bounded(4); runs > 0; --runs) {
            const int count = random.bounded(9);
            row.append(char(random.bounded(6))).append(char(count));
            for (int i = 0; i < count; ++i)
                row.append(char(random.bounded(1, 256)));
        }
        d.append(char(row.size())).append(row);
    }
    return d;
}

// A random pack frame: opaque, see-through and half-covering pixels.
TimzPng randomFrame(QRandomGenerator& random)
{
    TPNGbuf f;
    f.width = random.bounded(1, 30);
    f.height = random.bounded(1, 20);
    for (int r = 0; r < f.height; ++r) {
        QByteArray px, alpha;
        for (int c = 0; c < f.width; ++c) {
            for (int k = 0; k < 4; ++k)
                px.append(char(random.bounded(256)));
            const int kind = random.bounded(3);
            alpha.append(char(kind == 0 ? 0 : kind == 1 ? 255 : random.bounded(1, 255)));
        }
        f.data.push_back(px);
        f.alpha.push_back(alpha);
    }
    TimzPng e;
    e.x = int16_t(random.bounded(-5, f.width + 5));
    e.y = int16_t(random.bounded(-5, f.height + 5));
    e.PNG = {f};
    return e;
}

} // namespace

TEST(MainMapExportShrink, SampledDrawingEqualsDrawingWholeThenSampling)
{
    // Pictures drawn one over another at random places, partly off the
    // edges, onto a random background: drawn whole and then sampled at pixel
    // centres, or drawn through the sampling straight into the small picture.
    QRandomGenerator random(7);
    const PaletteTable palette = rampPalette();
    const QSize sizes[] = {{37, 23}, {64, 64}, {5, 1}, {1, 9}, {150, 41}};
    for (const bool pack : {false, true})
        for (const QSize from : sizes)
            for (const int scale : {1, 13, 25, 50, 77, 99}) {
                IndexedBitmap whole, small;
                const QSize to = scaledPictureSize(from, scale);
                ASSERT_TRUE(whole.allocate(from.width(), from.height()));
                ASSERT_TRUE(small.allocate(to.width(), to.height()));
                for (int y = 0; y < from.height(); ++y)
                    for (int x = 0; x < from.width(); ++x)
                        whole.row(y)[x] = uint8_t(random.bounded(256));
                const ShrinkSampling sampling(from, to);
                for (int y = 0; y < to.height(); ++y)
                    for (int x = 0; x < to.width(); ++x)
                        small.row(y)[x] = whole.row(int((y + 0.5) * from.height() / to.height()))[int((x + 0.5) * from.width() / to.width())];
                Timz frames;
                for (int i = 0; i < 12; ++i)
                    frames.imzPNG.push_back(randomFrame(random));
                PackPaletteDrawer wholeDrawer(frames, palette), smallDrawer(frames, palette);
                for (int i = 0; i < 12; ++i) {
                    const int x = random.bounded(-40, from.width() + 40), y = random.bounded(-30, from.height() + 30);
                    if (pack) {
                        wholeDrawer.draw(whole.surface(), i, x, y);
                        smallDrawer.draw(sampling.surface(small), i, x, y);
                    } else {
                        const QByteArray picture = randomRle(random);
                        drawRLE8(picture.constData(), picture.size(), whole.surface(), true, x, y);
                        drawRLE8(picture.constData(), picture.size(), sampling.surface(small), true, x, y);
                    }
                }
                int wrong = 0;
                for (int y = 0; y < to.height(); ++y)
                    for (int x = 0; x < to.width(); ++x) {
                        // The source pixel whose span holds the target pixel's centre.
                        const int sx = int((x + 0.5) * from.width() / to.width());
                        const int sy = int((y + 0.5) * from.height() / to.height());
                        wrong += small.row(y)[x] != whole.row(sy)[sx];
                    }
                EXPECT_EQ(wrong, 0) << (pack ? "pack " : "rle ") << from.width() << "x" << from.height() << " at " << scale;
            }
}

TEST(MainMapExportStop, StoppedOrFailedExportsLeaveNoFile)
{
    const char* stopAt[] = {"正在创建256调色板...", "正在绘制地面层...", "正在绘制表面层...", "正在绘制建筑...",
                            "正在缩放...", "正在添加场景名称...", "正在保存bmp文件..."};
    for (const char* when : stopAt) {
        SmallExport e;
        e.job.settings.scale = 50;
        e.job.labels = {{QStringLiteral("X"), 3, 3}};
        JobControl f({}, [&](const QString& line) {
            e.memo << line;
            if (line == memoLine(when))
                f.requestStop();
        });
        QString reason;
        EXPECT_FALSE(exportMainMap(e.job, f, &reason)) << when;
        EXPECT_EQ(e.memo.last(), memoLine("导出错误，终止！"));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(QDir(e.dir.path()).entryList(QDir::Files), QStringList()) << when;  // no temporary file either
    }
    // A file that was there stays as it was; a folder that is not there fails.
    SmallExport e;
    ASSERT_TRUE(putFile(e.job.path, "old"));
    e.control.requestStop();
    EXPECT_FALSE(e.run());
    EXPECT_EQ(fileBytes(e.job.path), QByteArray("old"));
    SmallExport missing;
    missing.job.path = missing.dir.filePath(QStringLiteral("no/such/folder/map.bmp"));
    QString reason;
    EXPECT_FALSE(missing.run(&reason));
    EXPECT_TRUE(reason.contains(missing.job.path));
    EXPECT_EQ(missing.memo.last(), memoLine("导出错误，终止！"));
}

TEST(MainMapExportStop, MemoLinesOfAWholeExport)
{
    SmallExport e;
    e.job.settings.scale = 40;
    e.job.labels = {{QStringLiteral("X"), 3, 3}};
    ASSERT_TRUE(e.run());
    QStringList expected;
    for (const char* l : {"正在创建bmp...", "正在创建256调色板...", "正在绘制地面层...", "正在绘制表面层...",
                          "正在计算需要绘制的建筑顺序...", "正在绘制建筑...", "正在缩放...", "正在添加场景名称...",
                          "正在保存bmp文件...", "导出完成！"})
        expected << memoLine(l);
    EXPECT_EQ(e.memo, expected);
}
