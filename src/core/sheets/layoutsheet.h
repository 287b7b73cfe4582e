#pragma once
// One category of records laid out on one sheet: a header per value of an
// item, then one item per row (or, transposed, per column). The R file and
// the battle data both use it.

#include "core/model/jobcontrol.h"
#include "core/records/recordtree.h"
#include "core/records/rlayout.h"
#include "core/sheets/workbook.h"

#include <QStringList>

/// How an import treats a number cell whose text is not an integer.
enum class SheetNumbers {
    Strict,            // the import fails at that cell
    ZeroIfNotInteger,  // the value becomes 0
};

/// The header of every value of an item, in value order: the member's name,
/// followed by the repetition number from the second repetition on
/// (a group of A and B repeated 3 times: A, B, A1, B1, A2, B2).
QStringList sheetHeaders(const TRini& layout);

/// Where a job stands. Before each item it reports the items done of the
/// whole job's total with the text "sheet:item/items" (item counted from 1),
/// and ends when a stop was asked for.
struct SheetJob {
    JobControl& control;
    qint64 done = 0;
    qint64 total = 0;
};

/// Writes the headers and every item's values: strings as text, numbers as
/// their low 32 bits. Headers across row 1 and item n in row n + 2, or,
/// `transposed`, headers down column 1 and item n in column n + 2. False
/// (with the reason "stopped") only when the job is stopped.
bool typeToSheet(const TRini& layout, const TRtype& type, int datacode, bool transposed, Worksheet& sheet,
                 SheetJob& job, QString* error = nullptr);

/// The number of items a sheet holds: consecutive non-empty cells in column 1
/// from row 2 down (transposed: row 1 from column 2 right).
int sheetItemCount(const Worksheet& sheet, bool transposed);

/// Rebuilds the category's items from the sheet: zeroed items shaped by the
/// layout, every value read from its cell (strings by `datacode`). On failure
/// (a number cell that is not an integer in Strict mode, more values than the
/// sheet can justify, a stop) the category is left as it was.
bool sheetToType(const Worksheet& sheet, const TRini& layout, int datacode, bool transposed, SheetNumbers numbers,
                 TRtype& type, SheetJob& job, QString* error = nullptr);
