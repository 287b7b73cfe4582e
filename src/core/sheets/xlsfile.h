#pragma once
// .xls workbooks (BIFF8 in an OLE2 compound file): written by our own record
// writer, read by freexl after a check that keeps a hostile file from making
// it build huge tables.

#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>

/// The bytes of an .xls file holding `book`; false and a reason when the book
/// does not fit the format (see biffWorkbookStream).
bool writeXlsBytes(const Workbook& book, QByteArray& file, QString* error = nullptr);
/// Reads an .xls file's sheets with their text and number cells (dates and
/// times as text); `book` is untouched on failure.
bool readXlsBytes(const QByteArray& file, Workbook& book, QString* error = nullptr);

/// Checks a workbook stream before any table is built from it: every record
/// inside the stream and of a size BIFF allows, sheet dimensions within the
/// format's limits and, together with the shared string count, no larger than
/// the stream can justify.
bool checkBiffStream(const QByteArray& stream, QString* error = nullptr);
