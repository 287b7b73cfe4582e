#pragma once
// .xlsx workbooks: written by libxlsxwriter, read from the zip package with
// libgsf and Qt's XML stream reader (shared strings, inline strings, numbers).

#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>

/// The bytes of an .xlsx file holding `book`; false and a reason when the book
/// does not fit the format (1048576 rows, 16384 columns, 32767 characters a cell).
bool writeXlsxBytes(const Workbook& book, QByteArray& file, QString* error = nullptr);
/// Reads an .xlsx file's sheets in workbook order; every part read is bounded
/// by the file's size, and cells are kept only where the sheets hold them.
/// `book` is untouched on failure.
bool readXlsxBytes(const QByteArray& file, Workbook& book, QString* error = nullptr);
