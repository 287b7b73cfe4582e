// The demo game's packs: entry i mirrors picture i of the picture group the
// same map draws from, so maps look alike in all three picture modes.

#include "support/testgame.h"
#include "core/demo/demopicturesparts.h"
#include "core/pictures/imzfile.h"
#include "core/pictures/imzfolder.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"

#include <gtest/gtest.h>

TEST(ImzDemo, ScenePackMirrorsTheSceneGroupAndAnimates)
{
    // Loads the demo game, whose config names the scene picture group files and the scene pack
    // file used below.
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    PictureGroup group;
    ASSERT_TRUE(readPictureGroup(ctx.config.gameFile(ctx.config.files.SMAPIDX), ctx.config.gameFile(ctx.config.files.SMAPGRP), group));
    TImzFile pack(ctx.config.iniPath);
    ASSERT_TRUE(pack.readImzFromFile(ctx.config.gameFile(ctx.config.files.SMAPIMZ)));
    const Timz& imz = pack.imzFile;
    // Pack entry i must carry the same x and y offsets as the RLE8 header of group picture i, and
    // exactly three more entries follow the group.
    ASSERT_EQ(imz.imzPNG.size(), group.size() + 3);  // torch, flag and fire follow
    for (size_t i = 0; i < group.size(); ++i) {
        RLE8Header h;
        ASSERT_TRUE(readRLE8Header(group[i].data, h)) << i;
        EXPECT_EQ(imz.imzPNG[i].x, h.xOffset) << i;
        EXPECT_EQ(imz.imzPNG[i].y, h.yOffset) << i;
    }
    const auto ground = demopictures::sceneGroundTiles();
    int animated = 0;
    for (size_t i = 0; i < ground.size(); ++i)
        if (ground[i].name.endsWith(QStringLiteral("水"))) {
            EXPECT_EQ(imz.imzPNG[i].framedata.size(), 4u) << i;
            ++animated;
        }
    EXPECT_EQ(animated, 2);
    // Zero failed frames means every frame in the pack decodes.
    EXPECT_EQ(pack.readAllPNG(), 0);

    Timz folder;
    ASSERT_TRUE(readImzFolder(ctx.config.gameFile(ctx.config.files.SMAPPNGPATH), imzIndexFileName(ctx.config.iniPath), folder));
    // The loose PNG folder, read with its index file, must pack to exactly the same bytes as the
    // .imz file.
    EXPECT_EQ(imzPackBytes(folder), imzPackBytes(imz));
}

TEST(ImzDemo, PicFilesHoldPngAndJpegPicturesAndPortraits)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    std::vector<TPicdata> pics;
    // pictype 1 is counted as PNG and any other value as JPEG.
    ASSERT_TRUE(readPicFile(game.file(QStringLiteral("data/qzpic.pic")), pics));
    int png = 0, jpeg = 0;
    for (const TPicdata& p : pics)
        (p.pictype == 1 ? png : jpeg)++;
    EXPECT_GE(png, 2);
    EXPECT_GE(jpeg, 2);
    ASSERT_FALSE(ctx.config.files.headpicname.isEmpty());
    std::vector<TPicdata> heads;
    ASSERT_TRUE(readPicFile(ctx.config.gameFile(ctx.config.files.headpicname), heads));
    EXPECT_GE(heads.size(), 6u);
    QByteArray portrait;
    // Reading entry 3 on its own must give the same bytes as reading the whole file and taking
    // entry 3.
    ASSERT_TRUE(readPicEntry(ctx.config.gameFile(ctx.config.files.headpicname), 3, portrait));
    EXPECT_EQ(portrait, heads[3].data);
}
