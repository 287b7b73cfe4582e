#pragma once
// The R tree of a save slot and the battle data as workbooks. The R tree has
// one sheet per category, in category order, named after it; category 0 is
// transposed (its field names down column 1, one column per item). The
// battle data is one sheet, "战斗数据", with one battle per row.

#include "core/events/battletypes.h"
#include "core/records/recordtree.h"
#include "core/records/rlayout.h"
#include "core/sheets/layoutsheet.h"
#include "core/sheets/workbook.h"

#include <QStringList>
#include <vector>

/// The name of the battle data's sheet.
QString battleSheetName();

/// Fills `book` with every category of `file`, reporting the items done
/// (see layoutsheet.h). False only when stopped.
bool rFileToWorkbook(const std::vector<TRini>& layout, const QStringList& typeNames, const TRFile& file, int datacode,
                     Workbook& book, JobControl& control, QString* error = nullptr);
/// Replaces the items of every category from its sheet (sheet c + 1 for
/// category c, whatever its name), category by category. On failure (a
/// missing sheet, a number cell that is not an integer, a stop) the
/// categories before the failing one keep their new items; the failing one
/// and those after it are unchanged. Undescribed bytes of the file stay.
bool workbookToRFile(const Workbook& book, const std::vector<TRini>& layout, int datacode, SheetNumbers numbers,
                     TRFile& file, JobControl& control, QString* error = nullptr);

/// The battles of `file` on one sheet. False only when stopped.
bool wFileToWorkbook(const TWini& layout, const TWfile& file, int datacode, Workbook& book,
                     JobControl& control, QString* error = nullptr);
/// Rebuilds every battle from the sheet named "战斗数据" (or the first sheet
/// when none is so named) and locates the name and map lines. On failure the
/// battles are unchanged.
bool workbookToWFile(const Workbook& book, const TWini& layout, int datacode, SheetNumbers numbers, TWfile& file,
                     JobControl& control, QString* error = nullptr);
