#pragma once
// A workbook in memory: named sheets of text and number cells. Cells are kept
// sparse, so a sheet costs what it holds, never what a file claims its size is.
// Rows and columns count from 0 (row 0 is the row a spreadsheet shows as 1).

#include <QString>
#include <QtGlobal>
#include <map>
#include <vector>

struct SheetCell {
    bool isNumber = false;
    double number = 0;
    QString text;  // text cells only
};

class Worksheet {
public:
    explicit Worksheet(QString sheetName = QString()) : name(std::move(sheetName)) {}

    QString name;

    /// An empty text leaves the cell empty.
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double number);
    /// nullptr when the cell is empty.
    const SheetCell* cell(int row, int column) const;
    /// What the cell shows: its text, or its number as decimal text; empty when empty.
    QString text(int row, int column) const;
    bool isEmpty(int row, int column) const { return text(row, column).isEmpty(); }

    /// One past the last row and column that were given a cell.
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    qsizetype cellCount() const { return qsizetype(m_cells.size()); }

    /// Every cell in row order, then column order.
    template <class Fn>
    void forEachCell(Fn fn) const
    {
        for (const auto& [key, c] : m_cells)
            fn(int(key >> 32), int(key & 0xFFFFFFFFu), c);
    }

private:
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    void put(int row, int column, SheetCell c);

    std::map<quint64, SheetCell> m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

struct Workbook {
    std::vector<Worksheet> sheets;
};

/// The decimal text of a number cell: integers without a fraction, others in
/// their shortest form ("1.5"), so only whole numbers read back as integers.
QString sheetNumberText(double number);
/// A cell's name as a spreadsheet shows it ("A1", "AB12").
QString sheetCellName(int row, int column);
