/*
 * Loads the demo game and checks its map data end to end. Every map-related file from runRoundtrip
 * must come back byte for byte. Scene slot 0 must hold elevations and event cells, and it must
 * draw in both the RLE and the IMZ picture modes.
 */
#include "core/config/roundtrip.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "support/testgame.h"

#include <gtest/gtest.h>

namespace {

const TestGame& demo()
{
    // A function-local static, so both tests share one TestGame that is built on the first call.
    static const TestGame game;
    return game;
}

} // namespace

TEST(DemoMaps, EveryMapFileRoundTripsByteForByte)
{
    ASSERT_TRUE(demo().ok());
    ScriptedPrompts prompts;
    const GameContext ctx = demo().load(prompts);
    EXPECT_EQ(ctx.maps.SceneEventNames.attrib.size(), 11);
    EXPECT_EQ(ctx.maps.SceneEventNames.attrib.value(0), QStringLiteral("能否通过"));
    int mapFiles = 0;
    for (const RoundtripResult& r : runRoundtrip(ctx)) {
        // The path fragments pick out the map-related files; every other roundtrip result is
        // ignored here.
        if (r.file.contains(QLatin1String("allsin")) || r.file.contains(QLatin1String("alldef")) || r.file.contains(QLatin1String("save/s"))
            || r.file.contains(QLatin1String("save/d")) || r.file.endsWith(QLatin1String(".002")) || r.file.contains(QLatin1String("warfld"))) {
            EXPECT_EQ(r.verdict, QStringLiteral("same")) << r.line().toStdString();
            ++mapFiles;
        }
    }
    // The filter must match exactly 19 files, so a file that is renamed or dropped fails the count
    // even when the rest stay "same".
    EXPECT_EQ(mapFiles, 3 * 4 + 5 + 2);
}

TEST(DemoMaps, ScenesHaveEventsElevationsAndDrawInBothPictureModes)
{
    ScriptedPrompts prompts;
    const GameContext ctx = demo().load(prompts);
    Tmapstruct scenes;
    TDfile events;
    ASSERT_TRUE(loadSceneSlot(ctx.config, 0, scenes, events));
    ASSERT_GE(scenes.map.size(), 4u);
    int elevated = 0, eventCells = 0;
    // Elevation lives in layer 4, where a positive value counts as raised. Event indexes live in
    // layer 3, where any value of 0 or more counts and -1 marks a cell with no event.
    for (const auto& row : scenes.map[0].maplayer[4].pic)
        for (int16_t v : row)
            elevated += v > 0;
    for (const auto& row : scenes.map[0].maplayer[3].pic)
        for (int16_t v : row)
            eventCells += v >= 0;
    EXPECT_GT(elevated, 0);
    EXPECT_GT(eventCells, 5);

    // Each mode gets fresh pictures and a fresh canvas. The canvas's third argument is true only
    // for RLEMode.
    for (TMapEditMode mode : {TMapEditMode::RLEMode, TMapEditMode::IMZMode}) {
        MapPictures pictures(ctx.config.iniPath);
        pictures.setPalette(ctx.pictures.paletteTable);
        ASSERT_TRUE(pictures.load(mode, ctx.config, MapPictureKeys::scene(ctx.config)));
        MapCanvas canvas;
        canvas.setup(sceneViewSize.width(), sceneViewSize.height(), mode == TMapEditMode::RLEMode, ctx.pictures.paletteTable);
        const SceneDrawResult r = displaySceneMap(scenes.map[0], events.mapevent[0], pictures, canvas);
        EXPECT_TRUE(r.finished);
        EXPECT_GT(r.eventIndexesInUse, 5);
        // The middle of the diamond is covered by pictures, the corners stay black.
        const QImage img = canvas.image().convertToFormat(QImage::Format_RGB32);
        // (1250, 700) lies in the middle of the drawn diamond, while (5, 5) is a corner that no
        // cell reaches.
        EXPECT_NE(img.pixel(1250, 700), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 0));
    }
}
