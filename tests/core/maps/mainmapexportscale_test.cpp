// The world map picture below 100 %: the bytes of scaled exports of a small
// map with ragged, see-through and half-covering pictures that overhang the
// picture's edges, in both picture modes and for every layer choice. The
// pinned hashes were taken from exports that drew the whole picture and then
// shrank it; the scene names are laid over the scaled drawing.
#include "core/maps/mainmapexport.h"
#include "core/maps/mapshapes.h"
#include "support/testfiles.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr int kSide = 10;  // a 440 x 240 picture

// Palette index of pixel (c, r) of picture `seed`, or -1 where it is see-through:
// gaps of varying length, so runs start and end all over the row.
int patternIndex(int seed, int c, int r)
{
    if ((c * 3 + r * 5 + seed * 7) % 11 < 2)
        return -1;
    return (seed * 37 + c + r * 2) % 250 + 1;
}

// An RLE picture of the pattern, written from the format: per row a length
// byte, then (skip, count, indexes) runs.
Tgrppic patternRle(int seed, int w, int h, int xOffset, int yOffset)
{
    QByteArray d(8, '\0');
    qToLittleEndian<int16_t>(int16_t(w), d.data());
    qToLittleEndian<int16_t>(int16_t(h), d.data() + 2);
    qToLittleEndian<int16_t>(int16_t(xOffset), d.data() + 4);
    qToLittleEndian<int16_t>(int16_t(yOffset), d.data() + 6);
    for (int r = 0; r < h; ++r) {
        QByteArray row;
        for (int c = 0; c < w;) {
            int skip = 0;
            while (c < w && patternIndex(seed, c, r) < 0)
                ++skip, ++c;
            QByteArray run;
            while (c < w && patternIndex(seed, c, r) >= 0)
                run.append(char(patternIndex(seed, c++, r)));
            row.append(char(skip)).append(char(run.size())).append(run);
        }
        d.append(char(row.size())).append(row);
    }
    Tgrppic p;
    p.data = d;
    return p;
}

// A pack frame of the same pattern in colours off the palette, with
// alphas from see-through through half to opaque.
TimzPng patternPack(int seed, int w, int h, int xOffset, int yOffset)
{
    TPNGbuf f;
    f.width = w;
    f.height = h;
    static const char alphas[] = {'\xFF', '\x80', '\xFF', '\x40', '\xC8', '\xFF'};
    for (int r = 0; r < h; ++r) {
        QByteArray px, alpha;
        for (int c = 0; c < w; ++c) {
            const int i = patternIndex(seed, c, r);
            px.append(char(i * 3)).append(char(255 - i)).append(char(i * 7 + r)).append('\0');
            alpha.append(i < 0 ? '\0' : alphas[(c + r + seed) % 6]);
        }
        f.data.push_back(px);
        f.alpha.push_back(alpha);
    }
    TimzPng e;
    e.x = int16_t(xOffset);
    e.y = int16_t(yOffset);
    e.PNG = {f};
    return e;
}

// Picture sizes and anchors: 0 and 1 ground tiles, 2 a small surface piece,
// 3 a building wider and taller than a cell, 4 one that overhangs the left
// and top edges from the map's corners.
const int kPictures[5][4] = {{36, 18, 18, 17}, {38, 20, 19, 18}, {14, 9, 7, 8}, {72, 60, 36, 59}, {110, 70, 90, 69}};

PaletteTable rampPalette()
{
    PaletteTable p;
    for (int i = 0; i < 256; ++i) {
        p.rgb[size_t(i * 3)] = uint8_t(i);
        p.rgb[size_t(i * 3 + 1)] = uint8_t(255 - i);
        p.rgb[size_t(i * 3 + 2)] = uint8_t((i * 5) % 256);
    }
    return p;
}

struct PatternExport {
    QTemporaryDir dir;
    Tmap map = makeMap(mapshape::MainLayers, kSide, kSide);
    MapPictures pictures;
    MainMapExportJob job;

