// `grp render` and `grp encode` on the demo game's groups.

#include "support/clirun.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

CliRun runGrp(const QStringList& args)
{
    return runCli(QStringList{QStringLiteral("grp")} + args);
}

struct GroupFixture : ::testing::Test {
    TestGame game;
    QString idx = game.file(QStringLiteral("data/hdgrp.idx"));
    QString grp = game.file(QStringLiteral("data/hdgrp.grp"));
    QString col = game.file(QStringLiteral("data/mmap.col"));
    PictureGroup group;
    PaletteTable palette;
    void SetUp() override
    {
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(ReadPictureGroup(idx, grp, group));
        ASSERT_TRUE(ReadPaletteFile(col, palette));
    }
};

} // namespace

TEST_F(GroupFixture, RenderWritesOwnSizeWithAlphaAndPngUnchanged)
{
    const QString out = game.file(QStringLiteral("p0.png"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("0"), QStringLiteral("--out"), out}).code, 0);
    const QImage image(out);
    EXPECT_EQ(image.size(), pictureSize(group[0].data));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // portrait corners are transparent
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), renderRLE8(group[0].data, palette));

    ASSERT_TRUE(isPngPicture(group[2].data));
    const QString png = game.file(QStringLiteral("p2.png"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("2"), QStringLiteral("--out"), png}).code, 0);
    EXPECT_EQ(fileBytes(png), group[2].data);
}

TEST_F(GroupFixture, RenderAllSkipsBlankPicturesAndBlankIndexFails)
{
    ASSERT_TRUE(AppendPictureToGroup(idx, grp, QByteArray(8, '\0')));
    const QString dir = game.file(QStringLiteral("all"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--all"),
                   QStringLiteral("--out"), dir}).code, 0);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), int(group.size()));
    const CliRun blank = runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                           QString::number(group.size()), QStringLiteral("--out"), game.file(QStringLiteral("b.png"))});
    EXPECT_EQ(blank.code, 1);
    EXPECT_TRUE(blank.err.contains(QStringLiteral("blank")));
    EXPECT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("999"), QStringLiteral("--out"), game.file(QStringLiteral("c.png"))}).code, 1);
}

TEST_F(GroupFixture, EncodeAppendsAnAlphaMaskedPicture)
{
    QImage image(20, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 5; x < 15; ++x)
        image.setPixel(x, 2, palette.argb(100));
    const QString png = game.file(QStringLiteral("in.png"));
    ASSERT_TRUE(image.save(png));
    const QByteArray oldIdx = fileBytes(idx);
    ASSERT_EQ(runGrp({QStringLiteral("encode"), png, QStringLiteral("--palette"), col, QStringLiteral("--offset"),
                   QStringLiteral("10,5"), QStringLiteral("--append"), idx, grp}).code, 0);
    PictureGroup after;
    ASSERT_TRUE(ReadPictureGroup(idx, grp, after));
    ASSERT_EQ(after.size(), group.size() + 1);
    EXPECT_TRUE(fileBytes(idx).startsWith(oldIdx));
    RLE8Header h;
    ASSERT_TRUE(ReadRLE8Header(after.back().data, h));
    EXPECT_EQ(h.width, 20);
    EXPECT_EQ(h.xOffset, 10);
    EXPECT_EQ(h.yOffset, 5);
    EXPECT_EQ(after.back().data.mid(8, 5), QByteArray::fromHex("00" "00" "0C" "050A"));  // two empty rows, then skip 5, count 10
    EXPECT_EQ(after.back().data.mid(13, 10), QByteArray(10, char(100)));
    EXPECT_EQ(runGrp({QStringLiteral("encode"), png, QStringLiteral("--palette"), col, QStringLiteral("--offset"),
                   QStringLiteral("x"), QStringLiteral("--append"), idx, grp}).code, 2);
}
