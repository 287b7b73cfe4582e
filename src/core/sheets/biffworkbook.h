#pragma once
// The workbook stream of an .xls file (BIFF8) for a workbook of text and
// number cells: the globals a reader needs (code page, window, fonts, cell
// formats, sheet list, shared strings), then one substream per sheet.

#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>

/// False and a reason when the book does not fit the format: more than 65536
/// rows or 256 columns in a sheet, or a text longer than 32767 characters.
bool biffWorkbookStream(const Workbook& book, QByteArray& stream, QString* error = nullptr);
