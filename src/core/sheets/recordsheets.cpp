/*
 * Maps whole files onto workbooks by running layoutsheet's per-category conversion. For an R file
 * it runs over each category; for a W file it runs over the battle list, read through the battle
 * layout converted to record terms. Each call builds one SheetJob whose total is counted up front:
 * from the file's items on export and from the sheets' item counts on import. Progress therefore
 * runs across all sheets of the job.
 */
#include "core/sheets/recordsheets.h"
#include "core/events/battledata.h"
#include "core/model/errorreason.h"

namespace {

// The battle layout read as record definitions, which it extends.
TRini battleLayout(const TWini& layout)
{
    TRini asRecord;
    // Each battle term becomes a record term. Only Rterm is filled, so the rest of the TRini keeps
    // its defaults.
    asRecord.Rterm.assign(layout.Wterm.begin(), layout.Wterm.end());
    return asRecord;
}

qint64 exportTotal(const TRFile& file)
{
    qint64 total = 0;
    for (const TRtype& type : file.Rtype)
        total += qint64(type.Rdata.size());
    return total;
}

qint64 importTotal(const Workbook& book, size_t categories)
{
    qint64 total = 0;
    for (size_t c = 0; c < categories && c < book.sheets.size(); ++c)
        total += sheetItemCount(book.sheets[c], c == 0);
    return total;
}

const Worksheet* battleSheet(const Workbook& book)
{
    for (const Worksheet& sheet : book.sheets)
        if (sheet.name == battleSheetName())
            return &sheet;
    // When no sheet has that name, the first sheet is used. The result is null only when the
    // workbook has no sheets.
    return book.sheets.empty() ? nullptr : &book.sheets.front();
}

} // namespace

QString battleSheetName()
{
    return QStringLiteral("战斗数据");
}

bool rFileToWorkbook(const std::vector<TRini>& layout, const QStringList& typeNames, const TRFile& file, int datacode,
                     Workbook& book, JobControl& control, QString* error)
{
    SheetJob job{control, 0, exportTotal(file)};
    book.sheets.clear();
    static const TRini none;
    for (size_t c = 0; c < file.Rtype.size(); ++c) {
        // A category without an entry in `typeNames` gets a default-constructed QString as its
        // sheet name. One without a layout is written with the empty `none` layout.
        book.sheets.emplace_back(typeNames.value(qsizetype(c)));
        const TRini& l = c < layout.size() ? layout[c] : none;
        if (!typeToSheet(l, file.Rtype[c], datacode, c == 0, book.sheets.back(), job, error))
            return false;
    }
    return true;
}

bool workbookToRFile(const Workbook& book, const std::vector<TRini>& layout, int datacode, SheetNumbers numbers,
                     TRFile& file, JobControl& control, QString* error)
{
    if (file.Rtype.size() < layout.size())
        file.Rtype.resize(layout.size());
    SheetJob job{control, 0, importTotal(book, layout.size())};
    for (size_t c = 0; c < layout.size(); ++c) {
        if (c >= book.sheets.size())
            return failWith(error, QStringLiteral("the workbook has %1 sheets; category %2 needs sheet %3")
                                       .arg(book.sheets.size()).arg(c).arg(c + 1));
        if (!sheetToType(book.sheets[c], layout[c], datacode, c == 0, numbers, file.Rtype[c], job, error))
            return false;
    }
    return true;
}

bool wFileToWorkbook(const TWini& layout, const TWfile& file, int datacode, Workbook& book,
                     JobControl& control, QString* error)
{
    SheetJob job{control, 0, qint64(file.Wtype.Rdata.size())};
    book.sheets.assign(1, Worksheet(battleSheetName()));
    // The copy lets the placeholder flag be cleared without touching `file`.
    TRtype battles = file.Wtype;
    battles.placeholder = false;  // battle data has no display item: every battle is real
    return typeToSheet(battleLayout(layout), battles, datacode, false, book.sheets.front(), job, error);
}

bool workbookToWFile(const Workbook& book, const TWini& layout, int datacode, SheetNumbers numbers, TWfile& file,
                     JobControl& control, QString* error)
{
    const Worksheet* sheet = battleSheet(book);
    if (!sheet)
        return failWith(error, QStringLiteral("the workbook has no sheet"));
    SheetJob job{control, 0, sheetItemCount(*sheet, false)};
    TRtype battles;
    if (!sheetToType(*sheet, battleLayout(layout), datacode, false, numbers, battles, job, error))
        return false;
    if (battles.placeholder)
        battles.Rdata.clear();  // a battle file without battles is simply empty
    battles.placeholder = false;
    file.Wtype.Rdata = std::move(battles.Rdata);
    // Runs after the battles are replaced, so the lines are located in the new data.
    locateWarLines(file, layout);
    return true;
}
