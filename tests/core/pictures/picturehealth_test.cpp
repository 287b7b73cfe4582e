// Pictures whose headers their bytes cannot back are damaged, and nothing
// sizes an image from such a header; healthy pictures (the demo game's, and
// the best a real encoder can compress) never are.

#include "support/damagedpictures.h"
#include "support/testgame.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzpack.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "core/pictures/picturegrid.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturehealth.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/pngdecode.h"
#include "core/pictures/pngexport.h"
#include "core/pictures/rle8.h"

#include <QDirIterator>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Each int is cut to one byte, so 0xFF and -1 give the same result.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// An RLE8 header of the given size followed by `rows` empty rows.
QByteArray rle8(int width, int height, int rows)
{
    // Width sits at byte 0 and height at byte 2 as 16-bit little-endian values; the other header
    // bytes are zero.
    QByteArray out(8, '\0');
    qToLittleEndian<qint16>(qint16(width), out.data());
    qToLittleEndian<qint16>(qint16(height), out.data() + 2);
    return out + QByteArray(rows, '\0');
}

enum class Kind { Rle8, Png, Jpeg };

struct DamagedCase {
    const char* name;
    Kind kind;
    QByteArray data;
    PictureDamage damage;
};

// The RLE8 size cases bracket a pixel limit of 8192 × 8192 = 67,108,864. For example 8192 × 8193 =
// 67,117,056 and 32767 × 2049 = 67,139,583 are both over it, while exactlyAtThePixelLimit below
// sits on it.
std::vector<DamagedCase> damagedCases()
{
    return {
        {"heightPastTheRowsHeld", Kind::Rle8, bytes({4, 0, 5, 0, 0, 0, 0, 0, 0, 0}), PictureDamage::MissingRows},
        {"headerWithoutRowData", Kind::Rle8, rle8(10, 10, 0), PictureDamage::MissingRows},
        {"lastRowCutShort", Kind::Rle8, bytes({3, 0, 2, 0, 0, 0, 0, 0, 3, 0, 1, 5, 3, 0, 1}), PictureDamage::MissingRows},
        {"negativeWidth", Kind::Rle8, rle8(-1, 1, 1), PictureDamage::NegativeSize},
        {"negativeHeight", Kind::Rle8, rle8(4, -10, 2), PictureDamage::NegativeSize},
        {"thirtyThousandSquareInAFewBytes", Kind::Rle8, rle8(30000, 30000, 40), PictureDamage::TooLarge},
        {"rowsHeldButPastThePixelLimit", Kind::Rle8, rle8(8192, 8193, 8193), PictureDamage::TooLarge},
        {"widestHeaderPastThePixelLimit", Kind::Rle8, rle8(32767, 2049, 2049), PictureDamage::TooLarge},
        {"pngThirtyThousandSquare", Kind::Png, pngClaiming(30000, 30000), PictureDamage::TooLarge},
        {"pngWidthPastTheFormat", Kind::Png, pngClaiming(0x80000000u, 1), PictureDamage::TooLarge},
        {"pngZeroWidth", Kind::Png, pngClaiming(0, 5), PictureDamage::ZeroSize},
        {"pngSignatureOnly", Kind::Png, QByteArray("\x89PNG\r\n\x1a\n", 8), PictureDamage::NoHeader},
        {"pngCutInsideItsHeader", Kind::Png, pngClaiming(1, 1).left(24), PictureDamage::NoHeader},
        {"pngMorePixelsThanItsBytesInflateTo", Kind::Png, pngClaiming(2000, 2000), PictureDamage::DataTooShort},
        {"jpegSixtyThousandSquare", Kind::Jpeg, jpegClaiming(60000, 60000), PictureDamage::TooLarge},
        {"jpegZeroWidth", Kind::Jpeg, jpegClaiming(0, 8), PictureDamage::ZeroSize},
        {"jpegWithoutAFrameHeader", Kind::Jpeg, bytes({0xFF, 0xD8, 0xFF, 0xD9}), PictureDamage::NoHeader},
    };
}

} // namespace

