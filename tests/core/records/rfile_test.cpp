/*
 * Exercises the R record reader and writer on an index of little-endian 32-bit category end
 * offsets paired with a group file of item bytes. Each test builds bytes with counting() and
 * indexOf() and reads them through readRFileBytes into the tree of categories, items, lines,
 * repetitions and members under a layout. It then inspects values, or regenerates bytes with
 * rFileBytes or writeRFile. Round trips must reproduce the input exactly, including bytes no
 * layout describes, and damaged pairs must yield only what is present. A failed file read keeps
 * the old tree and a failed write keeps the old files.
 */
#include "rfixtures.h"
#include "support/testfiles.h"
#include "support/testgame.h"
#include "core/records/values.h"
#include "core/records/rfile.h"
#include "core/records/ritems.h"
#include "core/records/rslots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Follows category, item, line, repetition and member in that order and returns the value as
// getValueNumber reads it; the defaults pick the first value of the item. Nothing is
// bounds-checked here, so every index must exist in the tree.
int number(const TRFile& f, int c, int item, int line = 0, int rep = 0, int member = 0)
{
    return int(getValueNumber(f.Rtype[size_t(c)].Rdata[size_t(item)].Rdataline[size_t(line)]
                                  .Rarray[size_t(rep)].dataarray[size_t(member)]));
}

struct RoundTrip {
    QByteArray idx, grp;
};

// The read is a non-fatal expectation, so a failed read still lets the caller compare bytes; when
// out is given, the read tree is copied there for inspection.
RoundTrip rewrite(const std::vector<TRini>& layout, const QByteArray& idx, const QByteArray& grp, TRFile* out = nullptr)
{
    TRFile f;
    EXPECT_TRUE(readRFileBytes(idx, grp, layout, f));
    RoundTrip r;
    rFileBytes(f, r.idx, r.grp);
    if (out)
        *out = f;
    return r;
}

} // namespace

// For each of the three demo encodings the game must load without any prompt, and each of its
// three save slots must be rewritten byte for byte identical to the slot files it came from.
TEST(RFile, DemoSlotsRoundTripByteForByte)
{
    for (int encoding : {0, 1, 2}) {
        DemoOptions options;
        options.encoding = encoding;
        TestGame game(options);
        ASSERT_TRUE(game.ok());
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        ASSERT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(ctx.config.files.saveSlots.size(), 3u);
        QTemporaryDir out;
        for (int s = 0; s < 3; ++s) {
            TRFile f;
            ASSERT_TRUE(readRSlot(ctx.config, ctx.records.RLayout, s, f));
            const QString idx = out.filePath(QStringLiteral("r.idx")), grp = out.filePath(QStringLiteral("r.grp"));
            ASSERT_TRUE(writeRFile(idx, grp, f));
            EXPECT_EQ(fileBytes(idx), fileBytes(ctx.config.gameFile(ctx.config.files.saveSlots[size_t(s)].RIDX))) << s;
            EXPECT_EQ(fileBytes(grp), fileBytes(ctx.config.gameFile(ctx.config.files.saveSlots[size_t(s)].RGRP))) << s;
        }
    }
}

TEST(RFile, ExampleCategoryReadsItsValues)
{
    const std::vector<TRini> layout = {exampleLayout()};
    // An example item is 2 + 10 + 10 × (2 + 2) = 52 bytes, so 104 counting bytes make exactly two
    // items with no surplus.
    const QByteArray grp = counting(104);
    TRFile f;
    ASSERT_TRUE(readRFileBytes(indexOf({104}), grp, layout, f));
    locateNameLines(layout, f);
    ASSERT_EQ(f.Rtype[0].Rdata.size(), 2u);
    EXPECT_EQ(f.Rtype[0].namepos, 1);
    EXPECT_EQ(f.Rtype[0].Rdata[1].Rdataline.size(), 3u);
    EXPECT_EQ(number(f, 0, 1), 0x3635);                 // bytes 53, 54 of the file
    EXPECT_EQ(number(f, 0, 1, 2, 9, 1), 0x6867);        // the last two bytes
    EXPECT_EQ(f.Rtype[0].Rdata[0].Rdataline[1].Rarray[0].dataarray[0].data, grp.mid(2, 10));

    // 2 x 52 + 5 bytes: two items, and the five bytes stay with this category.
    const std::vector<TRini> two = {exampleLayout(), wordLayout()};
    TRFile g;
    // Category 0 ends at 109, which is two 52-byte items plus 5 surplus bytes; category 1 starts
    // there, and its one word is bytes 110 to 113 (0x6E to 0x71), read little-endian.
    const RoundTrip r = rewrite(two, indexOf({109, 113}), counting(113), &g);
    EXPECT_EQ(g.Rtype[0].Rdata.size(), 2u);
    EXPECT_EQ(number(g, 1, 0), 0x71706F6E);  // bytes 110 to 113
    // The five surplus bytes are written back between the two categories, so the group file comes
    // out unchanged.
    EXPECT_EQ(r.grp, counting(113));
}

