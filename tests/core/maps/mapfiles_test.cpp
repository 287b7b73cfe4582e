/*
 * Tests for the map file readers and writers: scene slots kept as index and data file pairs, the
 * five layer files of the main map, war fields, module files, scene exchange files, the error
 * texts of each failure, and the scene event table helpers. Each test writes bytes into a
 * temporary folder through `Folder`, reads them into map structures, writes them back and compares
 * the files byte for byte with `pattern` and `int32s`. Short inputs are expected to leave zeros,
 * and malformed ones to fail with a stated reason.
 */
#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"

#include <QFile>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the exact bytes an index file should hold by encoding each value with appendInt32, so
// index files compare equal only if they are a plain run of those words.
QByteArray int32s(std::initializer_list<int32_t> values)
{
    QByteArray out;
    for (int32_t v : values)
        appendInt32(out, v);
    return out;
}

// A byte pattern where every cell differs, so layout mistakes show.
QByteArray pattern(qsizetype size)
{
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

struct Folder {
    QTemporaryDir tmp;
    // Joins with '/', so at(QString()) gives the folder path with a trailing slash.
    QString at(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
};

} // namespace

TEST(SceneSlotFiles, WholeScenesLoadAndSaveWithEndOffsets)
{
    Folder d;
    // Three whole scenes of 49152 bytes (6 layers of 64 x 64 two-byte cells) plus a 100-byte tail
    // that belongs to no scene.
    const QByteArray maps = pattern(49152 * 3 + 100);
    const QByteArray events = pattern(4400 * 2 + 17);
    ASSERT_TRUE(putFile(d.at("s.grp"), maps));
    ASSERT_TRUE(putFile(d.at("d.grp"), events));
    const SceneSlotPaths paths{d.at("s.idx"), d.at("s.grp"), d.at("d.idx"), d.at("d.grp")};

    Tmapstruct scenes;
    TDfile tables;
    // The index files are never created, yet the read succeeds. The counts follow from the data
    // lengths: 147556 / 49152 = 3 and 8817 / 4400 = 2.
    ASSERT_TRUE(readSceneSlot(paths, scenes, tables));
    EXPECT_EQ(scenes.map.size(), 3u);
    EXPECT_EQ(tables.mapevent.size(), 2u);  // counts are independent
    // Layer 1, row 2, column 3 of scene 1.
    const qsizetype at = 49152 + (1 * 64 * 64 + 2 * 64 + 3) * 2;
    // The cell is read low byte first.
    EXPECT_EQ(scenes.map[1].maplayer[1].pic[2][3], int16_t(uchar(maps[at]) | (uchar(maps[at + 1]) << 8)));

    // Writing keeps only whole records and writes each record's end offset into the index.
    ASSERT_TRUE(writeSceneSlot(paths, scenes, tables));
    EXPECT_EQ(fileBytes(d.at("s.grp")), maps.left(49152 * 3));
    EXPECT_EQ(fileBytes(d.at("s.idx")), int32s({49152, 98304, 147456}));
    EXPECT_EQ(fileBytes(d.at("d.grp")), events.left(8800));  // the tail is lost
    EXPECT_EQ(fileBytes(d.at("d.idx")), int32s({4400, 8800}));
}

TEST(SceneSlotFiles, MissingFileFailsAndFailedSaveKeepsOldFiles)
{
    Folder d;
    Tmapstruct scenes;
    TDfile tables;
    EXPECT_FALSE(readSceneSlot({d.at("a"), d.at("none.grp"), d.at("b"), d.at("none2.grp")}, scenes, tables));

    ASSERT_TRUE(putFile(d.at("keep.grp"), "old"));
    // One scene gives the write something to write.
    scenes.map = {makeSceneMap()};
    // The event file's folder cannot be made: a plain file stands in its way.
    ASSERT_TRUE(putFile(d.at("blocker"), "x"));
    const SceneSlotPaths bad{d.at("keep.idx"), d.at("keep.grp"), d.at("blocker/d.idx"), d.at("blocker/d.grp")};
    // The scene data file keeps its old bytes when the event files cannot be written.
    EXPECT_FALSE(writeSceneSlot(bad, scenes, tables));
    EXPECT_EQ(fileBytes(d.at("keep.grp")), QByteArray("old"));
}

TEST(MainMapFiles, FiveLayersRoundTripAndShortFilesLeaveZeros)
{
    Folder d;
    QStringList paths;
    for (int l = 0; l < 5; ++l) {
        paths << d.at(QStringLiteral("m%1.002").arg(l));
        // 460800 bytes is 480 x 480 two-byte cells. The fifth layer file is cut to 1000 bytes.
        ASSERT_TRUE(putFile(paths.back(), l == 4 ? pattern(1000) : pattern(460800)));
    }
    Tmap map;
    ASSERT_TRUE(readMainMap(paths, map));
    EXPECT_EQ(map.maplayer.size(), 5u);
    // The cell at [479][479] lies past the 1000 bytes read, so it stays 0.
    EXPECT_EQ(map.maplayer[4].pic[479][479], 0);
    // Cell [0][1] is bytes 2 and 3, and pattern gives 14 there.
    EXPECT_NE(map.maplayer[4].pic[0][1], 0);
    ASSERT_TRUE(writeMainMap(paths, map));
    EXPECT_EQ(fileBytes(paths[0]), pattern(460800));
    // Writing pads the short layer back to the full 460800 bytes.
    EXPECT_EQ(fileBytes(paths[4]).size(), 460800);

    // Four paths are refused, and so is a list with one file missing.
    EXPECT_FALSE(readMainMap(paths.mid(0, 4), map));
    QFile::remove(paths[2]);
    EXPECT_FALSE(readMainMap(paths, map));
}

TEST(WarFieldFiles, CountStopsAtFirstNonPositiveEntry)
{
    Folder d;
    // Reading stops at the 0 entry, so the 49152 after it never counts and two fields load.
    ASSERT_TRUE(putFile(d.at("w.idx"), int32s({16384, 32768, 0, 49152})));
    ASSERT_TRUE(putFile(d.at("w.grp"), pattern(16384 * 3)));
    Tmapstruct fields;
    ASSERT_TRUE(readWarFields(d.at("w.idx"), d.at("w.grp"), fields));
    EXPECT_EQ(fields.map.size(), 2u);
    ASSERT_TRUE(writeWarFields(d.at("o.idx"), d.at("o.grp"), fields));
    EXPECT_EQ(fileBytes(d.at("o.idx")), int32s({16384, 32768}));
    EXPECT_EQ(fileBytes(d.at("o.grp")), pattern(16384 * 3).left(32768));

    // Two bytes hold no whole index word, so the read succeeds with zero fields.
    ASSERT_TRUE(putFile(d.at("short.idx"), "ab"));
    ASSERT_TRUE(readWarFields(d.at("short.idx"), d.at("w.grp"), fields));
    EXPECT_EQ(fields.map.size(), 0u);
    // An index pointing past the data gives zero fields' cells, not a crash.
    ASSERT_TRUE(putFile(d.at("far.idx"), int32s({16384, 2000000000})));
    ASSERT_TRUE(readWarFields(d.at("far.idx"), d.at("w.grp"), fields));
    EXPECT_EQ(fields.map.size(), 2u);
}

TEST(ModuleFiles, SizesExtensionsPreviewAndAbsurdHeaders)
{
    Folder d;
    // 6 layers, 3 cells wide and 2 high.
    Tmap block = makeMap(6, 3, 2);
    block.maplayer[5].pic[1][2] = -7;
    QImage preview(10, 10, QImage::Format_RGB32);
    preview.fill(Qt::black);
    QString written;
    ASSERT_TRUE(writeModuleFile(d.at("a.txt"), moduleext::Scene, block, preview, &written));
    EXPECT_EQ(written, d.at("a.txt.smd"));
    // The 8-byte width and height header plus 6 x 3 x 2 cells of 2 bytes gives 80 bytes.
    EXPECT_EQ(fileBytes(written).size(), 80);
    EXPECT_TRUE(QFile::exists(d.at("a.txt.smd.bmp")));
    // An upper-case .SMD is taken as the extension and nothing is appended.
    ASSERT_TRUE(writeModuleFile(d.at("b.SMD"), moduleext::Scene, block, preview, &written));
    EXPECT_EQ(written, d.at("b.SMD"));

    Tmap back;
    ASSERT_TRUE(readModuleFile(d.at("b.SMD"), 6, back));
    EXPECT_EQ(back.x, 3);
    EXPECT_EQ(back.maplayer[5].pic[1][2], -7);

    // Header sizes outside 1..480 in either direction are refused.
    for (auto [w, h] : {std::pair{0, 2}, {3, -1}, {100000, 100000}, {481, 1}}) {
        ASSERT_TRUE(putFile(d.at("bad.smd"), int32s({w, h})));
        EXPECT_FALSE(readModuleFile(d.at("bad.smd"), 6, back)) << w << "x" << h;
    }
    // A 2 x 2 header followed by a single cell: that cell is read and every other cell is left 0.
    ASSERT_TRUE(putFile(d.at("short.smd"), int32s({2, 2}) + QByteArray("\x05\x00", 2)));
    ASSERT_TRUE(readModuleFile(d.at("short.smd"), 6, back));
    EXPECT_EQ(back.maplayer[0].pic[0][0], 5);
    EXPECT_EQ(back.maplayer[5].pic[1][1], 0);
}

TEST(SceneExchange, MapExtensionAndShapeOfTheScene)
{
    Folder d;
    Tmap scene = makeSceneMap();
    scene.maplayer[3].pic[63][63] = 12;
    QString written;
    ASSERT_TRUE(writeSceneExchange(d.at("town"), scene, &written));
    EXPECT_EQ(written, d.at("town.map"));
    // 64 x 64 cells x 6 layers x 2 bytes, with no header.
    EXPECT_EQ(fileBytes(written).size(), 49152);
    Tmap back = makeSceneMap();
    ASSERT_TRUE(readSceneExchange(written, back));
    EXPECT_EQ(back.maplayer[3].pic[63][63], 12);
    ASSERT_TRUE(putFile(d.at("short.map"), QByteArray("\x07\x00", 2)));
    // `back` still holds 12 at [63][63] from the earlier read, so the check below shows that a
    // short file clears cells it does not reach.
    ASSERT_TRUE(readSceneExchange(d.at("short.map"), back));
    EXPECT_EQ(back.maplayer[0].pic[0][0], 7);
    EXPECT_EQ(back.maplayer[3].pic[63][63], 0);
}

// Rows of no cells (a map of width 0) have no storage: reading and writing
// them copies nothing (the sanitizers stop on a copy to or from nowhere).
TEST(SceneExchange, RowsOfNoCellsCopyNothing)
{
    Folder d;
    // The file holds two cells, but with width 0 there is nowhere to put them.
    ASSERT_TRUE(putFile(d.at("any.map"), QByteArray("\x07\x00\x08\x00", 4)));
    Tmap scene;
    scene.maplayer.resize(2);
    scene.x = 0;
    scene.y = 3;
    for (Tmaplayer& layer : scene.maplayer)
        layer.pic.assign(3, {});
    ASSERT_TRUE(readSceneExchange(d.at("any.map"), scene));
    QByteArray out;
    appendMapCells(scene, out);
    EXPECT_TRUE(out.isEmpty());
}

// Every map reader and writer says why it failed; the savers of a game
// folder show nothing themselves (the editors do).
TEST(MapFileReasons, EachFailureNamesItsCause)
{
    Folder d;
    putFile(d.at("bad.smd"), int32s({0, 2}));
    GameContext ctx;
    // One default save slot: slot 0 exists but names no files, and slot 3 is out of range.
    ctx.config.run.gamepath = d.at(QString());
    ctx.config.files.saveSlots.resize(1);
    Tmapstruct fields, scenes;
    TDfile tables;
    Tmap map = makeSceneMap();
    // Each call is paired with a text that its error message must contain.
    const std::pair<std::function<bool(QString*)>, const char*> cases[] = {
        {[&](QString* e) { return readSceneSlot({d.at("a"), d.at("none.grp"), d.at("b"), d.at("d.grp")}, scenes, tables, e); },
         "cannot read"},
        {[&](QString* e) { return loadSceneSlot(ctx.config, 0, scenes, tables, e); }, "names no scene map"},
        {[&](QString* e) { return saveSceneSlot(ctx.config, 3, scenes, tables, e); }, "slot 3 does not name"},
        {[&](QString* e) { return readMainMap({d.at("1"), d.at("2")}, map, e); }, "five layer files"},
        {[&](QString* e) { return loadMainMap(ctx.config, map, e); }, "five layer files"},
        {[&](QString* e) { return saveMainMap(ctx.config, map, e); }, "five layer files"},
        {[&](QString* e) { return loadWarFields(ctx.config, fields, e); }, "WarMAPDefIDX"},
        {[&](QString* e) { return saveWarFields(ctx.config, fields, e); }, "WarMAPDefIDX"},
        {[&](QString* e) { return readWarFields(d.at("w.idx"), d.at("w.grp"), fields, e); }, "w.idx"},
        {[&](QString* e) { return readModuleFile(d.at("bad.smd"), 6, map, e); }, "0 x 2 cells is outside 1..480"},
        {[&](QString* e) { return readModuleFile(d.at("none.smd"), 6, map, e); }, "cannot read"},
        {[&](QString* e) { return readSceneExchange(d.at("none.map"), map, e); }, "none.map"},
        {[&](QString* e) { return writeSceneExchange(d.at("no/dir/x"), map, nullptr, e); }, "no/dir/x.map"},
    };
    for (const auto& [run, reason] : cases) {
        QString error;
        EXPECT_FALSE(run(&error)) << reason;
        // The reason is matched as a substring, so messages may carry more text.
        EXPECT_TRUE(error.contains(QString::fromUtf8(reason))) << reason << ": " << error.toStdString();
    }
}

TEST(SceneEvents, EmptyPatternNewEventAndSmallestFreeIndex)
{
    Tmapevent table;
    resetEventTable(table);
    // In a reset table word 4 of each event is -1 and the other words checked are 0.
    EXPECT_EQ(eventWord(table, 199, 0), 0);
    EXPECT_EQ(eventWord(table, 199, 4), -1);
    EXPECT_EQ(eventWord(table, 199, 5), 0);
    setEventWord(table, 7, 0, 1);
    // The arguments become words 1, 9 and 10, while word 0 is left as it was.
    initNewEvent(table, 7, 12, 30);
    EXPECT_EQ(eventWord(table, 7, 0), 1);  // walkable flag kept
    EXPECT_EQ(eventWord(table, 7, 1), 7);
    EXPECT_EQ(eventWord(table, 7, 9), 12);
    EXPECT_EQ(eventWord(table, 7, 10), 30);
    // Events 0..199 exist; an index outside them reads 0.
    EXPECT_EQ(eventWord(table, 200, 0), 0);  // outside the table

    Tmap scene = makeSceneMap();
    for (auto& row : scene.maplayer[3].pic)
        std::fill(row.begin(), row.end(), int16_t(-1));
    scene.maplayer[3].pic[0][0] = 0;
    scene.maplayer[3].pic[5][5] = 1;
    scene.maplayer[3].pic[9][1] = 3;
    scene.maplayer[3].pic[9][2] = 999;
    // 0, 1 and 3 are used, and 999 lies outside the table and takes no slot, so 2 is the smallest
    // free index.
    EXPECT_EQ(smallestFreeEventIndex(scene), 2);
    // Rows from 10 on receive every index 0..199, so none is free.
    for (int i = 0; i < 200; ++i)
        scene.maplayer[3].pic[size_t(10 + i / 64)][size_t(i % 64)] = int16_t(i);
    EXPECT_EQ(smallestFreeEventIndex(scene), -1);
}
