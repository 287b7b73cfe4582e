#pragma once
// The XML parts of an .xlsx package that a reader of cell values needs.

#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace xlsx {

struct Relationship {
    QString id;
    QString type;    // ends in "/worksheet", "/sharedStrings", "/officeDocument" ...
    QString target;  // relative to the source part's folder, or absolute from the package root
};
bool parseRelationships(const QByteArray& xml, std::vector<Relationship>& out, QString* error = nullptr);

struct SheetEntry {
    QString name;
    QString relationshipId;
};
/// The sheets of workbook.xml in their order.
bool parseWorkbookSheets(const QByteArray& xml, std::vector<SheetEntry>& out, QString* error = nullptr);

/// The texts of sharedStrings.xml (rich text runs joined, phonetic runs left out).
bool parseSharedStrings(const QByteArray& xml, QStringList& out, QString* error = nullptr);

/// The cells of a sheet part into `sheet` (its name is left alone).
bool parseSheetCells(const QByteArray& xml, const QStringList& shared, Worksheet& sheet, QString* error = nullptr);

/// Undoes the "_xHHHH_" escapes the format uses for characters XML cannot hold.
QString unescapeText(const QString& text);
/// "B12" -> row 11, column 1; false when it is not a cell reference within the format's limits.
bool parseCellReference(QStringView ref, int& row, int& column);

} // namespace xlsx