// Pairs whose offsets are consistent come back byte for byte, whatever their
// categories hold; each category is read from its own offset.
TEST(RFile, OddPairsRoundTrip)
{
    // Three categories of one 4-byte word each; index entries are end offsets, so {8, 12, 20}
    // gives two, one and two items.
    const std::vector<TRini> layout = {wordLayout(), wordLayout(), wordLayout()};
    struct Case {
        const char* what;
        QByteArray idx, grp;
    } cases[] = {
        {"whole items", indexOf({8, 12, 20}), counting(20)},
        {"surplus bytes", indexOf({13, 17, 21}), counting(21)},          // three items and one byte
        {"zero-length category", indexOf({8, 8, 16}), counting(16)},
        {"partial item only", indexOf({3, 7, 11}), counting(11)},
        {"all empty", indexOf({0, 0, 0}), QByteArray()},
        {"bytes after the last category", indexOf({4, 8, 12}), counting(19)},
        {"more index entries than categories", indexOf({4, 8, 12, 20, 22}), counting(22)},
    };
    for (const Case& c : cases) {
        // The last two cases hold 7 group bytes past the final end and two index entries that no
        // layout describes; both must reappear unchanged.
        const RoundTrip r = rewrite(layout, c.idx, c.grp);
        EXPECT_EQ(r.idx, c.idx) << c.what;
        EXPECT_EQ(r.grp, c.grp) << c.what;
    }
}

TEST(RFile, ZeroLengthCategoryShowsOneItemWithoutTakingBytes)
{
    const std::vector<TRini> layout = {wordLayout(), wordLayout(), wordLayout()};
    TRFile f;
    // Category 1 ends where category 0 ends, so it has no bytes yet still shows one zero item, and
    // category 2 reads bytes 5 to 8 from offset 4.
    ASSERT_TRUE(readRFileBytes(indexOf({4, 4, 8}), counting(8), layout, f));
    ASSERT_EQ(f.Rtype[1].Rdata.size(), 1u);
    EXPECT_EQ(number(f, 1, 0), 0);
    EXPECT_EQ(number(f, 2, 0), 0x08070605);  // category 2 starts at its own offset

    // Appending makes the shown item real: both items are written.
    appendRItem(layout, f, 1, &f.Rtype[1].Rdata[0]);
    QByteArray idx, grp;
    rFileBytes(f, idx, grp);
    // The shown item and its copy are 4 bytes each, so category 1 grows from 0 to 8 bytes: the
    // ends become 4, 12 and 16, and bytes 5 to 8 move after the zeros.
    EXPECT_EQ(idx, indexOf({4, 12, 16}));
    EXPECT_EQ(grp, counting(4) + QByteArray(8, '\0') + counting(4, 5));
}

