// The sheet layout of records and battles: headers, transposition, item
// counts, and what an import does with every kind of cell.

#include "sheetfixtures.h"
#include "core/events/battledata.h"
#include "core/records/values.h"
#include "core/records/ritems.h"
#include "core/sheets/recordsheets.h"

#include <gtest/gtest.h>

using fixture::def;

namespace {

JobControl unwatched;  // never stopped; its reports go nowhere

// Passed as the datacode of every text value in these tests.
constexpr int kGbk = 0;

// Item n of the small layout: 编号 n, 名称 "侠n", A r = 10n + r, B r = "b<r>".
TRdata smallItem(const TRini& layout, int n)
{
    TRtype t;
    appendRItem(layout, t);
    TRdata& item = t.Rdata[0];
    setValueNumber(item.Rdataline[0].Rarray[0].dataarray[0], n);
    setValueText(item.Rdataline[1].Rarray[0].dataarray[0], QStringLiteral("侠%1").arg(n), kGbk);
    for (int r = 0; r < 3; ++r) {
        setValueNumber(item.Rdataline[2].Rarray[size_t(r)].dataarray[0], 10 * n + r);
        setValueText(item.Rdataline[2].Rarray[size_t(r)].dataarray[1], QStringLiteral("b%1").arg(r), kGbk);
    }
    return item;
}

// Every category gets items 0 to items - 1 of the small layout.
TRFile smallFile(int categories, int items)
{
    const TRini layout = fixture::smallLayout();
    TRFile file;
    file.Rtype.resize(size_t(categories));
    for (TRtype& t : file.Rtype)
        for (int n = 0; n < items; ++n)
            t.Rdata.push_back(smallItem(layout, n));
    return file;
}

std::vector<TRini> layouts(int categories)
{
    return std::vector<TRini>(size_t(categories), fixture::smallLayout());
}

// A sheet of the small layout, not transposed: the header row and one row per item text list.
Worksheet sheetOf(const std::vector<QStringList>& items)
{
    Worksheet sheet(QStringLiteral("s"));
    const QStringList headers = sheetHeaders(fixture::smallLayout());
    // Row 0 holds the headers, and item n fills row n + 1 from column 0.
    for (int k = 0; k < int(headers.size()); ++k)
        sheet.setText(0, k, headers[k]);
    for (int n = 0; n < int(items.size()); ++n)
        for (int k = 0; k < int(items[size_t(n)].size()); ++k)
            sheet.setText(n + 1, k, items[size_t(n)][k]);
    return sheet;
}

QStringList row(const QString& number, const QString& a0 = QStringLiteral("0"))
{
    // The eight cells follow the headers 编号 名称 A B A1 B1 A2 B2. They hold the number, the name 名,
    // A of repetition 0, then x, 1, an empty B1, 2 and z.
    return {number, QStringLiteral("名"), a0, QStringLiteral("x"), QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("z")};
}

} // namespace

