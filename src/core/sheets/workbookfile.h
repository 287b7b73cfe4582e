#pragma once
// Workbook files of either format: .xls (BIFF8) and .xlsx.

#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>

enum class WorkbookFormat { Xls, Xlsx };

/// The format a file name asks for: ".xlsx" in any case, else .xls.
WorkbookFormat workbookFormatOf(const QString& path);

/// Reads a workbook of either format, told apart by its first bytes.
bool readWorkbookBytes(const QByteArray& bytes, Workbook& book, QString* error = nullptr);
/// The same from a file (refused beyond 256 MB).
bool readWorkbookFile(const QString& path, Workbook& book, QString* error = nullptr);

bool writeWorkbookBytes(const Workbook& book, WorkbookFormat format, QByteArray& bytes, QString* error = nullptr);
/// Saves in the format the name asks for, through a temporary file: a failed
/// save leaves an old file whole.
bool writeWorkbookFile(const QString& path, const Workbook& book, QString* error = nullptr);
