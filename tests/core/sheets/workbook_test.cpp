// Cell names, the text of number cells and the sheet names both formats accept.

#include "core/sheets/sheetnames.h"
#include "core/sheets/workbook.h"

#include <gtest/gtest.h>

// Rows and columns are 0-based but named 1-based. Columns count in letters with no zero digit:
// 25→Z, 26→AA, 51→AZ, 52→BA. 255→IV and 16383, 1048575→XFD1048576 are the largest .xls column and
// the largest .xlsx cell.
TEST(Workbook, CellNamesAndNumberTexts)
{
    const struct {
        int row, column;
        const char* name;
    } names[] = {{0, 0, "A1"}, {1, 25, "Z2"}, {9, 26, "AA10"}, {0, 51, "AZ1"}, {0, 52, "BA1"},
                 {0, 255, "IV1"}, {1048575, 16383, "XFD1048576"}};
    for (const auto& c : names)
        EXPECT_EQ(sheetCellName(c.row, c.column), QString::fromLatin1(c.name));

    const struct {
        double number;
        const char* text;
    } numbers[] = {{0, "0"}, {-1, "-1"}, {2147483647.0, "2147483647"}, {-2147483648.0, "-2147483648"},
                   {4294967296.0, "4294967296"}, {1.5, "1.5"}, {0.1, "0.1"}, {-2.25e-7, "-2.25e-07"}, {1e300, "1e+300"}};
    for (const auto& c : numbers)
        EXPECT_EQ(sheetNumberText(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(Workbook, SparseCellsAndTheirText)
{
    Worksheet sheet(QStringLiteral("物品"));
    sheet.setNumber(999, 3, 7);
    sheet.setText(2, 0, QStringLiteral("刀"));
    sheet.setText(2, 1, QString());  // an empty text is no cell
    // Only the number and the non-empty text remain as cells.
    EXPECT_EQ(sheet.cellCount(), 2);
    // The counts are one past the highest used row and column, so the single cell at (999, 3)
    // gives 1000 rows and 4 columns.
    EXPECT_EQ(sheet.rowCount(), 1000);
    EXPECT_EQ(sheet.columnCount(), 4);
    EXPECT_EQ(sheet.text(999, 3), QStringLiteral("7"));
    EXPECT_TRUE(sheet.isEmpty(2, 1));
    QStringList order;
    sheet.forEachCell([&](int row, int column, const SheetCell&) { order << sheetCellName(row, column); });
    // Cells come in row order, so A3 comes before D1000 even though D1000 was set first.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A3"), QStringLiteral("D1000")}));
}

TEST(Workbook, SafeSheetNames)
{
    const QString longName = QString(40, QChar(u'长'));
    const struct {
        QStringList wanted;
        QStringList written;
    } cases[] = {
        {{QStringLiteral("人物"), QStringLiteral("物品")}, {QStringLiteral("人物"), QStringLiteral("物品")}},
        {{QStringLiteral("a/b:c"), QStringLiteral("[x]*?\\")}, {QStringLiteral("a_b_c"), QStringLiteral("_x____")}},
        {{QString(), QStringLiteral("'引号'")}, {QStringLiteral("Sheet1"), QStringLiteral("引号")}},
        {{QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("DATA")},
         {QStringLiteral("Data"), QStringLiteral("data(2)"), QStringLiteral("DATA(3)")}},
        {{longName, longName}, {longName.left(31), longName.left(28) + QStringLiteral("(2)")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safeSheetNames(c.wanted), c.written) << c.wanted.join(QLatin1Char(',')).toStdString();
}