TEST(LayoutSheet, HeadersCarryTheRepetitionFromTheSecondOn)
{
    // Only repetitions after the first carry a suffix, 1 and 2 here. The terms of the once layout
    // get none.
    EXPECT_EQ(sheetHeaders(fixture::smallLayout()),
              (QStringList{QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2")}));
    TRini once;
    once.Rterm = {def(1, 2, 2, 0, 0, -1, QStringLiteral("X")), def(0, 0, 2, 0, 0, -1, QStringLiteral("Y"))};
    EXPECT_EQ(sheetHeaders(once), (QStringList{QStringLiteral("X"), QStringLiteral("Y")}));
}

TEST(LayoutSheet, CategoryZeroIsTransposedAndNumbersKeepTheirLow32Bits)
{
    TRFile file = smallFile(2, 2);
    // A wide number: only its low 32 bits reach the sheet.
    TRini wide;
    wide.Rterm = {def(1, 1, 8, 0, 0, -1, QStringLiteral("大数"))};
    std::vector<TRini> layout = {fixture::smallLayout(), wide};
    file.Rtype[1].Rdata.clear();
    appendRItem(wide, file.Rtype[1]);
    // (1 << 32) - 2 is 0xFFFFFFFE, whose low 32 bits read as a signed value give the #-2 in A2 of
    // the second sheet.
    setValueNumber(file.Rtype[1].Rdata[0].Rdataline[0].Rarray[0].dataarray[0], (int64_t(1) << 32) - 2);
    setValueNumber(file.Rtype[0].Rdata[1].Rdataline[2].Rarray[2].dataarray[0], -1);
    Workbook book;
    ASSERT_TRUE(rFileToWorkbook(layout, {QStringLiteral("基本"), QStringLiteral("其他")}, file, kGbk, book, unwatched));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("基本"));
    // Category 0 is transposed: headers run down column A, and item n fills column B plus n.
    // cellDump marks numbers with # and leaves texts bare. Item 1 shows 10, 11 and the -1 set
    // above in its A cells.
    EXPECT_EQ(fixture::cellDump(book.sheets[0]),
              (QStringList{QStringLiteral("A1=编号"), QStringLiteral("B1=#0"), QStringLiteral("C1=#1"),
                           QStringLiteral("A2=名称"), QStringLiteral("B2=侠0"), QStringLiteral("C2=侠1"),
                           QStringLiteral("A3=A"), QStringLiteral("B3=#0"), QStringLiteral("C3=#10"),
                           QStringLiteral("A4=B"), QStringLiteral("B4=b0"), QStringLiteral("C4=b0"),
                           QStringLiteral("A5=A1"), QStringLiteral("B5=#1"), QStringLiteral("C5=#11"),
                           QStringLiteral("A6=B1"), QStringLiteral("B6=b1"), QStringLiteral("C6=b1"),
                           QStringLiteral("A7=A2"), QStringLiteral("B7=#2"), QStringLiteral("C7=#-1"),
                           QStringLiteral("A8=B2"), QStringLiteral("B8=b2"), QStringLiteral("C8=b2")}));
    EXPECT_EQ(fixture::cellDump(book.sheets[1]), (QStringList{QStringLiteral("A1=大数"), QStringLiteral("A2=#-2")}));
}

TEST(LayoutSheet, ImportReadsEveryKindOfCell)
{
    const TRini layout = fixture::smallLayout();
    const struct {
        const char* what;
        std::vector<QStringList> rows;
        SheetNumbers numbers;
        bool ok;
        int items;
        qint64 firstA0;  // A of item 0, repetition 0
        const char* reason;
    } cases[] = {
        {"items end at the first empty cell of column 1", {row("0"), row("1"), row(QString()), row("3")}, SheetNumbers::Strict, true, 2, 0, ""},
        {"numbers as text and hexadecimal", {row("0", QStringLiteral("7")), row("1", QStringLiteral("$1F"))}, SheetNumbers::Strict, true, 2, 7, ""},
        {"digits and letters stop a strict import", {row("0"), row("1", QStringLiteral("12ab"))}, SheetNumbers::Strict, false, 0, 0, "C3"},
        {"an empty number cell stops a strict import", {row("0", QString())}, SheetNumbers::Strict, false, 0, 0, "C2"},
        {"digits and letters read as 0 otherwise", {row("0", QStringLiteral("12ab"))}, SheetNumbers::ZeroIfNotInteger, true, 1, 0, ""},
        {"a fraction is not an integer", {row("0", QStringLiteral("1.5"))}, SheetNumbers::Strict, false, 0, 0, "\"1.5\""},
        {"a number beyond 32 bits is not an integer", {row("4294967296")}, SheetNumbers::Strict, false, 0, 0, "A2"},
    };
    // Item rows start at sheet row 2, so the A cell of item 1 is C3 and the number cell of item 0
    // is A2. In the first case, the empty number of the third item ends the list at two items. In
    // the second, $1F is accepted as hexadecimal, while firstA0 checks the 7 of item 0.
    for (const auto& c : cases) {
        TRtype type;
        // The type starts with item 5, so a failed import can be shown to leave it unchanged.
        type.Rdata = {smallItem(layout, 5)};
        const QString before = fixture::treeDump(type);
        SheetJob job{unwatched};
        QString error;
        EXPECT_EQ(sheetToType(sheetOf(c.rows), layout, kGbk, false, c.numbers, type, job, &error), c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(fixture::treeDump(type), before) << c.what;
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
            continue;
        }
        ASSERT_EQ(int(type.Rdata.size()), c.items) << c.what;
        EXPECT_EQ(getValueNumber(type.Rdata[0].Rdataline[2].Rarray[0].dataarray[0]), c.firstA0) << c.what;
        EXPECT_EQ(getValueText(type.Rdata[0].Rdataline[1].Rarray[0].dataarray[0], kGbk), QStringLiteral("名")) << c.what;
        // B1 is empty in every row and must read back as an empty text.
        EXPECT_EQ(getValueText(type.Rdata[0].Rdataline[2].Rarray[1].dataarray[1], kGbk), QString()) << c.what;
        EXPECT_FALSE(type.placeholder);
    }
}

TEST(LayoutSheet, NumberCellsFeedStringsAndEmptySheetsGiveNoItems)
{
    const TRini layout = fixture::smallLayout();
    Worksheet sheet = sheetOf({row("3")});
    sheet.setNumber(1, 1, 123);  // a name typed as a number
    TRtype type;
    SheetJob job{unwatched};
    ASSERT_TRUE(sheetToType(sheet, layout, kGbk, false, SheetNumbers::Strict, type, job));
    EXPECT_EQ(getValueText(type.Rdata[0].Rdataline[1].Rarray[0].dataarray[0], kGbk), QStringLiteral("123"));

    // Only headers: the category has no items, and shows one zeroed item as a file without items does.
    ASSERT_TRUE(sheetToType(sheetOf({}), layout, kGbk, false, SheetNumbers::Strict, type, job));
    EXPECT_TRUE(type.placeholder);
    ASSERT_EQ(type.Rdata.size(), 1u);
    EXPECT_EQ(fixture::treeDump(type), fixture::treeDump([&] { TRtype t; appendRItem(layout, t); t.placeholder = true; return t; }()));
    // ... and exports as a sheet of headers only.
    Worksheet back(QStringLiteral("s"));
    // A placeholder category exports no item rows, only row 0 of headers.
    ASSERT_TRUE(typeToSheet(layout, type, kGbk, false, back, job));
    EXPECT_EQ(back.rowCount(), 1);
}

TEST(LayoutSheet, AFailedImportKeepsTheCategoriesReadBeforeIt)
{
    // Three categories with one item each. Category 2 also carries surplus bytes and the file a
    // groupTail, and both must survive a failed import.
    const std::vector<TRini> layout = layouts(3);
    TRFile original = smallFile(3, 1);
    original.Rtype[2].surplus = QByteArray("\x01\x02", 2);
    original.groupTail = QByteArray("tail");
    const struct {
        const char* what;
        int sheets;
        int badSheet;  // -1: none
        const char* reason;
    } cases[] = {{"a bad number in the last sheet", 3, 2, "C3"}, {"a missing sheet", 2, -1, "needs sheet 3"}};
    for (const auto& c : cases) {
        Workbook book;
        for (int s = 0; s < c.sheets; ++s) {
            // Each sheet holds items 0 and 1. A0 of item 1 is 4, or x in the bad sheet, which a
            // strict import rejects at C3.
            book.sheets.push_back(sheetOf({row("0"), row("1", s == c.badSheet ? QStringLiteral("x") : QStringLiteral("4"))}));
            if (s == 0) {  // category 0 is transposed
                Worksheet t(QStringLiteral("t"));
                // Swapping row and column rewrites sheet 0 into the transposed form that category
                // 0 is read in.
                book.sheets[0].forEachCell([&](int r, int k, const SheetCell& cell) { t.setText(k, r, cell.text); });
                book.sheets[0] = t;
            }
        }
        TRFile file = original;
        QString error;
        EXPECT_FALSE(workbookToRFile(book, layout, kGbk, SheetNumbers::Strict, file, unwatched, &error)) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        // Categories 0 and 1 were replaced before the failure: each now has the two imported
        // items, with A0 of item 1 at 4. Category 2 keeps its original tree.
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(file.Rtype[size_t(k)].Rdata.size(), 2u) << c.what;
            EXPECT_EQ(getValueNumber(file.Rtype[size_t(k)].Rdata[1].Rdataline[2].Rarray[0].dataarray[0]), 4) << c.what;
        }
        EXPECT_EQ(fixture::treeDump(file.Rtype[2]), fixture::treeDump(original.Rtype[2])) << c.what;
        EXPECT_EQ(file.groupTail, original.groupTail);
    }
}

TEST(LayoutSheet, SheetsThatClaimMoreThanTheyHoldAndStops)
{
    TRini wide;
    // A thousand one-line fields mean each item needs a thousand cells, while the tall sheet fills
    // only column 0 of 100000 rows. The refusal names the item count and leaves the type as it
    // was.
    for (int k = 0; k < 1000; ++k)
        wide.Rterm.push_back(def(1, 1, 2, 0, 0, -1, QStringLiteral("f%1").arg(k)));
    Worksheet tall(QStringLiteral("tall"));
    for (int r = 1; r <= 100000; ++r)
        tall.setNumber(r, 0, r);  // a hundred thousand items of which only the first value is there
    TRtype type;
    type.Rdata = {smallItem(fixture::smallLayout(), 1)};
    const QString before = fixture::treeDump(type);
    SheetJob job{unwatched};
    QString error;
    EXPECT_FALSE(sheetToType(tall, wide, kGbk, false, SheetNumbers::ZeroIfNotInteger, type, job, &error));
    EXPECT_TRUE(error.contains(QLatin1String("100000 items"))) << error.toStdString();
    EXPECT_EQ(fixture::treeDump(type), before);

    int steps = 0;
    QStringList texts;
    // The progress callback receives texts such as s:1/5, the sheet name and a count out of five
    // items, and requests a stop on its third call. The import then fails with stopped and leaves
    // the type unchanged.
    JobControl stopping([&](qint64, qint64, const QString& text) {
        texts << text;
        if (++steps >= 3)
            stopping.requestStop();
    });
    SheetJob stopped{stopping};
    EXPECT_FALSE(sheetToType(sheetOf({row("0"), row("1"), row("2"), row("3"), row("4")}), fixture::smallLayout(), kGbk,
                             false, SheetNumbers::Strict, type, stopped, &error));
    EXPECT_EQ(error, QStringLiteral("stopped"));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("s:1/5"), QStringLiteral("s:2/5"), QStringLiteral("s:3/5")}));
    EXPECT_EQ(fixture::treeDump(type), before);
}

