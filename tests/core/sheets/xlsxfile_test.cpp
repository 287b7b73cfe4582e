// .xlsx files: libxlsxwriter's packages read back, packages written by hand
// the way other programs write them, and hostile packages refused.

#include "sheetfixtures.h"
#include "core/sheets/workbookfile.h"
#include "core/sheets/xlsxfile.h"
#include "core/sheets/xlsxparts.h"

#include <gtest/gtest.h>

namespace {

// An empty Types element with no overrides: the other-writers test still reads this package.
const QByteArray kContentTypes = "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
// The office document sits at book/main.xml rather than a usual location. The reader has to follow
// this relationship to find the workbook.
const QByteArray kRootRels =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"book/main.xml\"/>"
    "</Relationships>";
// The sheets are listed with sheetId 3 first and sheetId 1 second. The test expects 人物 as sheet 0,
// so sheet order follows the sheets element, not sheetId. Each sheet's part is found through its
// r:id.
const QByteArray kBook =
    "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"人物\" sheetId=\"3\" r:id=\"rId7\"/><sheet name=\"物品\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>";
// rId2 has a package-absolute target, /book/s/two.xml. rId7 is relative and resolves against
// book/, giving book/s/one.xml, and strings.xml becomes book/strings.xml. The relationships come
// in a different order from the sheets, so lookup is by Id.
const QByteArray kBookRels =
    "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"/book/s/two.xml\"/>"
    "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"s/one.xml\"/>"
    "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"strings.xml\"/>"
    "</Relationships>";
// Item 1 has two bold/plain runs, whose texts join to "程灵 素"; its phonetic rPh run is dropped.
// Item 2 holds the _x000D_ escape and reads back as "a\rb". With three items, index 3 is out of
// range, which the hostile test relies on.
const QByteArray kStrings =
    "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" uniqueCount=\"3\">"
    "<si><t>胡斐</t></si>"
    "<si><r><rPr><b/></rPr><t>程</t></r><r><t xml:space=\"preserve\">灵 素</t></r><rPh sb=\"0\" eb=\"1\"><t>phonetic</t></rPh></si>"
    "<si><t>a_x000D_b</t></si></sst>";

// Every element carries the x: prefix, so the reader must match on namespace, not on prefix. The
// dimension claims the whole sheet, yet the dumps list only cells that hold values.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<x:dimension ref=\"A1:XFD1048576\"/><x:sheetData>" + rows + "</x:sheetData></x:worksheet>";
}

// Only the first sheet's rows vary. The second sheet always holds shared string 2 at A1 and the
// number -4 at B1, since its cells and row carry no references.
QByteArray handMadePackage(const QByteArray& firstSheetRows)
{
    const QByteArray second = sheetXml("<x:row><x:c t=\"s\"><x:v>2</x:v></x:c><x:c><x:v>-4</x:v></x:c></x:row>");
    return fixture::storedZip({{QStringLiteral("[Content_Types].xml"), kContentTypes},
                               {QStringLiteral("_rels/.rels"), kRootRels},
                               {QStringLiteral("book/main.xml"), kBook},
                               {QStringLiteral("book/_rels/main.xml.rels"), kBookRels},
                               {QStringLiteral("book/strings.xml"), kStrings},
                               {QStringLiteral("book/s/one.xml"), sheetXml(firstSheetRows)},
                               {QStringLiteral("book/s/two.xml"), second}});
}

} // namespace

TEST(XlsxFile, WrittenCellsReadBack)
{
    Workbook book;
    book.sheets.emplace_back(QStringLiteral("基本数据"));
    book.sheets.emplace_back(QStringLiteral("a/b"));  // written under a name the format accepts
    book.sheets[0].setText(0, 0, QStringLiteral("姓名"));
    // A control character and the XML specials <, & and > must come back unchanged.
    book.sheets[0].setText(0, 1, QStringLiteral("bell\x07 and < & >"));
    // The smallest 32-bit integer, written as a double, must read back exactly, as must the
    // fraction 0.25.
    book.sheets[0].setNumber(1, 0, -2147483648.0);
    book.sheets[0].setNumber(1, 1, 0.25);
    // Zero-based row 20000, column 300 is cell KO20001: 301 = 11 × 26 + 15 gives K and O. This
    // places a cell far from the others.
    book.sheets[0].setNumber(20000, 300, 7);
    // The leading and trailing blanks must survive the round trip.
    book.sheets[1].setText(2, 2, QStringLiteral("  blanks  "));
    QByteArray file;
    QString error;
    ASSERT_TRUE(writeXlsxBytes(book, file, &error)) << error.toStdString();
    Workbook read;
    // The bytes are read with the generic reader, so what writeXlsxBytes produced must be
    // recognised as .xlsx from its contents.
    ASSERT_TRUE(readWorkbookBytes(file, read, &error)) << error.toStdString();
    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("基本数据"));
    // The slash in "a/b" comes back as an underscore.
    EXPECT_EQ(read.sheets[1].name, QStringLiteral("a_b"));
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(fixture::cellDump(read.sheets[i]), fixture::cellDump(book.sheets[i]));
}

