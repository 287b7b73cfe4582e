// What the picture viewer computes without a window: thumbnail sizes, bulk
// offsets, the configured group list; and the demo groups it is judged on.

#include "support/testgame.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/picturegrid.h"
#include "core/pictures/picturegroupedit.h"
#include "core/pictures/picturelist.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <gtest/gtest.h>

namespace {

// Builds the eight-byte head that readRLE8Header takes: width, height, x offset and y offset, each
// a little-endian 16-bit value, with negative numbers keeping their low 16 bits.
QByteArray header(int w, int h, int x, int y)
{
    QByteArray out;
    for (int v : {w, h, x, y})
        out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    return out;
}

TEST(ThumbnailSize, keepsOrScalesToTheLimitingSide)
{
    struct Case { QSize picture; int cell; QSize shown; };
    // In these cases the shown width stays within the cell and the height within 90, and the side
    // that overshoots more sets the scale. For example, 150 x 180 overshoots 180/90 = 2 against
    // 150/108 ≈ 1.4, so the width becomes 150 * 90 / 180 = 75.
    const Case cases[] = {
        {{36, 18}, 108, {36, 18}},     // fits
        {{108, 90}, 108, {108, 90}},   // fits exactly
        {{300, 50}, 108, {108, 18}},   // wide: height round(50 * 108 / 300)
        {{1, 400}, 108, {1, 90}},      // tall: width at least 1
        {{400, 1}, 108, {108, 1}},
        {{200, 100}, 108, {108, 54}},
        {{150, 180}, 108, {75, 90}},   // 150 * 90 / 180 = 75
        {{5, 900}, 108, {0 + 1, 90}},  // 0.5 rounds to even (0), then the 1-pixel minimum
        {{30, 180}, 108, {15, 90}},
        {{ 9, 60}, 6, {6, 40}},        // cell-limited: 60 / 90 < 9 / 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailSize(c.picture, c.cell), c.shown) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(thumbnailSize({3, 180}, 108), QSize(2, 90));    // 1.5 -> 2 (even)
    EXPECT_EQ(thumbnailSize({5, 180}, 108), QSize(2, 90));    // 2.5 -> 2 (even)
}

TEST(ApplyOffsets, operatorsWrapTo16BitsAndSkipPng)
{
    // The group holds two RLE8 heads, a five-byte blob too short for a head, and bytes starting
    // with the PNG signature; only the first two pictures may change.
    PictureGroup g = {makePicture(header(4, 4, 100, -7)), makePicture(header(4, 4, -9, 3)), makePicture(QByteArray(5, 'x')),
                      makePicture(QByteArray::fromHex("89504E470D0A1A0A0000"))};
    const PictureGroup original = g;
    auto x = [&](int i) { RLE8Header h; readRLE8Header(g[size_t(i)].data, h); return h.xOffset; };
    auto y = [&](int i) { RLE8Header h; readRLE8Header(g[size_t(i)].data, h); return h.yOffset; };
    // With nullopt for y only the x offsets change: 100 / 2 = 50, and -9 / 2 truncates to -4.
    ASSERT_TRUE(applyOffsets(g, 5, -3, OffsetOperator::Divide, 2, std::nullopt));
    EXPECT_EQ(x(0), 50);
    EXPECT_EQ(x(1), -4);  // toward zero
    EXPECT_EQ(y(0), -7);
    // 50 * 1000 = 50000 exceeds int16, so the stored x keeps only its low 16 bits, while -7 * 1000
    // = -7000 still fits.
    ASSERT_TRUE(applyOffsets(g, 0, 0, OffsetOperator::Multiply, 1000, 1000));
    EXPECT_EQ(x(0), int16_t(50000 & 0xFFFF));
    EXPECT_EQ(y(0), int16_t(-7000));
    ASSERT_TRUE(applyOffsets(g, 1, 1, OffsetOperator::Set, 12, std::nullopt));
    EXPECT_EQ(x(1), 12);
    EXPECT_EQ(g[2].data, original[2].data);
    EXPECT_EQ(g[3].data, original[3].data);
    const PictureGroup before = g;
    QString error;
    // A y divisor of 0 makes the whole call fail, and the check comes before x is divided by 3.
    EXPECT_FALSE(applyOffsets(g, 0, 3, OffsetOperator::Divide, 3, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(g[0].data, before[0].data);  // refused before anything changed
    // An operator sign maps to its value, and an unknown sign gives an empty optional.
    EXPECT_EQ(offsetOperatorFromText(QStringLiteral("-")), OffsetOperator::Subtract);
    EXPECT_FALSE(offsetOperatorFromText(QStringLiteral("%")));
}

TEST(ConfiguredPictureGroups, listThenNumberedBattleGroups)
{
    GameContext ctx;
    // One listed group followed by fightnum battle groups gives 1 + 124 = 125 entries.
    ctx.config.files.pictureList.resize(1);
    ctx.config.files.pictureList[0] = {QStringLiteral("a.idx"), QStringLiteral("a.grp"), QStringLiteral("甲"), {}};
    ctx.config.files.fightnum = 124;
    // The three stars become the battle number padded to three digits. Entry i after the list is
    // battle i - 1, so entry 8 is fight007, and the shown name gets the unpadded number.
    ctx.config.files.fightname = {QStringLiteral("f\\fight***.idx"), QStringLiteral("f\\fight***.grp"), QStringLiteral("战斗")};
    const auto groups = configuredPictureGroups(ctx.config);
    ASSERT_EQ(groups.size(), 125u);
    EXPECT_EQ(groups[8].grp, QStringLiteral("f\\fight007.grp"));
    EXPECT_EQ(groups[8].name, QStringLiteral("战斗7"));
    EXPECT_EQ(groups[11].idx, QStringLiteral("f\\fight010.idx"));
    EXPECT_EQ(groups[124].idx, QStringLiteral("f\\fight123.idx"));
    // The entry points at the configuration's own section list, so the addresses compare equal.
    EXPECT_EQ(groups[0].sections, &ctx.config.files.pictureList[0].sections);
}

TEST(DemoGroups, tilesAreAnchoredDiamondsAndEveryPictureDraws)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    PaletteTable palette;
    // The palette and the map tile group are found through the demo game's loaded configuration.
    ASSERT_TRUE(readPaletteFile(ctx.config.gameFile(ctx.config.files.palette), palette));
    PictureGroup smap;
    ASSERT_TRUE(readPictureGroup(ctx.config.gameFile(ctx.config.files.SMAPIDX), ctx.config.gameFile(ctx.config.files.SMAPGRP), smap));
    const TGRPlistSection& sections = ctx.config.files.pictureList.at(0).sections;
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(sections[0].begin, 0);
    // The first section must start at picture 0, and its end gives how many ground tiles are
    // checked.
    for (int i = 0; i < sections[0].end; ++i) {  // ground tiles first
        RLE8Header h;
        ASSERT_TRUE(readRLE8Header(smap[size_t(i)].data, h));
        EXPECT_EQ(QSize(h.width, h.height), QSize(36, 18));
        EXPECT_EQ(QPoint(h.xOffset, h.yOffset), QPoint(18, 17));
        const QImage tile = renderRLE8(smap[size_t(i)].data, palette);
        // Point (0, 0), outside the diamond, stays transparent, while the two points on the
        // diamond are drawn opaque.
        EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(tile.pixel(1, 8)), 255);  // the diamond's left corner
        EXPECT_EQ(qAlpha(tile.pixel(17, 17)), 255);
    }
    // Every configured group must read, be non-empty, and give a thumbnail for each of its
    // pictures.
    for (const auto& g : configuredPictureGroups(ctx.config)) {
        PictureGroup group;
        ASSERT_TRUE(readPictureGroup(ctx.config.gameFile(g.idx), ctx.config.gameFile(g.grp), group))
            << g.grp.toStdString();
        EXPECT_FALSE(group.empty());
        for (const Tgrppic& p : group)
            EXPECT_FALSE(pictureThumbnailImage(p.data, palette, Qt::white).isNull()) << g.grp.toStdString();
    }
}

} // namespace
