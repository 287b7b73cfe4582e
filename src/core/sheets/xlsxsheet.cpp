/*
 * Turns the XML of one worksheet part into cells of a Worksheet. parseSheetCells streams through
 * the document and tracks the current row and the column after the last cell, so rows and cells
 * without an r attribute still get a place. readCell gathers one <c> element's type, value and
 * inline text. storeCell then converts them by type into text or a number on the sheet, looking
 * shared strings up by index.
 */
#include "core/model/errorreason.h"
#include "core/sheets/xlsxparts.h"

#include <QXmlStreamReader>

namespace xlsx {

namespace {

// These are the largest sheet the format allows; rows and columns here are counted from zero.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct RawCell {
    int row = 0;
    int column = 0;
    QString type;   // the t attribute: s, inlineStr, str, b, e, d, n (or empty)
    QString value;  // <v>
    QString inlineText;
};

// Reads one <c> element; the reader stands on its start.
RawCell readCell(QXmlStreamReader& xml, int row, int column)
{
    // Only <v> and <is> are kept. The loop stops at </c> or when the reader turns invalid, which
    // leaves the reader on the cell's end for the caller.
    RawCell c{row, column, xml.attributes().value(QLatin1String("t")).toString(), {}, {}};
    while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == u"c")) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"v") {
            c.value = xml.readElementText();
        } else if (xml.name() == u"is") {
            QString text;
            // Rich text comes as several <t> runs, joined in order. Phonetic runs (<rPh>) carry
            // their own <t> and are skipped, so their text does not join the cell's.
            while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == u"is"))
                if (xml.isStartElement() && xml.name() == u"t")
                    text += xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"rPh")
                    xml.skipCurrentElement();
            c.inlineText = unescapeText(text);
        } else {
            xml.skipCurrentElement();  // formulas and extensions: the cached value is what counts
        }
    }
    return c;
}

bool storeCell(const RawCell& c, const QStringList& shared, Worksheet& sheet, QString* error)
{
    if (c.type == u"s") {
        bool ok = false;
        // The shared index must be a whole number inside the table. With 3 shared strings, a value
        // of "3" or "-1" fails the read, and nothing is stored for that cell.
        const qsizetype index = c.value.toLongLong(&ok);
        if (!ok || index < 0 || index >= shared.size())
            return failWith(error, QStringLiteral("cell %1 names shared string %2 of %3")
                                       .arg(sheetCellName(c.row, c.column), c.value).arg(shared.size()));
        sheet.setText(c.row, c.column, shared[index]);
    } else if (c.type == u"inlineStr") {
        sheet.setText(c.row, c.column, c.inlineText);
    } else if (c.type == u"b") {
        // A boolean is stored as the text TRUE or FALSE; only a value of exactly 1 after trimming
        // counts as true.
        sheet.setText(c.row, c.column, c.value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    } else if (c.type.isEmpty() || c.type == u"n") {
        bool ok = false;
        // A value that does not parse as a number, such as an empty <v>, is kept as its raw text.
        const double number = c.value.trimmed().toDouble(&ok);
        if (ok)
            sheet.setNumber(c.row, c.column, number);
        else
            sheet.setText(c.row, c.column, c.value);
    } else {
        sheet.setText(c.row, c.column, unescapeText(c.value));  // str, e, d
    }
    return true;
}

} // namespace

bool parseSheetCells(const QByteArray& data, const QStringList& shared, Worksheet& sheet, QString* error)
{
    QXmlStreamReader xml(data);
    // The row starts at -1, so a first <row> without r becomes row 0.
    int row = -1, column = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // An r attribute is one-based; without one, the row follows the previous row. r="0"
            // gives -1, and a value past 1048576 gives a row beyond the last; both fail just
            // below.
            row = ok ? r - 1 : row + 1;
            column = 0;
            if (row < 0 || row >= kMaxRows)
                return failWith(error, QStringLiteral("row %1 is outside a sheet").arg(qint64(row) + 1));
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView ref = attributes.value(QLatin1String("r"));
            // A cell before any <row> lands in row 0. Without its own reference, a cell takes the
            // column after the row's last cell, so three unreferenced cells fill columns 0, 1 and
            // 2; a reference overrides both the row and the column.
            int cellRow = std::max(row, 0), cellColumn = column;
            if (!ref.isEmpty() && !parseCellReference(ref, cellRow, cellColumn))
                return failWith(error, QStringLiteral("cell reference \"%1\" is outside a sheet").arg(ref.toString()));
            if (cellColumn >= kMaxColumns)
                return failWith(error, QStringLiteral("a cell of row %1 lies beyond the last column").arg(cellRow + 1));
            if (!storeCell(readCell(xml, cellRow, cellColumn), shared, sheet, error))
                return false;
            // The next unreferenced cell follows this one even after a reference jumped ahead:
            // after B1, it goes to C1.
            column = cellColumn + 1;
        }
    }
    // A malformed document ends the loop through atEnd. Cells stored before the error remain on
    // `sheet`.
    if (xml.hasError())
        return failWith(error, QStringLiteral("sheet: %1 at line %2").arg(xmlErrorText(xml)).arg(xml.lineNumber()));
    return true;
}

} // namespace xlsx
