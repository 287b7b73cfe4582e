// The R file pair and the remake lists read from hand-made bytes (tests/data/records).
#include "support/hexfixture.h"
#include "core/config/gamecontext.h"
#include "support/testfiles.h"
#include "core/model/inifile.h"
#include "core/records/values.h"
#include "core/records/remakelists.h"
#include "core/records/rfile.h"
#include "core/records/rlayout.h"

#include <gtest/gtest.h>

namespace {

// Reaches one raw value by category, item, line, repetition and member, with no bounds checks, so
// every index must exist in f.
const TRdatasingle& value(const TRFile& f, int c, int item, int line, int rep = 0, int member = 0)
{
    return f.Rtype[size_t(c)].Rdata[size_t(item)].Rdataline[size_t(line)].Rarray[size_t(rep)].dataarray[size_t(member)];
}

} // namespace

TEST(RecordsGolden, LayoutAndRFilePair)
{
    const WrittenFixture w("records/rfile.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    GameContext ctx;
    // ctx starts empty, so type names and layouts come from the fixture's Vastor.ini alone.
    loadRLayout(ctx.records, IniFile(w.path("Vastor.ini")));
    ASSERT_EQ(ctx.records.RTypeNames, (QStringList{QStringLiteral("人物"), QStringLiteral("物品")}));
    ASSERT_EQ(ctx.records.RLayout.size(), 2u);
    // rItemSize gives an item's byte size from its layout: 14 bytes for category 0 and 8 for
    // category 1.
    EXPECT_EQ(rItemSize(ctx.records.RLayout[0]), 14);
    EXPECT_EQ(rItemSize(ctx.records.RLayout[1]), 8);
    // Term 2 of category 1 comes back as a blank term, with zero counts and no name.
    const TRtermini& blank = ctx.records.RLayout[1].Rterm[2];
    EXPECT_EQ(std::tuple(blank.datanum, blank.incnum, blank.datalen, blank.name), std::tuple(0, 0, 0, QString()));
    EXPECT_EQ(ctx.records.RLayout[0].Rterm[2].quote, 1);
    EXPECT_EQ(ctx.records.RLayout[0].Rterm[1].name, QStringLiteral("姓名"));

    TRFile f;
    ASSERT_TRUE(readRFile(w.path("r.idx"), w.path("r.grp"), ctx.records.RLayout, f));
    locateNameLines(ctx.records.RLayout, f);
    ASSERT_EQ(f.Rtype.size(), 2u);
    ASSERT_EQ(f.Rtype[0].Rdata.size(), 2u);
    ASSERT_EQ(f.Rtype[1].Rdata.size(), 3u);
    EXPECT_EQ(f.Rtype[0].namepos, 1);
    EXPECT_EQ(f.Rtype[1].namepos, 1);

    struct Number { int c, item, line, rep, member; int64_t expected; };
    const Number numbers[] = {
        {0, 0, 0, 0, 0, 0},  {0, 0, 2, 0, 0, 2}, {0, 0, 2, 0, 1, 5},   {0, 0, 2, 1, 0, -1}, {0, 0, 2, 1, 1, 0},
        {0, 1, 0, 0, 0, 1},  {0, 1, 2, 0, 0, 0}, {0, 1, 2, 0, 1, 1},   {0, 1, 2, 1, 0, 1},  {0, 1, 2, 1, 1, -128},
        {1, 0, 0, 0, 0, 100000}, {1, 1, 0, 0, 0, -1}, {1, 2, 0, 0, 0, 7},
    };
    for (const Number& n : numbers)
        EXPECT_EQ(getValueNumber(value(f, n.c, n.item, n.line, n.rep, n.member)), n.expected)
            << n.c << " " << n.item << " " << n.line << " " << n.rep << " " << n.member;
    const int gbk = 0;
    EXPECT_EQ(getValueText(value(f, 0, 0, 1), gbk), QStringLiteral("张三"));
    EXPECT_EQ(getValueText(value(f, 0, 1, 1), gbk), QStringLiteral("李四五"));
    EXPECT_EQ(getValueText(value(f, 1, 0, 1), gbk), QStringLiteral("剑"));
    EXPECT_EQ(getValueText(value(f, 1, 1, 1), gbk), QStringLiteral("刀"));
    EXPECT_EQ(getValueText(value(f, 1, 2, 1), gbk), QStringLiteral("abcd"));
    // That member is one byte wide, so reading it as -128 shows single bytes are taken as signed.
    EXPECT_EQ(value(f, 0, 1, 2, 1, 1).datalen, 1);

    QByteArray idx, grp;
    // rFileBytes rebuilds both files from the parsed TRFile; byte equality with the fixture shows
    // that reading and then writing loses nothing.
    rFileBytes(f, idx, grp);
    EXPECT_EQ(idx, w.bytes("r.idx"));
    EXPECT_EQ(grp, w.bytes("r.grp"));
}

TEST(RecordsGolden, RemakeListsFillTheirTablesFromTheStart)
{
    const WrittenFixture w("records/remakelists.hex");
    ASSERT_TRUE(w.ok) << w.fx.error().toStdString();
    GameContext ctx;
    // The game path ends in a slash, and the list names use backslashes; this is the form gameFile
    // receives here.
    ctx.config.run.gamepath = w.dir.path() + QLatin1Char('/');
    ctx.config.files.Leave = QStringLiteral("list\\leave.bin");
    ctx.config.files.Effect = QStringLiteral("list\\effect.bin");
    ctx.config.files.Match = QStringLiteral("list\\match.bin");
    ctx.config.files.Exp = QStringLiteral("list\\exp.bin");

    TRemakeLists lists;
    lists.Leave[3] = 77;  // what the table held before: a short file leaves it
    readRemakeLists(ctx.config, lists);
    // The leave file reaches only the first three entries, so the fourth keeps 77 from before the
    // read.
    EXPECT_EQ(std::vector<int16_t>(lists.Leave.begin(), lists.Leave.begin() + 4), (std::vector<int16_t>{3, -1, 39, 77}));
    EXPECT_EQ(std::vector<int16_t>(lists.Effect.begin(), lists.Effect.begin() + 5),
              (std::vector<int16_t>{8, 12, -32768, 32767, 0}));
    EXPECT_EQ(std::vector<int16_t>(lists.Match.begin(), lists.Match.begin() + 9),
              (std::vector<int16_t>{10, 1, 20, -1, -1, 0, 12, 7, 0}));
    // exp.bin fills the whole table, up to its last entry at index 99.
    EXPECT_EQ(lists.Exp[0], 30);
    EXPECT_EQ(lists.Exp[1], 80);
    EXPECT_EQ(lists.Exp[99], 30000);

    // Writing emits each table in full, whatever size its file had: 200, 400 and 600 bytes.
    ASSERT_TRUE(writeRemakeLists(ctx.config, lists));
    const QByteArray leave = fileBytes(ctx.config.gameFile(ctx.config.files.Leave));
    ASSERT_EQ(leave.size(), 200);
    // The first four leave entries are written back, the kept 77 included.
    EXPECT_EQ(leave.left(8), QByteArray::fromHex("0300ffff27004d00"));
    EXPECT_EQ(fileBytes(ctx.config.gameFile(ctx.config.files.Effect)).size(), 400);
    EXPECT_EQ(fileBytes(ctx.config.gameFile(ctx.config.files.Match)).size(), 600);
    // Exp was read whole, so it is compared byte for byte with the fixture.
    EXPECT_EQ(fileBytes(ctx.config.gameFile(ctx.config.files.Exp)), w.bytes("list/exp.bin"));
}
