/*
 * Copies one category of records between its item tree and a worksheet. valuesOf flattens an
 * item's lines, repetitions and singles in order, and cellOf maps value k of item n to a cell,
 * with the header counted as item -1. Export writes the headers, then each item's values. Import
 * counts items along the sheet's first column or row, rebuilds each one from a zeroed layout item
 * and hands the result to the category only at the end. Both directions report progress and check
 * for a stop before each item.
 */
#include "core/sheets/layoutsheet.h"
#include "core/model/errorreason.h"
#include "core/model/integertext.h"
#include "core/records/values.h"
#include "core/records/ritems.h"
#include "core/records/rlayout.h"

namespace {

// Values a sheet may make us build beyond a few per cell it really holds.
constexpr qint64 kValueSlack = 1 << 20;
// Import refuses a sheet when its item count times the values per item exceeds 16 per cell plus
// 1048576. For example, a sheet of 100 cells may make at most 1050176 values.
constexpr qint64 kValuesPerCell = 16;

std::vector<const TRdatasingle*> valuesOf(const TRdata& item)
{
    std::vector<const TRdatasingle*> values;
    for (const TRdataline& line : item.Rdataline)
        for (const TRarray& rep : line.Rarray)
            for (const TRdatasingle& v : rep.dataarray)
                values.push_back(&v);
    return values;
}

std::vector<TRdatasingle*> valuesOf(TRdata& item)
{
    std::vector<TRdatasingle*> values;
    for (TRdataline& line : item.Rdataline)
        for (TRarray& rep : line.Rarray)
            for (TRdatasingle& v : rep.dataarray)
                values.push_back(&v);
    return values;
}

// Row and column of value k of item n (n = -1: the header).
std::pair<int, int> cellOf(int n, int k, bool transposed)
{
    // The header sits in row 0. Value 5 of item 2 goes to row 3, column 5, or when transposed to
    // row 5, column 3.
    return transposed ? std::make_pair(k, n + 1) : std::make_pair(n + 1, k);
}

bool stepItem(SheetJob& job, const QString& sheet, int n, int count, QString* error)
{
    if (job.control.stopRequested())
        return failWith(error, QStringLiteral("stopped"));
    job.control.progress(job.done, job.total, QStringLiteral("%1:%2/%3").arg(sheet).arg(n + 1).arg(count));
    return true;
}

bool readValue(const Worksheet& sheet, int row, int column, int datacode, SheetNumbers numbers, TRdatasingle& v,
               QString* error)
{
    const QString text = sheet.text(row, column);
    // A value whose datatype is not 0 takes the cell's text, converted through `datacode`. Type 0
    // is an integer.
    if (v.datatype != 0) {
        setValueText(v, text, datacode);
        return true;
    }
    int32_t n = 0;
    // Only Strict mode stops here. Otherwise whatever `n` holds after the failed parse is stored.
    if (!parseValueInteger(text, n) && numbers == SheetNumbers::Strict)
        return failWith(error, QStringLiteral("sheet \"%1\" cell %2: \"%3\" is not an integer")
                                   .arg(sheet.name, sheetCellName(row, column), text));
    setValueNumber(v, n);
    return true;
}

} // namespace

QStringList sheetHeaders(const TRini& layout)
{
    QStringList headers;
    for (const RLineShape& shape : rLineShapes(layout))
        for (int r = 0; r < shape.repetitions; ++r)
            for (int m = 0; m < shape.members; ++m) {
                const QString& name = layout.Rterm[size_t(shape.head + m)].name;
                // Repetition 0 keeps the bare member name; each later repetition appends its
                // number.
                headers << (r >= 1 ? name + QString::number(r) : name);
            }
    return headers;
}

bool typeToSheet(const TRini& layout, const TRtype& type, int datacode, bool transposed, Worksheet& sheet,
                 SheetJob& job, QString* error)
{
    const QStringList headers = sheetHeaders(layout);
    for (int k = 0; k < int(headers.size()); ++k) {
        const auto [row, column] = cellOf(-1, k, transposed);
        sheet.setText(row, column, headers[k]);
    }
    // A category the file did not have shows one zeroed item; the sheet shows none.
    const int count = type.placeholder && type.Rdata.size() == 1 ? 0 : int(type.Rdata.size());
    for (int n = 0; n < count; ++n) {
        if (!stepItem(job, sheet.name, n, count, error))
            return false;
        const std::vector<const TRdatasingle*> values = valuesOf(type.Rdata[size_t(n)]);
        for (int k = 0; k < int(values.size()); ++k) {
            const auto [row, column] = cellOf(n, k, transposed);
            const TRdatasingle& v = *values[size_t(k)];
            if (v.datatype == 0)
                sheet.setNumber(row, column, int32_t(getValueNumber(v)));
            else
                sheet.setText(row, column, getValueText(v, datacode));
        }
        ++job.done;
    }
    return true;
}

int sheetItemCount(const Worksheet& sheet, bool transposed)
{
    int n = 0;
    for (;; ++n) {
        const auto [row, column] = cellOf(n, 0, transposed);
        // Counting stops at the first empty cell in the item column (or row), so items after a gap
        // are neither counted nor imported.
        if (sheet.isEmpty(row, column))
            return n;
    }
}

bool sheetToType(const Worksheet& sheet, const TRini& layout, int datacode, bool transposed, SheetNumbers numbers,
                 TRtype& type, SheetJob& job, QString* error)
{
    const int count = sheetItemCount(sheet, transposed);
    if (count * rItemValueCount(layout) > kValuesPerCell * sheet.cellCount() + kValueSlack)
        return failWith(error, QStringLiteral("sheet \"%1\" claims %2 items of %3 values but holds only %4 cells")
                                   .arg(sheet.name).arg(count).arg(rItemValueCount(layout)).arg(sheet.cellCount()));
    std::vector<TRdata> items;
    items.reserve(size_t(count));
    for (int n = 0; n < count; ++n) {
        if (!stepItem(job, sheet.name, n, count, error))
            return false;
        items.push_back(rZeroedItem(layout));
        const std::vector<TRdatasingle*> values = valuesOf(items.back());
        for (int k = 0; k < int(values.size()); ++k) {
            const auto [row, column] = cellOf(n, k, transposed);
            if (!readValue(sheet, row, column, datacode, numbers, *values[size_t(k)], error))
                return false;
        }
        ++job.done;
    }
    // No items is what reading a file gives for an empty category: one zeroed item on show.
    type.placeholder = items.empty();
    if (items.empty())
        items.push_back(rZeroedItem(layout));
    type.Rdata = std::move(items);
    return true;
}
