// Scene slots, the main map, battle fields and the exchange files read from
// hand-made bytes (tests/data/maps).
#include "support/hexfixture.h"
#include "support/testfiles.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The layer's pic is indexed row first, so the column and row given here are swapped into
// [row][column].
int cell(const Tmap& m, int layer, int column, int row)
{
    return m.maplayer[size_t(layer)].pic[size_t(row)][size_t(column)];
}

// Each event is 11 two-byte words, little-endian: the low byte comes first and the high byte is
// shifted by 8. Event 1, word 0 is at byte (1 * 11 + 0) * 2 = 22. The int16_t cast makes 0xFFFF
// read as -1.
int word(const Tmapevent& table, int event, int w)
{
    const int at = (event * 11 + w) * 2;
    return int16_t(uint8_t(table.sceneevent[at]) | uint8_t(table.sceneevent[at + 1]) << 8);
}

// One expected value at a layer, column and row, in the order cell() takes them.
struct Cell {
    int layer, column, row, value;
};

// EXPECT rather than ASSERT, so every wrong cell is reported with its coordinates, not only the
// first.
void expectCells(const Tmap& m, std::initializer_list<Cell> cells)
{
    for (const Cell& c : cells)
        EXPECT_EQ(cell(m, c.layer, c.column, c.row), c.value) << c.layer << " " << c.column << "," << c.row;
}

} // namespace

TEST(MapsGolden, SceneSlotMapsAndEventTables)
{
    using namespace mapshape;
    const WrittenFixture w("maps/sceneslot.hex");
    // The fixture's error text is printed when its files could not be written out, and the test
    // stops there.
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    Tmapstruct scenes;
    TDfile events;
    // The same none.idx serves as both index files, and the read still yields exactly one scene
    // and one event table.
    ASSERT_TRUE(readSceneSlot({w.path("none.idx"), w.path("allsin.grp"), w.path("none.idx"), w.path("alldef.grp")}, scenes, events));
    ASSERT_EQ(scenes.map.size(), 1u);
    ASSERT_EQ(events.mapevent.size(), 1u);
    const Tmap& s = scenes.map[0];
    EXPECT_EQ(std::tuple(layerCount(s), s.x, s.y), std::tuple(6, 64, 64));
    expectCells(s, {{Ground, 0, 0, 4}, {Ground, 63, 0, -1}, {Ground, 1, 0, 0}, {Building, 1, 2, 32},
                    {EventLayer, 5, 4, 0}, {EventLayer, 4, 4, -1}, {EventLayer, 63, 63, -1},
                    {BuildingHeight, 1, 2, 14}, {AirHeight, 63, 63, 30}});
    // A ground cell holding -1 still maps to picture 0.
    EXPECT_EQ(pictureOf(cell(s, Ground, 63, 0)), 0);
    const std::vector<int> event0 = {1, 0, 7, -1, -1, 84, 88, 84, 6, 5, 4};
    // Event 1 holds 0 in word 0 and -1 in words 1 to 4, so a table slot that was never filled
    // reads this way.
    const std::vector<int> event1 = {0, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(word(events.mapevent[0], 0, k), event0[size_t(k)]) << k;
        EXPECT_EQ(word(events.mapevent[0], 1, k), event1[size_t(k)]) << k;
    }

    // Writing back gives only one scene's worth of the map bytes and 4400 event bytes (200 events
    // of 11 two-byte words). Any fixture bytes after those are not expected in the output.
    QTemporaryDir out;
    const SceneSlotPaths saved{out.filePath(QStringLiteral("s.idx")), out.filePath(QStringLiteral("s.grp")),
                               out.filePath(QStringLiteral("d.idx")), out.filePath(QStringLiteral("d.grp"))};
    ASSERT_TRUE(writeSceneSlot(saved, scenes, events));
    EXPECT_EQ(fileBytes(saved.sgrp), w.bytes("allsin.grp").left(SceneBytes));
    EXPECT_EQ(fileBytes(saved.dgrp), w.bytes("alldef.grp").left(4400));
    EXPECT_EQ(fileBytes(saved.sidx), w.bytes("saved/s.idx"));
    EXPECT_EQ(fileBytes(saved.didx), w.bytes("saved/d.idx"));
}