// A value holding fewer bytes than its width is written padded with zeros,
// one holding more is cut to its width; the next value starts at its place.
TEST(RFile, ValuesAreWrittenAtTheirWidth)
{
    const std::vector<TRini> layout = {wordLayout()};
    TRFile f;
    ASSERT_TRUE(readRFileBytes(indexOf({12}), counting(12), layout, f));
    ASSERT_EQ(f.Rtype[0].Rdata.size(), 3u);
    f.Rtype[0].Rdata[0].Rdataline[0].Rarray[0].dataarray[0].data = QByteArray("\xA1", 1);
    f.Rtype[0].Rdata[1].Rdataline[0].Rarray[0].dataarray[0].data = QByteArray("\xB1\xB2\xB3\xB4\xB5\xB6", 6);
    QByteArray idx, grp;
    rFileBytes(f, idx, grp);
    EXPECT_EQ(idx, indexOf({12}));
    // The single byte 0xA1 becomes A1 00 00 00, the six bytes keep only B1 to B4, and item 2 still
    // writes its original bytes 9 to 12.
    EXPECT_EQ(grp, QByteArray("\xA1\0\0\0\xB1\xB2\xB3\xB4", 8) + counting(4, 9));
}

TEST(RFile, SurplusStaysWithItsCategoryWhenItemsAreAdded)
{
    const std::vector<TRini> layout = {wordLayout(), wordLayout()};
    TRFile f;
    // Category 0 spans 6 bytes, one item of bytes 1 to 4 plus surplus bytes 5 and 6; no layout
    // describes the third index entry or group bytes 15 and 16.
    ASSERT_TRUE(readRFileBytes(indexOf({6, 10, 14}), counting(16), layout, f));
    ASSERT_EQ(f.Rtype[0].Rdata.size(), 1u);
    EXPECT_EQ(f.Rtype[0].surplus, counting(2, 5));
    appendRItem(layout, f, 0);
    QByteArray idx, grp;
    rFileBytes(f, idx, grp);
    // Undescribed index entries and group bytes move with the described end.
    EXPECT_EQ(idx, indexOf({10, 14, 18}));
    // The new zero item goes right after item 0 and before the surplus, so everything from byte 5
    // on shifts by 4 and each later index entry grows by 4.
    EXPECT_EQ(grp, counting(4) + QByteArray(4, '\0') + counting(12, 5));
}

TEST(RFile, BadPairsReadWhatIsThereAndNothingBeyond)
{
    const std::vector<TRini> layout = {wordLayout(), wordLayout()};
    struct Case {
        const char* what;
        QByteArray idx, grp;
        size_t items0, items1;
        int first1;  // first value of category 1
    } cases[] = {
        {"group file cut inside an item", indexOf({8, 16}), counting(14), 2, 2, 0x0C0B0A09},
        {"offsets beyond the file", indexOf({8, 1 << 30}), counting(12), 2, 1, 0x0C0B0A09},
        {"decreasing offsets", indexOf({8, 4}), counting(12), 2, 1, 0},
        {"negative offset", indexOf({-4, 8}), counting(8), 1, 1, 0},
        {"short index", indexOf({8}), counting(12), 2, 1, 0},
        {"empty index", QByteArray(), counting(12), 1, 1, 0},
    };
    for (const Case& c : cases) {
        TRFile f;
        // Every damaged pair still reads successfully. A category left with no readable bytes
        // shows one item whose first value is 0.
        ASSERT_TRUE(readRFileBytes(c.idx, c.grp, layout, f)) << c.what;
        EXPECT_EQ(f.Rtype[0].Rdata.size(), c.items0) << c.what;
        EXPECT_EQ(f.Rtype[1].Rdata.size(), c.items1) << c.what;
        EXPECT_EQ(number(f, 1, 0), c.first1) << c.what;
    }
    TRFile cut;
    // Category 1 spans offsets 8 to 16 but only 6 bytes exist, so its item 0 is whole and item 1
    // holds only bytes 13 and 14.
    readRFileBytes(indexOf({8, 16}), counting(14), layout, cut);
    EXPECT_EQ(number(cut, 1, 1), 0x0E0D);  // the part that is there, zeros after it
    // Only the first byte of the value is there: the value keeps its width.
    readRFileBytes(indexOf({8, 16}), counting(13), layout, cut);
    EXPECT_EQ(number(cut, 1, 1), 0x0D);
    EXPECT_EQ(cut.Rtype[1].Rdata[1].Rdataline[0].Rarray[0].dataarray[0].data, QByteArray("\x0D\0\0\0", 4));
}