// Each damaged picture is reported with its reason, and every path that
// would size an image from its header gives nothing instead.
TEST(PictureHealth, damagedHeadersAreReportedAndNeverSizeAnImage)
{
    PaletteTable palette;
    for (const DamagedCase& c : damagedCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.isEmpty());
        // JPEG cases are checked only with picDataHealth; RLE8 and PNG go through
        // groupPictureHealth, which handles both.
        const PictureHealth health = c.kind == Kind::Jpeg ? picDataHealth(c.data) : groupPictureHealth(c.data);
        EXPECT_EQ(health.damage, c.damage);
        EXPECT_TRUE(health.damaged());
        EXPECT_FALSE(health.reason.isEmpty());
        EXPECT_FALSE(pictureDamageText(health.damage).isEmpty());
        if (c.kind == Kind::Jpeg) {
            // For JPEG the only decoding path checked is decodePicData.
            EXPECT_TRUE(decodePicData(newPicData(c.data)).isNull());
            continue;
        }
        // The thumbnail path must give a null image for both RLE8 and PNG damage before any
        // allocation is sized from the header.
        EXPECT_TRUE(pictureThumbnailImage(c.data, palette, Qt::white).isNull());
        if (c.kind == Kind::Rle8) {
            EXPECT_TRUE(bitmapFromRLE8(c.data, palette).isNull());
            EXPECT_TRUE(renderRLE8(c.data, palette).isNull());
            QByteArray png;
            QString reason;
            // Exporting a damaged RLE8 picture to PNG must fail and say why.
            EXPECT_FALSE(pictureToPng(c.data, palette, png, &reason));
            EXPECT_FALSE(reason.isEmpty());
        } else {
            // All three health checks must agree on the same damage for a PNG.
            EXPECT_EQ(picDataHealth(c.data).damage, c.damage);
            EXPECT_EQ(pngDataHealth(c.data).damage, c.damage);
            EXPECT_TRUE(bitmapFromPng(c.data).isNull());
            EXPECT_TRUE(loadPngFrame(c.data).isNull());
            EXPECT_TRUE(decodePicData(newPicData(c.data)).isNull());
            QImage decoded;
            EXPECT_FALSE(decodePng(c.data, decoded));
        }
    }
}

