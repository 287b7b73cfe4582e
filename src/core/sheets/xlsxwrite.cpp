/*
 * Writes a Workbook as .xlsx bytes with libxlsxwriter. The library writes only to files, so
 * writeXlsxBytes makes a temporary folder and points both the workbook and the library's scratch
 * files there. writeBook then adds each sheet under its name from safeSheetNames, and writeCells
 * copies its cells. The workbook is closed and its file read back; the folder is removed with the
 * QTemporaryDir on return.
 */
#include "core/model/errorreason.h"
#include "core/sheets/sheetnames.h"
#include "core/sheets/xlsxfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace {

constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// lxw_strerror gives the library's text for the code, which is appended to what was being written.
QString writerFailure(const QString& what, lxw_error e)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(e)));
}

bool writeCells(lxw_worksheet* ws, const Worksheet& sheet, QString* error)
{
    lxw_error e = LXW_NO_ERROR;
    int failedRow = 0, failedColumn = 0;
    // The callback returns at once after a failed write, so the first error and its cell are the
    // ones reported.
    sheet.forEachCell([&](int row, int column, const SheetCell& c) {
        if (e != LXW_NO_ERROR)
            return;
        // Numbers are written as numbers and everything else as UTF-8 strings, with no cell
        // format.
        e = c.isNumber ? worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), c.number, nullptr)
                       : worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), c.text.toUtf8().constData(), nullptr);
        failedRow = row;
        failedColumn = column;
    });
    if (e != LXW_NO_ERROR)
        return failWith(error, writerFailure(QStringLiteral("sheet \"%1\" cell %2").arg(sheet.name, sheetCellName(failedRow, failedColumn)), e));
    return true;
}

bool writeBook(lxw_workbook* wb, const Workbook& book, QString* error)
{
    QStringList wanted;
    for (const Worksheet& sheet : book.sheets)
        wanted << sheet.name;
    // The i-th name from safeSheetNames is used for the i-th sheet.
    const QStringList names = safeSheetNames(wanted);
    for (size_t i = 0; i < book.sheets.size(); ++i) {
        const Worksheet& sheet = book.sheets[i];
        // The size is checked before the sheet is added, so an oversized sheet fails with its
        // dimensions rather than on a single cell.
        if (sheet.rowCount() > kMaxRows || sheet.columnCount() > kMaxColumns)
            return failWith(error, QStringLiteral("sheet \"%1\" has %2 rows and %3 columns; an .xlsx sheet holds at most %4 rows and %5 columns")
                                       .arg(sheet.name).arg(sheet.rowCount()).arg(sheet.columnCount()).arg(kMaxRows).arg(kMaxColumns));
        lxw_worksheet* ws = workbook_add_worksheet(wb, names[qsizetype(i)].toUtf8().constData());
        if (!ws)
            return failWith(error, QStringLiteral("cannot add sheet \"%1\"").arg(names[qsizetype(i)]));
        if (!writeCells(ws, sheet, error))
            return false;
    }
    return true;
}

} // namespace

bool writeXlsxBytes(const Workbook& book, QByteArray& file, QString* error)
{
    // The writer works on files only: it writes into a private folder and the bytes are read back.
    errno = 0;
    QTemporaryDir dir;
    if (!dir.isValid())
        return failWith(error, QStringLiteral("cannot make a temporary folder: %1")
                                   .arg(fileErrorText(errno, QStringLiteral("no temporary folder could be made"))));
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QByteArray tmpdir = QFile::encodeName(dir.path());
    // options points into tmpdir, which lives until the function returns, past workbook_close.
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!wb)
        return failWith(error, QStringLiteral("cannot start an .xlsx workbook"));
    QString reason;
    const bool filled = writeBook(wb, book, &reason);
    // workbook_close runs even after writeBook failed; its own error is reported only when the
    // filling succeeded.
    const lxw_error closed = workbook_close(wb);  // also frees the workbook
    if (!filled)
        return failWith(error, reason);
    if (closed != LXW_NO_ERROR)
        return failWith(error, writerFailure(QStringLiteral("writing the .xlsx package"), closed));
    QFile written(path);
    errno = 0;
    if (!written.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot read back %1: %2").arg(path, fileErrorText(written)));
    file = written.readAll();
    return true;
}
