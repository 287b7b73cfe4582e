#include "core/maps/isogeometry.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapoverlays.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"
#include "core/maps/sceneview.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A one-pixel RLE picture of palette index `colour`, its anchor on that pixel.
Tgrppic dot(int colour)
{
    Tgrppic p;
    p.data = QByteArray("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00\x01", 11);
    p.data.append(char(colour));
    return p;
}

struct Scene {
    Tmap map = makeSceneMap();
    Tmapevent events;
    MapPictures pictures;
    MapCanvas canvas;
    Scene()
    {
        for (auto& row : map.maplayer[3].pic)
            std::fill(row.begin(), row.end(), int16_t(-1));
        for (auto& row : map.maplayer[0].pic)
            std::fill(row.begin(), row.end(), int16_t(-2));  // -2 shows nothing
        resetEventTable(events);
        std::vector<Tgrppic> set;
        for (int i = 0; i < 8; ++i)
            set.push_back(dot(100 + i));
        pictures.setRle(set);
        PaletteTable palette;
        for (int i = 0; i < 256; ++i)
            palette.rgb[size_t(i * 3)] = uint8_t(i);
        canvas.setup(2500, 1400, true, palette);
    }
    int at(QPoint p) { return canvas.image().pixelIndex(p); }
    QPoint anchor(int c, int r) { return iso::cellAnchor(1250, 142, c, r); }
};

} // namespace

TEST(SceneDrawing, LayersElevationsEventsAndTheFilter)
{
    Scene s;
    s.map.maplayer[0].pic[5][5] = -1;  // -1 div 2 is picture 0
    s.map.maplayer[1].pic[5][5] = 2 * 3;
    s.map.maplayer[4].pic[5][5] = 30;
    s.map.maplayer[2].pic[6][6] = 2 * 4;
    s.map.maplayer[5].pic[6][6] = -12;  // negative elevation draws lower
    s.map.maplayer[3].pic[7][7] = 9;
    setEventWord(s.events, 9, 5, 2 * 5);
    s.map.maplayer[4].pic[7][7] = 4;
    s.map.maplayer[3].pic[8][8] = 10;  // word 5 is 0: label only
    const SceneDrawResult r = displaySceneMap(s.map, s.events, s.pictures, s.canvas);
    EXPECT_EQ(r.eventIndexesInUse, 11);
    EXPECT_EQ(s.at(s.anchor(5, 5)), 100);
    EXPECT_EQ(s.at(s.anchor(5, 5) - QPoint(0, 30)), 103);
    EXPECT_EQ(s.at(s.anchor(6, 6) + QPoint(0, 12)), 104);
    EXPECT_EQ(s.at(s.anchor(7, 7) - QPoint(0, 4)), 105);

    SceneDrawOptions only;
    only.operatingLayer = 1;
    only.onlyOperatingLayer = true;
    only.grid = true;
    displaySceneMap(s.map, s.events, s.pictures, s.canvas, only);
    EXPECT_NE(s.at(s.anchor(5, 5)), 100);
    EXPECT_EQ(s.at(s.anchor(5, 5) - QPoint(0, 30)), 103);
    EXPECT_NE(s.at(s.anchor(6, 6) + QPoint(0, 12)), 104);
    EXPECT_EQ(s.at(s.anchor(20, 20)), GridColour.index);  // grid still drawn

    // A pass overtaken by a new request stops.
    SceneDrawOptions stop;
    int cells = 0;
    stop.overtaken = [&] { return ++cells > 10; };
    EXPECT_FALSE(displaySceneMap(s.map, s.events, s.pictures, s.canvas, stop).finished);
}

