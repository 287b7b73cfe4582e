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
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Runs the grp verb without an ini; every file it needs comes on the command line.
CliRun runGrp(const QStringList& args)
{
    return runCli(QStringList{QStringLiteral("grp")} + args);
}

// Each test gets a fresh demo game, with the hdgrp group and the palette read in process so the
// verbs' output can be compared against them.
struct GroupFixture : ::testing::Test {
    TestGame game;
    // These paths are built from game at construction, which works only because game is declared
    // above them.
    QString idx = game.file(QStringLiteral("data/hdgrp.idx"));
    QString grp = game.file(QStringLiteral("data/hdgrp.grp"));
    QString col = game.file(QStringLiteral("data/mmap.col"));
    PictureGroup group;
    PaletteTable palette;
    void SetUp() override
    {
        ASSERT_TRUE(game.ok());
        ASSERT_TRUE(readPictureGroup(idx, grp, group));
        ASSERT_TRUE(readPaletteFile(col, palette));
    }
};

} // namespace

TEST_F(GroupFixture, RenderWritesOwnSizeWithAlphaAndPngUnchanged)
{
    const QString out = game.file(QStringLiteral("p0.png"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("0"), QStringLiteral("--out"), out}).code, 0);
    const QImage image(out);
    // The PNG has the picture's own size, with no padding.
    EXPECT_EQ(image.size(), pictureSize(group[0].data));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // portrait corners are transparent
    // Equal pixel for pixel to the in-process render, alpha included.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), renderRLE8(group[0].data, palette));

    // Picture 2 is already stored as PNG, so rendering it must write those same bytes.
    ASSERT_TRUE(isPngPicture(group[2].data));
    const QString png = game.file(QStringLiteral("p2.png"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("2"), QStringLiteral("--out"), png}).code, 0);
    EXPECT_EQ(fileBytes(png), group[2].data);
}

TEST_F(GroupFixture, RenderAllSkipsBlankPicturesAndBlankIndexFails)
{
    // Eight zero bytes append a blank picture. group still holds the count from before, so the
    // blank one's index is group.size().
    ASSERT_TRUE(appendPictureToGroup(idx, grp, QByteArray(8, '\0')));
    const QString dir = game.file(QStringLiteral("all"));
    ASSERT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--all"),
                   QStringLiteral("--out"), dir}).code, 0);
    // One file per picture read before the append: the blank one is skipped.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), int(group.size()));
    const CliRun blank = runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                           QString::number(group.size()), QStringLiteral("--out"), game.file(QStringLiteral("b.png"))});
    EXPECT_EQ(blank.code, 1);
    EXPECT_TRUE(blank.err.contains(QStringLiteral("blank")));
    // An index past the end also fails with exit 1.
    EXPECT_EQ(runGrp({QStringLiteral("render"), idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--index"),
                   QStringLiteral("999"), QStringLiteral("--out"), game.file(QStringLiteral("c.png"))}).code, 1);
}