TEST(RFile, ItemSizeZeroFailsAndKeepsEarlierCategories)
{
    TRini empty;
    empty.Rterm.push_back(definition(QStringLiteral("1 1 0 0 0 -1 空 none")));
    const std::vector<TRini> layout = {wordLayout(), empty, wordLayout()};
    TRFile f;
    QString error;
    // The middle definition has width 0, so its items would take no bytes. Reading reports an
    // error, category 0 keeps the item already read, and category 1 stays empty instead of showing
    // one item.
    EXPECT_FALSE(readRFileBytes(indexOf({4, 4, 8}), counting(8), layout, f, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 1u);
    EXPECT_TRUE(f.Rtype[1].Rdata.empty());
}

TEST(RFile, LayoutOfZeroWidthValuesCannotBlowUpASmallFile)
{
    TRini l;
    l.Rterm.push_back(definition(QStringLiteral("1 1 1 0 0 -1 a a")));
    // The first term is one 1-byte value and the second adds 1000 repetitions of a zero-width
    // member, so each 1-byte item carries 1001 values.
    l.Rterm.push_back(definition(QStringLiteral("1000 1 0 0 0 -1 z z")));
    TRFile f;
    QString error;
    // 100000 one-byte items would need about a hundred million values, which the reader refuses
    // with an error; 100 items of the same layout read normally.
    EXPECT_FALSE(readRFileBytes(indexOf({100000}), QByteArray(100000, '\1'), {l}, f, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("more values")));
    EXPECT_TRUE(readRFileBytes(indexOf({100}), QByteArray(100, '\1'), {l}, f));
    EXPECT_EQ(f.Rtype[0].Rdata.size(), 100u);
}

TEST(RFile, MissingFileLeavesTheTreeAndReadingTwiceGivesTheSameTree)
{
    QTemporaryDir dir;
    const QString idx = dir.filePath(QStringLiteral("r.idx")), grp = dir.filePath(QStringLiteral("r.grp"));
    const std::vector<TRini> layout = {exampleLayout(), wordLayout()};
    TRFile f;
    ASSERT_TRUE(readRFileBytes(indexOf({52, 60}), counting(60), layout, f));
    ASSERT_TRUE(writeRFile(idx, grp, f));
    TRFile again = f;
    // The group file is missing, so reading fails and the copy keeps its two category-1 items.
    EXPECT_FALSE(readRFile(idx, dir.filePath(QStringLiteral("none.grp")), layout, again));
    EXPECT_EQ(again.Rtype[1].Rdata.size(), 2u);
    ASSERT_TRUE(readRFile(idx, grp, layout, again));
    // Reading twice into the same tree replaces it rather than adding to it, so category 0 still
    // has one item and the bytes match the original.
    ASSERT_TRUE(readRFile(idx, grp, layout, again));
    QByteArray i1, g1, i2, g2;
    rFileBytes(f, i1, g1);
    rFileBytes(again, i2, g2);
    EXPECT_EQ(i1, i2);
    EXPECT_EQ(g1, g2);
    EXPECT_EQ(again.Rtype[0].Rdata.size(), 1u);
}

TEST(RFile, FailedWriteReportsAndKeepsTheOldFiles)
{
    QTemporaryDir dir;
    const QString idx = dir.filePath(QStringLiteral("r.idx"));
    const QString grp = dir.filePath(QStringLiteral("r.grp"));
    const std::vector<TRini> layout = {wordLayout()};
    TRFile f;
    ASSERT_TRUE(readRFileBytes(indexOf({8}), counting(8), layout, f));
    ASSERT_TRUE(writeRFile(idx, grp, f));
    appendRItem(layout, f, 0);
    QString error;
    // The group path lies in a directory that does not exist, so writing fails. Even the index,
    // whose path is writable, must keep its old bytes rather than gain the appended item.
    EXPECT_FALSE(writeRFile(idx, dir.filePath(QStringLiteral("missing/r.grp")), f, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(idx), indexOf({8}));
    EXPECT_EQ(fileBytes(grp), counting(8));
}
