/*
 * Checks the map render verb. A scene render must equal, after both sides are converted to RGB32,
 * the bitmap drawn in process by the same scene-drawing code with a grid. Battle-field and
 * main-map renders must come out at the expected sizes. A battle field that cannot be rendered
 * exits 1, while an unknown mode or subverb exits 2.
 */
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "support/clirun.h"
#include "support/testgame.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(MapRenderVerb, SceneMatchesTheEditorsCleanBitmap)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString out = game.file(QStringLiteral("scene.png"));
    // The render uses slot 1, scene 2, RLE pictures and the grid on; the in-process drawing below
    // must make the same choices.
    ASSERT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--slot"), QStringLiteral("1"),
                            QStringLiteral("--scene"), QStringLiteral("2"), QStringLiteral("--mode"), QStringLiteral("rle"),
                            QStringLiteral("--grid"), QStringLiteral("--out"), out}).code, 0);
    const QImage written(out);
    ASSERT_EQ(written.size(), QSize(2500, 1400));

    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    Tmapstruct scenes;
    TDfile events;
    ASSERT_TRUE(loadSceneSlot(ctx.config, 1, scenes, events));
    MapPictures pictures(ctx.config.iniPath);
    // Loads the scene pictures in RLE mode, matching --mode rle above.
    ASSERT_TRUE(pictures.load(TMapEditMode::RLEMode, ctx.config, MapPictureKeys::scene(ctx.config)));
    MapCanvas canvas;
    // The 2500 by 1400 size matches the written file, and the palette table comes from the loaded
    // game context.
    canvas.setup(2500, 1400, true, ctx.pictures.paletteTable);
    SceneDrawOptions grid;
    grid.grid = true;
    displaySceneMap(scenes.map[2], events.mapevent[2], pictures, canvas, grid);
    // Both images are converted to RGB32, so a palette-indexed file and the canvas compare by
    // colour, not by pixel format.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), canvas.image().convertToFormat(QImage::Format_RGB32));
}

TEST(MapRenderVerb, BattleFieldMainMapAndBadArguments)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const QString war = game.file(QStringLiteral("war.png"));
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--war"), QStringLiteral("3"),
                            QStringLiteral("--out"), war}).code, 0);
    EXPECT_EQ(QImage(war).size(), QSize(3269, 1831));
    const QString main = game.file(QStringLiteral("main.png"));
    // --centre and --size choose a 640 by 480 window of the main map around 100,120, read in imz
    // mode; the written size must equal --size.
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--main"), QStringLiteral("--centre"),
                            QStringLiteral("100,120"), QStringLiteral("--size"), QStringLiteral("640,480"),
                            QStringLiteral("--mode"), QStringLiteral("imz"), QStringLiteral("--out"), main}).code, 0);
    EXPECT_EQ(QImage(main).size(), QSize(640, 480));
    // --war 99 parses but cannot be rendered, so the exit is 1, not the usage code 2.
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--war"), QStringLiteral("99"),
                            QStringLiteral("--out"), war}).code, 1);
    // An unknown --mode here, and an unknown map subverb below, are usage errors with exit 2.
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("render"), QStringLiteral("--slot"), QStringLiteral("0"),
                            QStringLiteral("--scene"), QStringLiteral("0"), QStringLiteral("--mode"), QStringLiteral("gif"),
                            QStringLiteral("--out"), war}).code, 2);
    EXPECT_EQ(runCliWithIni(game.iniPath(), {QStringLiteral("map"), QStringLiteral("draw")}).code, 2);
}