// What draws nothing is empty rather than damaged, the limit itself is
// allowed, and a real encoder's best compression stays within the PNG bound.
TEST(PictureHealth, healthyEdgesAreNotDamaged)
{
    // A 2048 × 2048 all-zero mono image is about as compressible as a PNG gets, so the
    // data-too-short rule must still accept it.
    QImage blankMono(2048, 2048, QImage::Format_Mono);
    blankMono.fill(0);
    QImage clear(1024, 1024, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    const struct {
        const char* name;
        Kind kind;
        QByteArray data;
    } cases[] = {
        {"noBytes", Kind::Rle8, QByteArray()},
        {"shorterThanAHeader", Kind::Rle8, bytes({5, 0, 5})},
        {"blankPlaceholder", Kind::Rle8, rle8(0, 0, 0)},
        {"widthZeroWithItsRows", Kind::Rle8, rle8(0, 3, 3)},
        {"heightZero", Kind::Rle8, rle8(12, 0, 0)},
        {"exactlyAtThePixelLimit", Kind::Rle8, rle8(8192, 8192, 8192)},
        {"widestRow", Kind::Rle8, rle8(32767, 1, 1)},
        {"uniformMonoPng", Kind::Png, encodedImage(blankMono, "PNG")},
        {"clearTruecolourPng", Kind::Png, encodedImage(clear, "PNG")},
        {"jpeg", Kind::Jpeg, encodedImage(photo, "JPEG")},
        {"neitherPngNorJpeg", Kind::Jpeg, QByteArray("GIF89a....")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureHealth health = c.kind == Kind::Jpeg ? picDataHealth(c.data) : groupPictureHealth(c.data);
        EXPECT_FALSE(health.damaged()) << health.reason.toStdString();
        EXPECT_TRUE(health.reason.isEmpty());
        if (c.kind == Kind::Png) {
            EXPECT_FALSE(picDataHealth(c.data).damaged());
            EXPECT_FALSE(pngDataHealth(c.data).damaged());
        }
    }
    QImage decoded;
    // The blank mono PNG decodes at full size, so neither the pixel limit nor the compression
    // bound blocks it.
    EXPECT_TRUE(decodePng(encodedImage(blankMono, "PNG"), decoded));
    EXPECT_EQ(decoded.size(), QSize(2048, 2048));
}

// Counts the file cannot hold are refused by the readers before anything is
// sized from them.
TEST(PictureHealth, countsPastTheFileSizeAreRefused)
{
    Timz pack;
    QString reason;
    // A count of 0x7fffffff in an 8-byte file must fail before anything is sized from it.
    EXPECT_FALSE(readImzPack(bytes({0xFF, 0xFF, 0xFF, 0x7F, 8, 0, 0, 0}), pack, &reason));
    EXPECT_TRUE(pack.imzPNG.empty());
    EXPECT_FALSE(reason.isEmpty());

    // One entry at 8: x, y, then a frame count of 16 million in a 16-byte file.
    reason.clear();
    // The count bytes 0,0,0,1 read as 0x01000000 = 16,777,216; at 8 bytes a pair that needs about
    // 134 million bytes, in a 16-byte file.
    EXPECT_FALSE(readImzPack(bytes({1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), pack, &reason));
    EXPECT_TRUE(pack.imzPNG.empty());
    EXPECT_FALSE(reason.isEmpty());

    std::vector<TPicdata> pics;
    reason.clear();
    // The same absurd count in an 8-byte pic file is refused as well.
    EXPECT_FALSE(readPicBytes(bytes({0xFF, 0xFF, 0xFF, 0x7F, 20, 0, 0, 0}), pics, &reason));
    EXPECT_TRUE(pics.empty());
    EXPECT_FALSE(reason.isEmpty());
}

// Every picture the demo game ships: its picture groups, pack frames, PNG
// folders and pic files.
TEST(PictureHealth, noPictureOfTheDemoGameIsDamaged)
{
    TestGame game;
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    std::vector<std::pair<QString, QString>> groups;
    for (const PictureListEntry& e : ctx.config.files.pictureList)
        groups.emplace_back(ctx.config.gameFile(e.idx), ctx.config.gameFile(e.grp));
    for (QDirIterator it(game.file(QStringLiteral("data")), {QStringLiteral("fight*.idx")}); it.hasNext();) {
        const QString idx = it.next();
        // chopped(3) drops "idx", so "fight1.idx" pairs with "fight1.grp".
        groups.emplace_back(idx, idx.chopped(3) + QStringLiteral("grp"));
    }
    int checked = 0;
    const auto expectHealthy = [&](const PictureHealth& h, const QString& where) {
        EXPECT_FALSE(h.damaged()) << where.toStdString() << ": " << h.reason.toStdString();
        ++checked;
    };
    // At least five groups must be found, so a broken config or search cannot pass by finding
    // nothing.
    ASSERT_GE(groups.size(), 5u);
    for (const auto& [idx, grp] : groups) {
        PictureGroup group;
        ASSERT_TRUE(readPictureGroup(idx, grp, group)) << grp.toStdString();
        for (size_t i = 0; i < group.size(); ++i)
            expectHealthy(groupPictureHealth(group[i].data), grp + QStringLiteral(" #%1").arg(i));
    }
    for (QDirIterator it(game.dir(), {QStringLiteral("*.imz")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        Timz pack;
        ASSERT_TRUE(readImzPackFile(path, pack)) << path.toStdString();
        for (const TimzPng& e : pack.imzPNG)
            for (const TPNGdata& frame : e.framedata)
                expectHealthy(pngDataHealth(frame.data), path);
    }
    for (QDirIterator it(game.dir(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        expectHealthy(pngDataHealth(f.readAll()), path);
    }
    for (QDirIterator it(game.dir(), {QStringLiteral("*.pic")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        std::vector<TPicdata> pics;
        ASSERT_TRUE(readPicFile(path, pics)) << path.toStdString();
        for (const TPicdata& p : pics)
            expectHealthy(picDataHealth(p.data), path);
    }
    // Over 200 checked pictures proves that the scans actually reached the game's files.
    EXPECT_GT(checked, 200);
}
