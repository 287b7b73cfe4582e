/*
 * Checks the r dump verb and the record files in roundtrip on the demo game. A dump prints one
 * JSON object for a slot, holding all its categories, or only the one asked for with --category. A
 * slot that cannot be read gives an object with the slot and an error text, and exit 1. Roundtrip
 * must name each record file as the same, and a file cut short must be reported as differing at
 * the cut.
 */
#include "support/clirun.h"
#include "support/testgame.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(RecordVerbs, DumpPrintsOneJsonObjectPerSlot)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    const CliRun all = runCliWithIni(game.iniPath(), {QStringLiteral("r"), QStringLiteral("dump"), QStringLiteral("--slot"), QStringLiteral("0")});
    EXPECT_EQ(all.code, 0);
    const QJsonObject o = QJsonDocument::fromJson(all.out).object();
    EXPECT_EQ(o[QStringLiteral("slot")].toInt(), 0);
    const QJsonArray categories = o[QStringLiteral("categories")].toArray();
    // The demo's slot 0 has six categories, and index 5 is the shop category whose namepos and
    // first field are checked.
    ASSERT_EQ(categories.size(), 6);
    const QJsonObject shops = categories[5].toObject();
    EXPECT_EQ(shops[QStringLiteral("name")].toString(), QStringLiteral("商店"));
    EXPECT_EQ(shops[QStringLiteral("namepos")].toInt(), -1);
    EXPECT_EQ(shops[QStringLiteral("fields")].toArray()[0].toString(), QStringLiteral("商品0"));

    const CliRun one = runCliWithIni(game.iniPath(), {QStringLiteral("r"), QStringLiteral("dump"), QStringLiteral("--slot"),
                                                   QStringLiteral("2"), QStringLiteral("--category"), QStringLiteral("2")});
    const QJsonArray things = QJsonDocument::fromJson(one.out).object()[QStringLiteral("categories")].toArray();
    ASSERT_EQ(things.size(), 1);
    const QJsonArray items = things[0].toObject()[QStringLiteral("items")].toArray();
    // With --category 2 only that category is printed. Each item is an array of its index then its
    // name, so item 48 is the last of 49.
    EXPECT_EQ(items.size(), 49);
    EXPECT_EQ(items[48].toArray()[1].toString(), QStringLiteral("紫电青霜"));
    EXPECT_EQ(items[48].toArray()[0].toInt(), 48);

    const CliRun missing = runCliWithIni(game.iniPath(), {QStringLiteral("r"), QStringLiteral("dump"), QStringLiteral("--slot"), QStringLiteral("5")});
    EXPECT_EQ(missing.code, 1);
    // Even the failure is printed as JSON on standard output, holding the slot number and the read
    // error.
    EXPECT_EQ(QJsonDocument::fromJson(missing.out).object(),
              (QJsonObject{{QStringLiteral("slot"), 5}, {QStringLiteral("error"), QStringLiteral("读取R文件失败！")}}));
}

TEST(RecordVerbs, RoundtripNamesEveryRecordFile)
{
    TestGame game;
    const CliRun same = runCliWithIni(game.iniPath(), {QStringLiteral("roundtrip")});
    const QStringList lines = QString::fromUtf8(same.out).split(QLatin1Char('\n'));
    for (const char* file : {"data/ranger.idx", "data/ranger.grp", "save/r1.grp", "save/r2.idx", "data/list/leave.bin",
                             "data/list/effect.bin", "data/list/match.bin", "data/list/exp.bin"})
        EXPECT_TRUE(lines.contains(QStringLiteral("same ") + QString::fromLatin1(file))) << file;

    // Cutting match.bin to 598 bytes makes roundtrip report the difference at offset 598, the cut
    // point, and exit 1.
    QFile::resize(game.file(QStringLiteral("data/list/match.bin")), 598);
    const CliRun differs = runCliWithIni(game.iniPath(), {QStringLiteral("roundtrip")});
    EXPECT_EQ(differs.code, 1);
    EXPECT_TRUE(QString::fromUtf8(differs.out).contains(QStringLiteral("differs data/list/match.bin at 598")));
}