TEST(MapsGolden, MainMapLayerFiles)
{
    using namespace mapshape;
    const WrittenFixture w("maps/mainmap.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    // The order of the layer files here is the order readMainMap fills layers 0 to 4.
    const char* names[] = {"earth.002", "surface.002", "building.002", "buildx.002", "buildy.002"};
    QStringList paths;
    for (const char* name : names)
        paths << w.path(name);
    Tmap map;
    ASSERT_TRUE(readMainMap(paths, map));
    EXPECT_EQ(std::tuple(layerCount(map), map.x, map.y), std::tuple(5, 480, 480));
    expectCells(map, {{MainGround, 0, 0, 2}, {MainGround, 479, 479, 10}, {MainSurface, 1, 0, 18},
                      {MainSurface, 479, 479, 0}, {MainBuilding, 10, 20, 36}, {MainBuilding, 9, 19, 0}});
    // The 2 x 2 square from (9, 19) to (10, 20) points at (10, 20), where the building value 36
    // sits. Cell (11, 20), just outside it, holds 0.
    for (const auto& [column, row] : {std::pair(9, 19), std::pair(10, 19), std::pair(9, 20), std::pair(10, 20)}) {
        EXPECT_EQ(cell(map, MainRefX, column, row), 10);
        EXPECT_EQ(cell(map, MainRefY, column, row), 20);
    }
    EXPECT_EQ(cell(map, MainRefX, 11, 20), 0);

    QTemporaryDir out;
    QStringList saved;
    for (const char* name : names)
        saved << out.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(writeMainMap(saved, map));
    for (int layer = 0; layer < 5; ++layer) {
        QByteArray expected = w.bytes(names[layer]);
        // A fixture file shorter than a full layer reads as zeros past its end, so the written
        // file is expected to be that file padded with zeros up to MainLayerBytes.
        expected.append(MainLayerBytes - expected.size(), '\0');
        EXPECT_EQ(fileBytes(saved[layer]), expected) << names[layer];
    }
}

// Per its name, this checks that fields are counted up to the first index entry that is not
// positive, which yields two fields from this fixture.
TEST(MapsGolden, BattleFieldsCountUpToTheFirstNonPositiveEntry)
{
    using namespace mapshape;
    const WrittenFixture w("maps/warfields.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    Tmapstruct fields;
    ASSERT_TRUE(readWarFields(w.path("warfld.idx"), w.path("warfld.grp"), fields));
    ASSERT_EQ(fields.map.size(), 2u);
    EXPECT_EQ(std::tuple(layerCount(fields.map[0]), fields.map[0].x, fields.map[0].y), std::tuple(2, 64, 64));
    expectCells(fields.map[0], {{0, 0, 0, 6}, {1, 63, 63, 16}, {0, 1, 0, 0}});
    expectCells(fields.map[1], {{0, 1, 0, -2}, {0, 0, 0, 0}, {1, 63, 63, 0}});

    QTemporaryDir out;
    const QString idx = out.filePath(QStringLiteral("w.idx")), grp = out.filePath(QStringLiteral("w.grp"));
    ASSERT_TRUE(writeWarFields(idx, grp, fields));
    // Two fields write back 8 index bytes, 4 per entry; later entries in the fixture are not
    // reproduced.
    EXPECT_EQ(fileBytes(idx), w.bytes("warfld.idx").left(8));
    EXPECT_EQ(fileBytes(grp), w.bytes("warfld.grp"));
}

TEST(MapsGolden, SceneExchangeAndModuleFiles)
{
    using namespace mapshape;
    const WrittenFixture w("maps/exchange.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    // The scene layout comes from makeSceneMap before the exchange file is read into it.
    Tmap scene = makeSceneMap();
    ASSERT_TRUE(readSceneExchange(w.path("scene.map"), scene));
    expectCells(scene, {{Ground, 2, 0, 6}, {AirHeight, 63, 63, 1}, {Ground, 0, 0, 0}});
    QTemporaryDir out;
    ASSERT_TRUE(writeSceneExchange(out.filePath(QStringLiteral("again")), scene));
    // The name is passed without an extension; the written file gains ".map".
    EXPECT_EQ(fileBytes(out.filePath(QStringLiteral("again.map"))), w.bytes("scene.map"));

    struct Module {
        const char* file;
        const QString& ext;
        int layers, width, height;
        std::vector<Cell> cells;
    };
    const Module modules[] = {
        {"house.smd", moduleext::Scene, 6, 3, 2, {{0, 2, 1, 12}, {1, 1, 0, 32}, {3, 1, 1, 3}, {3, 0, 0, -1}, {4, 1, 0, 14}}},
        {"town.mmd", moduleext::Main, 5, 1, 3, {{2, 0, 1, 36}, {3, 0, 0, 0}, {4, 0, 0, 1}, {3, 0, 2, -1}, {4, 0, 2, -1}}},
        {"camp.wmd", moduleext::War, 2, 2, 1, {{0, 0, 0, 12}, {0, 1, 0, 14}, {1, 0, 0, 0}, {1, 1, 0, 0}}},
    };
    for (const Module& m : modules) {
        Tmap block;
        ASSERT_TRUE(readModuleFile(w.path(m.file), m.layers, block)) << m.file;
        EXPECT_EQ(std::tuple(layerCount(block), block.x, block.y), std::tuple(m.layers, m.width, m.height)) << m.file;
        for (const Cell& c : m.cells)
            EXPECT_EQ(cell(block, c.layer, c.column, c.row), c.value) << m.file << " " << c.layer << " " << c.column << "," << c.row;
        QString written;
        // The written path is reported through the last argument, so the test never has to build
        // the extension itself.
        ASSERT_TRUE(writeModuleFile(out.filePath(QStringLiteral("copy")), m.ext, block, QImage(2, 2, QImage::Format_RGB32), &written));
        QByteArray expected = w.bytes(m.file);
        // A module file is 8 header bytes plus one two-byte word per cell of every layer. For
        // house.smd that is 8 + 6 * 3 * 2 * 2 = 80 bytes, and the fixture is zero-padded to that
        // size.
        expected.append(8 + m.layers * m.width * m.height * 2 - expected.size(), '\0');
        EXPECT_EQ(fileBytes(written), expected) << m.file;
    }
}
