/*
 * Tests for the four fixed-size remake list tables, which are read from and written to game files
 * as 16-bit entries. A read fills a table from its start as far as the file reaches and ignores
 * extra bytes; a missing file fails and leaves the table alone. A write emits the whole table, and
 * remakeListSpecs ties each table member to its entry counts.
 */
#include "support/testfiles.h"
#include "core/config/gamecontext.h"
#include "support/testgame.h"
#include "core/records/remakelists.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

qint64 sizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

} // namespace

TEST(RemakeLists, TablesHaveTheirFixedSizes)
{
    const TRemakeLists lists;
    const int bytes[] = {200, 400, 600, 200};
    for (size_t i = 0; i < 4; ++i) {
        const RemakeListSpec& spec = remakeListSpecs()[i];
        // spec.table is a pointer to a member of TRemakeLists, so lists.*spec.table picks the
        // table; its byte size is entries times values per entry times 2.
        EXPECT_EQ(remakeListBytes(lists.*spec.table).size(), bytes[i]) << spec.key;
        EXPECT_EQ(spec.entries * spec.valuesPerEntry * 2, bytes[i]) << spec.key;
    }
}

TEST(RemakeLists, ShortFileFillsTheStartAndSaveWritesTheWholeTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("effect.bin"));
    QByteArray bytes;
    for (int i = 0; i < 50; ++i)
        bytes.append(char(i + 1)).append('\0');
    bytes.append('\x7F');  // an odd last byte sets only the low byte of entry 50
    ASSERT_TRUE(putFile(path, bytes));

    std::vector<int16_t> table(200, int16_t(0x1234));
    ASSERT_TRUE(readRemakeList(path, table));
    EXPECT_EQ(table[0], 1);
    EXPECT_EQ(table[49], 50);
    // Entry 50 keeps its old high byte 0x12, and entries past it keep 0x1234.
    EXPECT_EQ(table[50], 0x127F);
    EXPECT_EQ(table[199], 0x1234);
    ASSERT_TRUE(writeRemakeList(path, table));
    // 200 entries of two bytes each give 400, although the file held only 101 bytes.
    EXPECT_EQ(sizeOf(path), 400);
}

TEST(RemakeLists, MissingOrLongFiles)
{
    QTemporaryDir dir;
    std::vector<int16_t> table(100, 7);
    // A missing file returns false and leaves entry 0 at 7.
    EXPECT_FALSE(readRemakeList(dir.filePath(QStringLiteral("none.bin")), table));
    EXPECT_EQ(table[0], 7);
    const QString path = dir.filePath(QStringLiteral("exp.bin"));
    ASSERT_TRUE(putFile(path, QByteArray(1000, '\x01')));
    // A 1000-byte file against a 100-entry table: the first 200 bytes are read and the rest
    // ignored, so entry 99 is 0x0101.
    ASSERT_TRUE(readRemakeList(path, table));
    EXPECT_EQ(table[99], 0x0101);
}

TEST(RemakeLists, DemoGameListsRoundTripThroughTheContext)
{
    TestGame game;
    ScriptedPrompts prompts;
    GameContext ctx = game.load(prompts);
    readRemakeLists(ctx.config, ctx.records.remakeLists);
    EXPECT_EQ(ctx.records.remakeLists.Leave[0], 1);
    EXPECT_GT(ctx.records.remakeLists.Exp[29], ctx.records.remakeLists.Exp[1]);
    // Entry 2 is changed, written through the context and read back into a fresh TRemakeLists,
    // which shows the write reached the game folder.
    ctx.records.remakeLists.Match[2] = 77;
    ASSERT_TRUE(writeRemakeLists(ctx.config, ctx.records.remakeLists));
    TRemakeLists again;
    readRemakeLists(ctx.config, again);
    EXPECT_EQ(again.Match[2], 77);
    EXPECT_EQ(sizeOf(ctx.config.gameFile(ctx.config.files.Match)), 600);
}
