/*
 * Implements the sparse worksheet. Cells live in an ordered map keyed by row in the high 32 bits
 * and column in the low 32, so map order is row first, then column. The row and column counts grow
 * to cover every cell put. Number cells read back as text through sheetNumberText, and
 * sheetCellName turns coordinates into letter-and-number names.
 */
#include "core/sheets/workbook.h"

#include <QLocale>
#include <cmath>

void Worksheet::put(int row, int column, SheetCell c)
{
    if (row < 0 || column < 0)
        return;
    // Writers and readers mostly go in row order, so the end is the place to try first.
    m_cells.insert_or_assign(m_cells.end(), key(row, column), std::move(c));
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void Worksheet::setText(int row, int column, const QString& text)
{
    if (text.isEmpty()) {
        // Erasing leaves m_rows and m_columns as they were, so the counts can stay past the last
        // remaining cell.
        m_cells.erase(key(row, column));
        return;
    }
    SheetCell c;
    c.text = text;
    put(row, column, std::move(c));
}

void Worksheet::setNumber(int row, int column, double number)
{
    SheetCell c;
    c.isNumber = true;
    c.number = number;
    put(row, column, std::move(c));
}

const SheetCell* Worksheet::cell(int row, int column) const
{
    const auto it = m_cells.find(key(row, column));
    return it == m_cells.end() ? nullptr : &it->second;
}

QString Worksheet::text(int row, int column) const
{
    const SheetCell* c = cell(row, column);
    if (!c)
        return QString();
    return c->isNumber ? sheetNumberText(c->number) : c->text;
}

QString sheetNumberText(double number)
{
    // 2^63: beyond it an integral double no longer fits a 64-bit integer.
    constexpr double kLimit = 9223372036854775808.0;
    // Example: 3.0 prints "3". 1.5 has a fraction and 1e20 is beyond the limit, so both take the
    // shortest 'g' form.
    if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < kLimit)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString sheetCellName(int row, int column)
{
    QString letters;
    // Bijective base 26: column 26 gives c = 27, so the last letter is 'A'. Then c = 26 / 26 = 1
    // gives another 'A', and row 0 makes the result "AA1".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(qint64(row) + 1);
}