    explicit PatternExport(bool pack)
    {
        if (pack) {
            TImzFile file;
            for (int i = 0; i < 5; ++i)
                file.imzFile.imzPNG.push_back(patternPack(i, kPictures[i][0], kPictures[i][1], kPictures[i][2], kPictures[i][3]));
            file.PNGready = true;
            pictures.setPack(file);
        } else {
            std::vector<Tgrppic> rle;
            for (int i = 0; i < 5; ++i)
                rle.push_back(patternRle(i, kPictures[i][0], kPictures[i][1], kPictures[i][2], kPictures[i][3]));
            pictures.setRle(rle);
        }
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                // Ground everywhere but one hole (-2 draws nothing; picture 0 is drawn).
                set(mapshape::MainGround, c, r, (c == 7 && r == 2) ? -1 : (c + r) % 2);
                if ((c * 7 + r * 3) % 5 == 0)
                    set(mapshape::MainSurface, c, r, 2);
            }
        set(mapshape::MainBuilding, 3, 4, 3);
        set(mapshape::MainBuilding, 4, 3, 3);  // overlaps the one above
        set(mapshape::MainBuilding, 6, 6, 3);
        set(mapshape::MainBuilding, 0, 9, 4);  // the left corner
        set(mapshape::MainBuilding, 0, 0, 4);  // the top corner
        set(mapshape::MainBuilding, 9, 9, 3);  // the bottom corner
        job.map = &map;
        job.pictures = &pictures;
        job.palette = rampPalette();
        job.settings.font.setPointSize(10);
        job.settings.colour = job.palette.argb(251);
        job.path = dir.filePath(QStringLiteral("map.bmp"));
    }
    void set(int layer, int column, int row, int picture)
    {
        map.maplayer[size_t(layer)].pic[size_t(row)][size_t(column)] = int16_t(picture * 2);
    }
    // The bytes of an export with layers chosen by the bits ground 1,
    // surface 2, buildings 4.
    QByteArray exported(int scale, int layers, bool names)
    {
        job.settings.scale = scale;
        job.settings.ground = layers & 1;
        job.settings.surface = layers & 2;
        job.settings.buildings = layers & 4;
        job.settings.names = names;
        JobControl control;
        QString error;
        if (!exportMainMap(job, control, &error)) {
            ADD_FAILURE() << error.toStdString();
            return {};
        }
        return fileBytes(job.path);
    }
};

QString shortHash(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(8));
}

} // namespace

TEST(MainMapExportScaled, BytesOfEveryLayerChoiceArePinned)
{
    // Per row the hashes of layer choices 1 to 7 (ground 1, surface 2, buildings 4), without names.
    const struct { bool pack; int scale; const char* hashes; } rows[] = {
        {false, 100, "2ebcef82 c148a404 f4250672 525706e5 085a0df8 e3a1218e 99dce23c"},
        {false, 77, "5d8488ce bfb32d4a e79d55bb d8c8ac0a cb4e17a8 477c299b 640681a0"},
        {false, 50, "7ae16503 4a5fd5c3 a1c8fbbe 704671b5 c1b62990 5d51f215 c8219b7f"},
        {false, 33, "10ceeda5 c2c4e423 2214b1c3 b7433c22 0499088b 4353ab00 0c8b1bb3"},
        {false, 25, "8f85f8cf d038e0a0 121f7562 e95d144c 5e39cf90 a3132044 134ec6ae"},
        {false, 1, "51954247 81f449b4 51954247 033352b2 afac55fa 033352b2 afac55fa"},
        {true, 100, "7308a2d7 4db3f515 af6464af eb93b3e4 96ca4708 b43387e5 03783a0c"},
        {true, 77, "b89f4969 b2e1a22b bf3b8504 03e2776e 365418f9 05979135 42127b24"},
        {true, 50, "e78527aa a5964cdc 17d87e57 ff2ea9dd 32e3d433 3f03dfe6 ed8dac22"},
        {true, 33, "e4e15086 ee597d23 52defbf0 5dac3c97 d74849c5 891e2432 6d569978"},
        {true, 25, "957be90e 8e1506ac 3f4887b6 96b7768a f7ea0ca8 65918c4d b1d6c49e"},
        {true, 1, "4a809c41 81f449b4 4a809c41 b8d5ce2d 425a4a94 b8d5ce2d 425a4a94"},
    };
    for (const bool pack : {false, true}) {
        PatternExport e(pack);
        for (const auto& row : rows) {
            if (row.pack != pack)
                continue;
            QStringList hashes;
            for (int layers = 1; layers <= 7; ++layers)
                hashes << shortHash(e.exported(row.scale, layers, false));
            EXPECT_EQ(hashes.join(' ').toStdString(), row.hashes) << (pack ? "pack " : "rle ") << row.scale;
        }
    }
}