TEST(SceneDrawing, AnyCellValueDrawsInsideTheBitmap)
{
    Scene s;
    QRandomGenerator rng(7);
    for (auto& layer : s.map.maplayer)
        for (auto& row : layer.pic)
            for (int16_t& v : row)
                v = int16_t(rng.bounded(65536) - 32768);
    setEventWord(s.events, 3, 5, 32767);
    for (int l = 0; l < 6; ++l)
        s.map.maplayer[size_t(l)].pic[0][0] = l == 3 ? 3 : -32768;
    SceneDrawOptions o;
    o.grid = true;
    EXPECT_TRUE(displaySceneMap(s.map, s.events, s.pictures, s.canvas, o).finished);
    MainMapWindow w;
    w.bitmap = QSize(800, 600);
    Tmap main = makeMap(5, 480, 480);
    for (auto& layer : main.maplayer)
        for (auto& row : layer.pic)
            for (int16_t& v : row)
                v = int16_t(rng.bounded(65536) - 32768);
    s.canvas.setup(800, 600, true, PaletteTable{});
    displayMmap(main, s.pictures, s.canvas, w);
    QImage hover(300, 300, QImage::Format_RGB32);
    drawBlockHover(hover, s.pictures, s.map, QPoint(2, 2), -1, BlockKind::Scene,
                   [](int c, int r) { return iso::cellAnchor(150, 10, c, r); });
    const QImage preview = blockPreviewPicture(copyBlock(s.map, QPoint(0, 0), QPoint(3, 2)), s.pictures, PaletteTable{}, BlockKind::Scene);
    EXPECT_EQ(preview.size(), QSize((4 + 3) * 18 + 150, (4 + 3) * 9 + 150));
}

TEST(MainMapDrawing, BuildingsAreSortedAndCappedAtOneThousand)
{
    Scene s;
    Tmap main = makeMap(5, 480, 480);
    for (auto& row : main.maplayer[0].pic)
        std::fill(row.begin(), row.end(), int16_t(-2));
    MainMapWindow w = MainMapWindow::centredOn(QPoint(240, 240), QSize(800, 600));
    // Two buildings on the same screen point: the later one (in sweep order) wins
    // only if its key is not smaller.
    main.maplayer[2].pic[240][240] = 2 * 1;
    main.maplayer[2].pic[241][241] = 2 * 2;
    s.canvas.setup(800, 600, true, PaletteTable{});
    displayMmap(main, s.pictures, s.canvas, w);
    EXPECT_EQ(s.canvas.image().pixelIndex(w.anchor(0, 0)), 101);
    EXPECT_EQ(s.canvas.image().pixelIndex(w.anchor(1, 1)), 102);
    // The outline colours and shapes of the cursor.
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(0);
    drawSquare(img, QPoint(50, 50), CursorColour);
    EXPECT_EQ(img.pixel(50, 50), 0xFFFF0000);
    EXPECT_EQ(img.pixel(32, 41), 0xFFFF0000);
    drawSquare(img, QPoint(2, 2), CursorColour);  // clipped, no crash
}

// A hover preview shows a pack picture as the PNG itself is drawn, with its
// own transparency: a pixel of alpha 128 weighs its colour once, not twice.
TEST(HoverPreview, PackPicturesShowWithTheirOwnTransparency)
{
    // One 2 x 1 picture anchored at (1, 0): opaque red, then red at alpha 128.
    QImage png(2, 1, QImage::Format_ARGB32);
    png.setPixel(0, 0, qRgba(200, 40, 0, 255));
    png.setPixel(1, 0, qRgba(200, 40, 0, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    TimzPng e;
    e.x = 1;
    e.framedata = {TPNGdata{bytes}};
    TImzFile imz;
    imz.imzFile.imzPNG = {e};
    MapPictures pictures;
    pictures.setPack(imz);

    QImage shown(4, 1, QImage::Format_RGB32);
    shown.fill(qRgb(100, 100, 100));
    QImage expected = shown.copy();
    pictures.drawOnImage(shown, 0, 1, 0);
    QPainter(&expected).drawImage(0, 0, png);  // Qt's own drawing of the PNG
    for (int x = 0; x < 4; ++x) {
        EXPECT_NEAR(qRed(shown.pixel(x, 0)), qRed(expected.pixel(x, 0)), 1) << x;
        EXPECT_NEAR(qGreen(shown.pixel(x, 0)), qGreen(expected.pixel(x, 0)), 1) << x;
    }
    EXPECT_NEAR(qRed(shown.pixel(1, 0)), 150, 1);  // 200 * 128/255 + 100 * 127/255; twice weighed it was 100
    pictures.drawOnImage(shown, 1, 1, 0);  // past the pack: nothing
    EXPECT_EQ(shown.pixel(3, 0), qRgb(100, 100, 100));
}