TEST_F(GroupFixture, EncodeAppendsAnAlphaMaskedPicture)
{
    QImage image(20, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // One row of ten pixels in palette colour 100, at x 5 to 14 on row 2; the rest stays
    // transparent.
    for (int x = 5; x < 15; ++x)
        image.setPixel(x, 2, palette.argb(100));
    const QString png = game.file(QStringLiteral("in.png"));
    ASSERT_TRUE(image.save(png));
    const QByteArray oldIdx = fileBytes(idx);
    ASSERT_EQ(runGrp({QStringLiteral("encode"), png, QStringLiteral("--palette"), col, QStringLiteral("--offset"),
                   QStringLiteral("10,5"), QStringLiteral("--append"), idx, grp}).code, 0);
    PictureGroup after;
    ASSERT_TRUE(readPictureGroup(idx, grp, after));
    ASSERT_EQ(after.size(), group.size() + 1);
    // Appending keeps every old index entry and only adds at the end.
    EXPECT_TRUE(fileBytes(idx).startsWith(oldIdx));
    RLE8Header h;
    ASSERT_TRUE(readRLE8Header(after.back().data, h));
    EXPECT_EQ(h.width, 20);
    EXPECT_EQ(h.xOffset, 10);
    EXPECT_EQ(h.yOffset, 5);
    // Row 2's length byte 0C is 12: the skip and count bytes plus the ten pixel bytes checked on
    // the next line.
    EXPECT_EQ(after.back().data.mid(8, 5), QByteArray::fromHex("00" "00" "0C" "050A"));  // two empty rows, then skip 5, count 10
    EXPECT_EQ(after.back().data.mid(13, 10), QByteArray(10, char(100)));
    // A malformed offset is a command-line error and gives exit 2.
    EXPECT_EQ(runGrp({QStringLiteral("encode"), png, QStringLiteral("--palette"), col, QStringLiteral("--offset"),
                   QStringLiteral("x"), QStringLiteral("--append"), idx, grp}).code, 2);
}

// `grp export` writes what the export window writes; `grp import-png` appends
// the files in order in one save, and changes nothing when any file fails.
TEST_F(GroupFixture, ExportThenImportPngAppendsTheSamePictures)
{
    const QString dir = game.file(QStringLiteral("exported"));
    const CliRun exported = runGrp({QStringLiteral("export"), idx, grp, QStringLiteral("--palette"), col, dir});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    // index.ka holds 4 bytes for each picture in the group.
    EXPECT_EQ(fileBytes(dir + QStringLiteral("/index.ka")).size(), qsizetype(group.size()) * 4);
    ASSERT_TRUE(isPngPicture(group[2].data));
    EXPECT_EQ(fileBytes(dir + QStringLiteral("/2.png")), group[2].data);

    const QString png0 = dir + QStringLiteral("/0.png"), png2 = dir + QStringLiteral("/2.png");
    const CliRun kept = runGrp({QStringLiteral("import-png"), idx, grp, QStringLiteral("--palette"), col,
                                QStringLiteral("--keep-png"), png2, png2});
    ASSERT_EQ(kept.code, 0) << kept.err.toStdString();
    RLE8Header h0;
    ASSERT_TRUE(readRLE8Header(group[0].data, h0));
    // Picture 0 is re-encoded with the offsets from its own header, so the appended picture must
    // match it in both render and header.
    const CliRun encoded = runGrp({QStringLiteral("import-png"), idx, grp, QStringLiteral("--palette"), col,
                                   QStringLiteral("--offset"), QStringLiteral("%1,%2").arg(h0.xOffset).arg(h0.yOffset), png0});
    ASSERT_EQ(encoded.code, 0) << encoded.err.toStdString();
    PictureGroup after;
    ASSERT_TRUE(readPictureGroup(idx, grp, after));
    // Three pictures appended in all: the two kept PNGs, then the encoded one.
    ASSERT_EQ(after.size(), group.size() + 3);
    EXPECT_EQ(after[group.size()].data, group[2].data);
    EXPECT_EQ(after[group.size() + 1].data, group[2].data);
    EXPECT_EQ(renderRLE8(after.back().data, palette), renderRLE8(group[0].data, palette));
    EXPECT_EQ(after.back().data.mid(4, 4), group[0].data.mid(4, 4));

    // Baseline for the failure cases: none of them may change either file.
    const QByteArray idxBefore = fileBytes(idx), grpBefore = fileBytes(grp);
    const QString broken = game.file(QStringLiteral("broken.png"));
    // The first 30 bytes of a good PNG make a file that cannot be decoded.
    ASSERT_TRUE(putFile(broken, fileBytes(png0).left(30)));
    const struct {
        const char* name;
        QStringList args;
        int code;
    } failures[] = {
        {"broken PNG after a good one", {idx, grp, QStringLiteral("--palette"), col, png0, broken}, 1},
        {"missing PNG", {idx, grp, QStringLiteral("--palette"), col, game.file(QStringLiteral("none.png"))}, 1},
        {"missing index", {game.file(QStringLiteral("none.idx")), grp, QStringLiteral("--palette"), col, png0}, 1},
        {"no palette", {idx, grp, QStringLiteral("--palette"), game.file(QStringLiteral("none.col")), png0}, 1},
        {"bad offset", {idx, grp, QStringLiteral("--palette"), col, QStringLiteral("--offset"), QStringLiteral("3"), png0}, 2},
        {"no files", {idx, grp, QStringLiteral("--palette"), col}, 2},
    };
    // The first case puts a good file before the broken one. Since nothing is saved when any file
    // fails, the good one must not be appended either.
    for (const auto& f : failures) {
        const CliRun run = runGrp(QStringList{QStringLiteral("import-png")} + f.args);
        EXPECT_EQ(run.code, f.code) << f.name;
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << f.name;
    }
    EXPECT_EQ(fileBytes(idx), idxBefore);
    EXPECT_EQ(fileBytes(grp), grpBefore);
    // A failed run must not create the missing index.
    EXPECT_FALSE(QFileInfo::exists(game.file(QStringLiteral("none.idx"))));

    // broken.png is a file, so exporting into it as a folder fails with exit 1.
    const CliRun unwritable = runGrp({QStringLiteral("export"), idx, grp, QStringLiteral("--palette"), col, broken});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_FALSE(unwritable.err.trimmed().isEmpty());
}