TEST(MainMapExportScaled, ScaledExportSamplesTheWholeOne)
{
    // Target pixel (x, y) shows the whole picture's pixel whose span holds
    // its centre: column (2x + 1) W div 2w, row likewise.
    for (const bool pack : {false, true}) {
        PatternExport e(pack);
        e.exported(100, 7, false);
        const QImage whole(e.job.path, "BMP");
        ASSERT_FALSE(whole.isNull());
        for (const int scale : {77, 33, 1}) {
            e.exported(scale, 7, false);
            const QImage scaled(e.job.path, "BMP");
            ASSERT_EQ(scaled.size(), scaledPictureSize(whole.size(), scale));
            const int w = scaled.width(), h = scaled.height();
            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int sx = (2 * x + 1) * whole.width() / (2 * w), sy = (2 * y + 1) * whole.height() / (2 * h);
                    if (scaled.pixelIndex(x, y) != whole.pixelIndex(sx, sy) && wrong++ < 3)
                        ADD_FAILURE() << (pack ? "pack " : "rle ") << scale << "% at " << x << "," << y;
                }
            EXPECT_EQ(wrong, 0) << (pack ? "pack " : "rle ") << scale;
        }
    }
}

TEST(MainMapExportScaled, NamesAreWrittenOverTheScaledDrawing)
{
    // A label's line starts 12 pixels (1.2 x 10 points) up and left of its
    // entrance's scaled anchor; the one at the right corner runs off the edge.
    const std::vector<SceneLabel> labels = {{QStringLiteral("Hill"), 4, 5}, {QStringLiteral("Ford of the West"), 9, 0}};
    for (const int scale : {100, 77, 50, 33, 25, 1}) {
        PatternExport e(false);
        e.job.labels = labels;
        const QByteArray plain = e.exported(scale, 7, false);
        IndexedBitmap expected;
        const QImage image = QImage::fromData(plain, "BMP");
        ASSERT_TRUE(expected.allocate(image.width(), image.height()));
        for (int y = 0; y < image.height(); ++y)
            std::copy_n(image.constScanLine(y), image.width(), expected.row(y));
        const QSize full = exportPictureSize(e.map);
        for (const SceneLabel& l : labels) {
            const QPoint a = exportAnchor(full, l.column, l.row);
            drawLabel(expected, l.name, e.job.settings.font, 251, QPoint(a.x() * scale / 100 - 12, a.y() * scale / 100 - 12));
        }
        const QImage named = QImage::fromData(e.exported(scale, 7, true), "BMP");
        ASSERT_EQ(named.size(), image.size()) << scale;
        int wrong = 0;
        for (int y = 0; y < named.height(); ++y)
            wrong += !std::equal(expected.row(y), expected.row(y) + named.width(), named.constScanLine(y));
        EXPECT_EQ(wrong, 0) << scale;
        // The buildings-free choices write no names at all.
        EXPECT_TRUE(e.exported(scale, 3, true) == e.exported(scale, 3, false)) << scale;
    }
}
