// PNG decoding by the pack format's alpha rule and by the picture rule (tRNS
// as alpha), checked on the public PngSuite images (tests/data/pngsuite)
// against the test's own PNG reader: every colour type and bit depth, tRNS
// transparency, interlacing, broken files.

#include "core/pictures/pngdecode.h"
#include "core/pictures/pngoracle.h"
#include "support/hexfixture.h"
#include "support/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString suiteDir()
{
    return testDataDir() + QStringLiteral("/pngsuite/");
}

QStringList suiteFiles(const QString& pattern)
{
    return QDir(suiteDir()).entryList({pattern}, QDir::Files, QDir::Name);
}

// What the rule makes of one pixel: alpha kept by the alpha colour types,
// otherwise the colour over black and opaque.
std::array<int, 4> underAlphaRule(const std::array<uint8_t, 4>& p, int colourType)
{
    if (colourType == 4 || colourType == 6)
        return {p[0], p[1], p[2], p[3]};
    return {p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255, 255};
}

std::array<int, 4> channelsOf(QRgb c)
{
    return {qRed(c), qGreen(c), qBlue(c), qAlpha(c)};
}

} // namespace

TEST(PngDecodeSuite, EveryColourTypeAndDepthFollowsTheAlphaRule)
{
    // Non-interlaced files: the basic set, the transparency set (tRNS on grey,
    // truecolour and palette) and the multiple-tRNS palette.
    QStringList files = suiteFiles(QStringLiteral("basn*.png")) + suiteFiles(QStringLiteral("t*.png"));
    ASSERT_EQ(files.size(), 29);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = fileBytes(suiteDir() + name);
        const OraclePng expected = oracleDecodePng(bytes);
        ASSERT_TRUE(expected.ok);
        QImage image;
        QString reason;
        ASSERT_TRUE(decodePng(bytes, image, &reason)) << reason.toStdString();
        ASSERT_EQ(image.format(), QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(expected.width, expected.height));
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const auto want = underAlphaRule(expected.rgba[size_t(y * expected.width + x)], expected.colourType);
                const auto got = channelsOf(image.pixel(x, y));
                for (size_t c = 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(want[c] - got[c]));
            }
        // 16-bit samples and premultiplying may round either way.
        EXPECT_LE(worst, 1);
    }
}

TEST(PngDecodeSuite, TransparencyOfEveryKindIsKeptByThePictureRule)
{
    // Every colour type with its alpha as the file states it, tRNS included;
    // a fully transparent pixel's colour does not matter.
    const QStringList files = suiteFiles(QStringLiteral("basn*.png")) + suiteFiles(QStringLiteral("t*.png"));
    ASSERT_EQ(files.size(), 29);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = fileBytes(suiteDir() + name);
        const OraclePng expected = oracleDecodePng(bytes);
        ASSERT_TRUE(expected.ok);
        QImage image;
        QString reason;
        ASSERT_TRUE(decodePng(bytes, image, &reason, PngAlphaRule::AnyTransparency)) << reason.toStdString();
        ASSERT_EQ(image.format(), QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(expected.width, expected.height));
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const auto& want = expected.rgba[size_t(y * expected.width + x)];
                const auto got = channelsOf(image.pixel(x, y));
                for (size_t c = want[3] == 0 ? 3 : 0; c < 4; ++c)
                    worst = std::max(worst, std::abs(int(want[c]) - got[c]));
            }
        EXPECT_LE(worst, 1);
    }
}

TEST(PngDecodeSuite, AlphaSurvivesOnlyInTheAlphaColourTypes)
{
    // The fifth character of a name is the colour type; every file of the
    // suite with an alpha channel has transparent pixels, and so has every tRNS file.
    for (const QString& name : suiteFiles(QStringLiteral("basn*.png")) + suiteFiles(QStringLiteral("t*.png"))) {
        SCOPED_TRACE(name.toStdString());
        QImage image;
        ASSERT_TRUE(decodePng(fileBytes(suiteDir() + name), image));
        const int colourType = name.mid(4, 1).toInt();
        const bool alphaType = colourType == 4 || colourType == 6;
        bool someTransparent = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                someTransparent |= qAlpha(image.pixel(x, y)) < 255;
        EXPECT_EQ(someTransparent, alphaType);
    }
}

TEST(PngDecodeSuite, InterlacedFilesGiveTheSamePixelsAsTheirPlainTwins)
{
    const QStringList interlaced = suiteFiles(QStringLiteral("basi*.png"));
    ASSERT_EQ(interlaced.size(), 15);
    for (const QString& name : interlaced) {
        SCOPED_TRACE(name.toStdString());
        QImage adam7, plain;
        ASSERT_TRUE(decodePng(fileBytes(suiteDir() + name), adam7));
        ASSERT_TRUE(decodePng(fileBytes(suiteDir() + QString(name).replace(3, 1, QLatin1Char('n'))), plain));
        EXPECT_EQ(adam7, plain);
    }
}

TEST(PngDecodeSuite, BrokenFilesAreRefusedWithAReason)
{
    const QStringList broken = suiteFiles(QStringLiteral("x*.png"));
    ASSERT_EQ(broken.size(), 14);
    for (const QString& name : broken) {
        SCOPED_TRACE(name.toStdString());
        QImage image(4, 4, QImage::Format_ARGB32);
        QString reason;
        EXPECT_FALSE(decodePng(fileBytes(suiteDir() + name), image, &reason));
        EXPECT_TRUE(image.isNull());
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST(PngDecode, CutAndDamagedCopiesOfAGoodFileAreRefused)
{
    const QByteArray good = fileBytes(suiteDir() + QStringLiteral("basn2c08.png"));
    ASSERT_GT(good.size(), 100);
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x01);  // inside IDAT: its checksum no longer holds
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"signature only", good.left(8)},
        {"cut in the image data", good.left(good.size() / 2)},
        {"without IEND", good.left(good.size() - 12)},
        {"one bit flipped", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage image;
        QString reason;
        EXPECT_FALSE(decodePng(c.bytes, image, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST(PngDecode, FileReadNamesThePath)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.png"));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(putFile(broken, fileBytes(suiteDir() + QStringLiteral("xcsn0g01.png"))));
    for (const QString& path : {missing, broken}) {
        QImage image;
        QString reason;
        EXPECT_FALSE(readPngFile(path, image, &reason));
        EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
    }
    QImage image;
    ASSERT_TRUE(readPngFile(suiteDir() + QStringLiteral("basn6a08.png"), image));
    EXPECT_EQ(image.size(), QSize(32, 32));
}