TEST(LayoutSheet, BattlesOnTheirOwnSheet)
{
    TWini layout;
    // parseWarTerm turns each line into a term of the battle layout. The third term repeats, which
    // gives the 我方 and 我方1 headers.
    for (const char* d : {"1 1 2 0 0 -1 编号 战斗编号 0 0 0", "1 1 10 1 1 -1 名称 战斗名称 0 0 0", "2 1 2 0 0 1 我方 我方人物 0 0 5"}) {
        TWtermini t;
        ASSERT_TRUE(parseWarTerm(QString::fromUtf8(d), t));
        layout.Wterm.push_back(t);
    }
    TWfile battles;
    for (int n = 0; n < 3; ++n) {
        appendWarItem(battles, layout);
        setValueNumber(battles.Wtype.Rdata.back().Rdataline[0].Rarray[0].dataarray[0], n);
        setValueText(battles.Wtype.Rdata.back().Rdataline[1].Rarray[0].dataarray[0], QStringLiteral("战%1").arg(n), kGbk);
    }
    Workbook book;
    // The battle sheet is named 战斗数据 and is not transposed: headers fill row 1 and item 0 fills
    // row 2.
    ASSERT_TRUE(wFileToWorkbook(layout, battles, kGbk, book, unwatched));
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("战斗数据"));
    EXPECT_EQ(fixture::cellDump(book.sheets[0]).mid(0, 6),
              (QStringList{QStringLiteral("A1=编号"), QStringLiteral("B1=名称"), QStringLiteral("C1=我方"),
                           QStringLiteral("D1=我方1"), QStringLiteral("A2=#0"), QStringLiteral("B2=战0")}));

    // The battle sheet is found by its name wherever it stands, else the first sheet serves.
    book.sheets[0].setText(2, 1, QStringLiteral("改"));
    // Row 2, column 1 is the name of item 1. A 说明 sheet now stands before the battle sheet, which
    // is still found by its name.
    book.sheets.insert(book.sheets.begin(), Worksheet(QStringLiteral("说明")));
    TWfile read;
    ASSERT_TRUE(workbookToWFile(book, layout, kGbk, SheetNumbers::Strict, read, unwatched));
    ASSERT_EQ(read.Wtype.Rdata.size(), 3u);
    EXPECT_EQ(read.Wtype.namepos, 1);
    // Item 1 reads as 1改, its number followed by its edited name.
    EXPECT_EQ(warName(read, 1, kGbk), QStringLiteral("1改"));
    // Once renamed, the battle sheet is no longer found by name, so the first sheet, 说明, is read
    // and yields no battles.
    book.sheets[1].name = QStringLiteral("Sheet1");
    QString error;
    EXPECT_TRUE(workbookToWFile(book, layout, kGbk, SheetNumbers::Strict, read, unwatched, &error));
    EXPECT_TRUE(read.Wtype.Rdata.empty());  // the first sheet holds no battles
}
