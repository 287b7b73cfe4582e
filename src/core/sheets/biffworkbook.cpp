#include "core/sheets/biffworkbook.h"
#include "core/model/errorreason.h"
#include "core/sheets/biffrecords.h"
#include "core/sheets/biffsst.h"
#include "core/sheets/sheetnames.h"

#include <QtEndian>

using namespace biff;

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxText = 32767;
constexpr quint16 kCellFormat = 15;  // the first cell format after the 15 style formats

QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600);  // BIFF8
    put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    put16(d, 0x0DBB);  // build and year of the writing program, as readers expect
    put16(d, 0x07CC);
    put32(d, 0);       // file history
    put32(d, 0x0006);  // the lowest version that reads every record
    return d;
}

QByteArray window1()
{
    QByteArray d;
    for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        put16(d, v);
    return d;
}

QByteArray font()
{
    QByteArray d;
    for (quint16 v : {200, 0, 0x7FFF, 400, 0})  // 10 points, plain, automatic colour, normal weight
        put16(d, v);
    d.append(4, '\0');  // underline, family, character set, reserved
    d.append(shortUnicodeString(QStringLiteral("宋体")));
    return d;
}

QByteArray xf(bool style)
{
    QByteArray d;
    put16(d, 0);                         // font 0
    put16(d, 0);                         // number format "General"
    put16(d, style ? 0xFFF5 : 0x0001);   // style format / cell format based on style 0
    d.append(char(0x20));                // aligned at the bottom
    d.append(char(0));
    d.append(char(0));
    d.append(char(style ? 0xF4 : 0));    // which attributes a style leaves to its cells
    put32(d, 0);
    put32(d, 0);
    put16(d, 0x20C0);                    // automatic pattern colours
    return d;
}

void writeFormats(RecordStream& out)
{
    // Index 4 of the font table is never used by readers, so five fonts make four usable ones.
    for (int i = 0; i < 5; ++i)
        out.add(kFont, font());
    for (int i = 0; i < 15; ++i)
        out.add(kXf, xf(true));
    out.add(kXf, xf(false));
    QByteArray normal;
    put16(normal, 0x8000);  // built-in style 0 "Normal" on format 0
    normal.append(char(0));
    normal.append(char(0xFF));
    out.add(kStyle, normal);
}

QByteArray dimensions(const Worksheet& sheet)
{
    QByteArray d;
    put32(d, 0);
    put32(d, quint32(sheet.rowCount()));
    put16(d, 0);
    put16(d, quint16(sheet.columnCount()));
    put16(d, 0);
    return d;
}

QByteArray window2(bool selected)
{
    QByteArray d;
    put16(d, selected ? 0x06B6 : 0x00B6);  // grid, headers, zeros, outline; the first sheet selected and shown
    for (quint16 v : {0, 0, 0x40, 0, 0, 0})
        put16(d, v);
    put32(d, 0);
    return d;
}

QByteArray cellRecord(int row, int column, const SheetCell& c, SharedStrings& strings, quint16& type)
{
    QByteArray d;
    put16(d, quint16(row));
    put16(d, quint16(column));
    put16(d, kCellFormat);
    quint32 rk = 0;
    if (!c.isNumber) {
        type = kLabelSst;
        put32(d, strings.use(c.text));
    } else if (rkInteger(c.number, rk)) {
        type = kRk;
        put32(d, rk);
    } else {
        type = kNumber;
        putDouble(d, c.number);
    }
    return d;
}

bool checkSheet(const Worksheet& sheet, QString* error)
{
    if (sheet.rowCount() > kMaxRows || sheet.columnCount() > kMaxColumns)
        return failWith(error, QStringLiteral("sheet \"%1\" has %2 rows and %3 columns; an .xls sheet holds at most %4 rows and %5 columns")
                                   .arg(sheet.name).arg(sheet.rowCount()).arg(sheet.columnCount()).arg(kMaxRows).arg(kMaxColumns));
    bool ok = true;
    sheet.forEachCell([&](int row, int column, const SheetCell& c) {
        if (ok && !c.isNumber && c.text.size() > kMaxText) {
            ok = failWith(error, QStringLiteral("sheet \"%1\" cell %2 holds %3 characters; an .xls cell holds at most %4")
                                     .arg(sheet.name, sheetCellName(row, column)).arg(c.text.size()).arg(kMaxText));
        }
    });
    return ok;
}

// The cells of one sheet; their texts go into the shared string table.
void writeSheet(RecordStream& out, const Worksheet& sheet, bool first, SharedStrings& strings)
{
    out.add(kBof, bof(0x0010));
    out.add(kDimensions, dimensions(sheet));
    sheet.forEachCell([&](int row, int column, const SheetCell& c) {
        quint16 type = 0;
        const QByteArray d = cellRecord(row, column, c, strings, type);
        out.add(type, d);
    });
    out.add(kWindow2, window2(first));
    out.add(kEof, QByteArray());
}

QByteArray boundSheet(const QString& name)
{
    QByteArray d;
    put32(d, 0);  // where the sheet's BOF starts: filled in once the globals are complete
    d.append(char(0));  // visible
    d.append(char(0));  // worksheet
    d.append(shortUnicodeString(name));
    return d;
}

} // namespace

bool biffWorkbookStream(const Workbook& book, QByteArray& stream, QString* error)
{
    for (const Worksheet& sheet : book.sheets)
        if (!checkSheet(sheet, error))
            return false;
    QStringList wanted;
    for (const Worksheet& sheet : book.sheets)
        wanted << sheet.name;
    const QStringList names = safeSheetNames(wanted);

    // The sheets come first into their own stream, so the shared strings are known for the globals.
    SharedStrings strings;
    RecordStream sheets;
    std::vector<qsizetype> sheetStarts;
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        sheetStarts.push_back(sheets.size());
        writeSheet(sheets, book.sheets[i], i == 0, strings);
    }

    RecordStream globals;
    globals.add(kBof, bof(0x0005));
    globals.add(kCodePage, QByteArray("\xB0\x04", 2));  // 1200: texts are UTF-16
    globals.add(kWindow1, window1());
    writeFormats(globals);
    std::vector<qsizetype> boundSheetAt;
    for (const QString& name : names) {
        boundSheetAt.push_back(globals.size() + 4);
        globals.add(kBoundSheet, boundSheet(name));
    }
    strings.write(globals);
    globals.add(kEof, QByteArray());

    stream = globals.bytes();
    for (size_t i = 0; i < boundSheetAt.size(); ++i)
        qToLittleEndian(quint32(globals.size() + sheetStarts[i]), stream.data() + boundSheetAt[i]);
    stream.append(sheets.bytes());
    return true;
}
