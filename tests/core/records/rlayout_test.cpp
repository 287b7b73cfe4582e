/*
 * Tests how an R definition text of eight space-separated pieces is parsed and how a layout's
 * terms become lines, an item size, labels and a name line. Also tests how loadRLayout reads
 * categories and definitions from the R_Modify section of an ini file, including the error it
 * reports.
 */
#include "rfixtures.h"
#include "core/config/gamecontext.h"
#include "core/model/inifile.h"
#include "core/records/rfile.h"
#include "core/records/rlines.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RLayout, DocumentedExampleHasThreeLinesOf52Bytes)
{
    const TRini l = exampleLayout();
    const std::vector<RLineShape> lines = rLineShapes(l);
    // The group term and the count term after it, whose first two pieces are 0, form one line of
    // 10 repetitions with 2 members: 2 + 10 + 10 × (2 + 2) = 52 bytes.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].head, 2);
    EXPECT_EQ(lines[2].repetitions, 10);
    EXPECT_EQ(lines[2].members, 2);
    EXPECT_EQ(rItemSize(l), 52);
    EXPECT_EQ(rNameLine(l), 1);
    EXPECT_EQ(l.Rterm[2].quote, 3);
    EXPECT_EQ(l.Rterm[1].name, QStringLiteral("姓名"));
}

TEST(RLayout, LabelsNumberOnlyRepeatedGroups)
{
    const QStringList labels = rLayoutLabels(exampleLayout());
    // Two single fields plus 10 repetitions of 2 members give 22 labels; only the repeated members
    // carry their repetition number.
    ASSERT_EQ(labels.size(), 22);
    EXPECT_EQ(labels[0], QStringLiteral("编号"));
    EXPECT_EQ(labels[2], QStringLiteral("物品0"));
    EXPECT_EQ(labels[3], QStringLiteral("数量0"));
    EXPECT_EQ(labels[4], QStringLiteral("物品1"));
    EXPECT_EQ(labels[21], QStringLiteral("数量9"));
}

TEST(RLayout, DefinitionNeedsExactlyEightPieces)
{
    const struct {
        const char* value;
        bool parses;
        int datalen;  // 0 with empty texts: the definition was left empty
    } cases[] = {
        {"1  1 2 0 0 -1 a b", true, 2},  // empty pieces dropped
        {"1 1 2 0 0 -1 a", true, 0},
        {"1 1 2 0 0 -1 a note with blanks", true, 0},
        {"1 x 2 0 0 -1 a b", false, 0},
    };
    for (const auto& c : cases) {
        TRtermini t;
        // A nonzero start value shows whether a parse that leaves the definition empty resets it.
        t.datalen = 99;
        QString error;
        EXPECT_EQ(parseRDefinition(QString::fromUtf8(c.value), t, &error), c.parses) << c.value;
        EXPECT_EQ(error.isEmpty(), c.parses) << c.value;
        if (c.parses) {
            EXPECT_EQ(t.datalen, c.datalen) << c.value;
            EXPECT_EQ(t.name.isEmpty(), c.datalen == 0) << c.value;
        }
    }
}

TEST(RLayout, BrokenGroupHeadDropsTheWholeGroup)
{
    // The note with a blank leaves the head all zero: its group takes no bytes.
    TRini l = exampleLayout();
    l.Rterm[2] = TRtermini{};
    l.Rterm[2].quote = 0;
    // Without its head the count member makes no line either, leaving 2 + 10 = 12 bytes.
    EXPECT_EQ(rLineShapes(l).size(), 2u);
    EXPECT_EQ(rItemSize(l), 12);
}

TEST(RLayout, LoadsFromIniAndStopsAtANonIntegerPiece)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vastor.ini"));
    const QString s = QStringLiteral("R_Modify");
    IniFile::writeKey(path, s, QStringLiteral("TypeNumber"), QStringLiteral("3"));
    IniFile::writeKey(path, s, QStringLiteral("typename0"), QStringLiteral("人物"));
    IniFile::writeKey(path, s, QStringLiteral("typedataitem0"), QStringLiteral("3"));
    IniFile::writeKey(path, s, QStringLiteral("data(0,0)"), QStringLiteral("1 1 2 0 0 -1 编号 n"));
    IniFile::writeKey(path, s, QStringLiteral("data(0,1)"), QStringLiteral("1 1 10 1 1 -1 姓名 有 空格"));
    IniFile::writeKey(path, s, QStringLiteral("data(0,2)"), QStringLiteral("1 1 10 1 1 -1 外号 n"));
    IniFile::writeKey(path, s, QStringLiteral("typename1"), QStringLiteral("物品"));
    IniFile::writeKey(path, s, QStringLiteral("typedataitem1"), QStringLiteral("2"));
    IniFile::writeKey(path, s, QStringLiteral("data(1,0)"), QStringLiteral("1 1 2 0 0 -1 编号 n"));
    IniFile::writeKey(path, s, QStringLiteral("data(1,1)"), QStringLiteral("1 1 2 0 zero -1 坏 n"));
    IniFile::writeKey(path, s, QStringLiteral("typename2"), QStringLiteral("场景"));

    GameContext ctx;
    ctx.config.iniPath = path;
    QString error;
    // The note of term 1 in category 0 contains a blank, so that term has nine pieces and parses
    // as all zero. Term 1 of category 1 has a non-integer piece, which fails the load with the
    // section and key in the error.
    EXPECT_FALSE(loadRLayout(ctx.config, ctx.records, &error));
    EXPECT_EQ(error, QStringLiteral("[R_Modify] data(1,1): 'zero' is not an integer"));
    ASSERT_EQ(ctx.records.RLayout.size(), 3u);
    EXPECT_EQ(ctx.records.RTypeNames, (QStringList{QStringLiteral("人物"), QStringLiteral("物品"), QString()}));
    // Even after the failure all three categories are kept; the third has a name but no
    // typedataitem key, so it counts 0 fields.
    EXPECT_EQ(ctx.records.RTypeFieldCounts, (std::vector<int32_t>{3, 2, 0}));
    EXPECT_EQ(ctx.records.RLayout[0].Rterm[1].datalen, 0);  // nine pieces: all zero
    EXPECT_EQ(rNameLine(ctx.records.RLayout[0]), 1);         // the name moves to 外号, now line 1
    EXPECT_EQ(ctx.records.RLayout[1].Rterm[0].datalen, 2);   // filled before the bad piece
    EXPECT_EQ(ctx.records.RLayout[1].Rterm[1].datalen, 0);
}