TEST(XlsxFile, ReadsPackagesOfOtherWriters)
{
    // Shared and inline strings, rich text, phonetic runs, escapes, cells and rows without references,
    // booleans, formulas with cached values, error cells and numbers in exponent form.
    const QByteArray rows =
        "<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c><x:c t=\"s\"><x:v>1</x:v></x:c>"
        "<x:c r=\"E1\" t=\"inlineStr\"><x:is><x:t>内联</x:t></x:is></x:c><x:c/><x:c t=\"b\"><x:v>1</x:v></x:c></x:row>"
        "<x:row r=\"3\"><x:c r=\"B3\"><x:f>1+1</x:f><x:v>2</x:v></x:c><x:c t=\"str\"><x:f>\"a\"</x:f><x:v>文字</x:v></x:c>"
        "<x:c t=\"e\"><x:v>#N/A</x:v></x:c><x:c><x:v>1.5E3</x:v></x:c></x:row>"
        "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c></x:row>";
    Workbook read;
    QString error;
    ASSERT_TRUE(readXlsxBytes(handMadePackage(rows), read, &error)) << error.toStdString();
    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name, QStringLiteral("人物"));
    // Cells without r follow the previous cell, so the second cell is B1. The empty <x:c/> takes
    // F1 but has no value, so the boolean lands at G1. The dump marks numbers with #, so cached 2
    // becomes #2 and 1.5E3 becomes #1500. The row without r follows row 3 and becomes row 4.
    EXPECT_EQ(fixture::cellDump(read.sheets[0]),
              (QStringList{QStringLiteral("A1=胡斐"), QStringLiteral("B1=程灵 素"), QStringLiteral("E1=内联"),
                           QStringLiteral("G1=TRUE"), QStringLiteral("B3=#2"), QStringLiteral("C3=文字"),
                           QStringLiteral("D3=#N/A"), QStringLiteral("E3=#1500"), QStringLiteral("A4=胡斐")}));
    EXPECT_EQ(read.sheets[1].name, QStringLiteral("物品"));
    EXPECT_EQ(fixture::cellDump(read.sheets[1]), (QStringList{QStringLiteral("A1=a\rb"), QStringLiteral("B1=#-4")}));
}

TEST(XlsxFile, CellReferencesAndEscapes)
{
    const struct {
        const char* ref;
        bool ok;
        int row, column;
    } refs[] = {{"A1", true, 0, 0}, {"b12", true, 11, 1}, {"XFD1048576", true, 1048575, 16383}, {"XFE1", false, 0, 0},
                {"A1048577", false, 0, 0}, {"A0", false, 0, 0}, {"12", false, 0, 0}, {"A", false, 0, 0}, {"A1B", false, 0, 0}};
    for (const auto& c : refs) {
        // Row and column start at -1 and are compared only when the parse is expected to succeed.
        int row = -1, column = -1;
        EXPECT_EQ(xlsx::parseCellReference(QString::fromLatin1(c.ref), row, column), c.ok) << c.ref;
        if (c.ok)
            EXPECT_EQ(std::make_pair(row, column), std::make_pair(c.row, c.column)) << c.ref;
    }
    // _x0041_ becomes A, and lowercase hex _x4e2d_ becomes 中. A lone x stays, and _x12_, with only
    // two hex digits, stays literal.
    EXPECT_EQ(xlsx::unescapeText(QStringLiteral("_x0041__x4e2d_x_x12_")), QStringLiteral("A中x_x12_"));
}

TEST(XlsxFile, HostilePackagesAreRefused)
{
    QByteArray bomb = handMadePackage("<x:row><x:c><x:v>1</x:v></x:c></x:row>");
    // The first sheet part now claims two gigabytes once unpacked, in its local and central headers.
    const QByteArray name = "book/s/one.xml";
    // The name appears once in the local header and once in the central directory. Each match is
    // patched.
    for (qsizetype at = bomb.indexOf(name); at >= 0; at = bomb.indexOf(name, at + 1)) {
        // A central directory header is 46 fixed bytes, beginning with PK\1\2, followed by the
        // name. A local header is 30 fixed bytes.
        const bool central = bomb.mid(at - 46, 4) == QByteArray("PK\x01\x02");
        // The uncompressed size sits at offset 24 of the central header and at offset 22 of the
        // local header.
        const qsizetype sizeField = central ? at - 46 + 24 : at - 30 + 22;
        // Little-endian FF FF FF 7F is 2147483647.
        bomb.replace(sizeField, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
    }
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"a row beyond the last", handMadePackage("<x:row r=\"2000000\"><x:c><x:v>1</x:v></x:c></x:row>"), "row 2000000"},
        {"a cell beyond the last column", handMadePackage("<x:row><x:c r=\"XFE1\"><x:v>1</x:v></x:c></x:row>"), "XFE1"},
        {"a shared string that is not there", handMadePackage("<x:row><x:c t=\"s\"><x:v>3</x:v></x:c></x:row>"), "shared string 3 of 3"},
        {"broken XML", handMadePackage("<x:row><x:c><x:v>1</x:row>"), "人物"},
        {"a part claiming two gigabytes", bomb, "more than the file can hold"},
        {"half a package", handMadePackage("").left(300), ""},
    };
    // Each package must fail, leave no sheets behind (no partial workbook), and give a non-empty
    // error that names the reason. For broken XML that reason is the sheet's name.
    for (const auto& c : cases) {
        Workbook read;
        QString error;
        EXPECT_FALSE(readWorkbookBytes(c.file, read, &error)) << c.what;
        EXPECT_TRUE(read.sheets.empty()) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.what << ": " << error.toStdString();
    }
}
