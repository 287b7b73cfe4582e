/*
 * Reads an .xlsx workbook from its bytes into a Workbook. The zip package is opened, its root
 * relationships lead to the workbook part, and that part's sheet list and relationships lead to
 * the shared strings and to each sheet part. All reads of one file go through one PackageReader,
 * which hands every read the decompression budget that is left and then charges it with the bytes
 * produced. The caller's `book` is replaced only after every sheet has been read.
 */
#include "core/model/errorreason.h"
#include "core/sheets/gsfcontainers.h"
#include "core/sheets/xlsxfile.h"
#include "core/sheets/xlsxparts.h"

#include <QDir>

namespace {

// Decompressed bytes a package may make us read in all: XML packs well, but
// not better than this, and a few megabytes more cover small files.
constexpr qint64 kExpansion = 64;
// 16 << 20 is 16 MiB, so a 100 KB file gets 64 × 100,000 + 16,777,216 bytes, about 23 MB, for all
// of its parts together.
constexpr qint64 kSlack = 16 << 20;

class PackageReader {
public:
    PackageReader(const ZipPackage& zip, qint64 fileSize) : m_zip(zip), m_budget(kExpansion * fileSize + kSlack) {}

    bool read(const QString& path, QByteArray& out, QString* error)
    {
        // The package read gets what is left of the budget, and the bytes it produced are charged
        // afterwards, so each later part gets only the remainder.
        if (!m_zip.read(path, m_budget, out, error))
            return false;
        m_budget -= out.size();
        return true;
    }

    /// The relationships of part `path`; none when it has no relationship part.
    bool relationships(const QString& path, std::vector<xlsx::Relationship>& out, QString* error)
    {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // The relationship part sits in a _rels folder beside its part: xl/workbook.xml gives
        // xl/_rels/workbook.xml.rels, and the empty path of the package root gives _rels/.rels.
        const QString rels = path.left(slash + 1) + QStringLiteral("_rels/") + path.mid(slash + 1) + QStringLiteral(".rels");
        // A part without relationships is not an error, and `out` is left as it was.
        if (!m_zip.contains(rels))
            return true;
        QByteArray xml;
        return read(rels, xml, error) && xlsx::parseRelationships(xml, out, error);
    }

private:
    const ZipPackage& m_zip;
    qint64 m_budget;
};

// A relationship's target as a package path, relative to the folder of `source`.
QString resolve(const QString& source, const QString& target)
{
    // An absolute target counts from the package root, so /xl/workbook.xml becomes
    // xl/workbook.xml. A relative one joins the source's folder, so worksheets/sheet1.xml from
    // xl/workbook.xml gives xl/worksheets/sheet1.xml, and cleanPath folds any ../ segments.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target).mid(1);
    const qsizetype slash = source.lastIndexOf(QLatin1Char('/'));
    return QDir::cleanPath(source.left(slash + 1) + target);
}

// Matches on the end of the type URI, so any namespace that ends in the suffix counts; the first
// match wins.
const xlsx::Relationship* findType(const std::vector<xlsx::Relationship>& rels, QStringView suffix)
{
    for (const xlsx::Relationship& r : rels)
        if (r.type.endsWith(suffix))
            return &r;
    return nullptr;
}

const xlsx::Relationship* findId(const std::vector<xlsx::Relationship>& rels, const QString& id)
{
    for (const xlsx::Relationship& r : rels)
        if (r.id == id)
            return &r;
    return nullptr;
}

bool workbookPart(PackageReader& package, QString& path, QString* error)
{
    std::vector<xlsx::Relationship> root;
    if (!package.relationships(QString(), root, error))
        return false;
    const xlsx::Relationship* main = findType(root, u"/officeDocument");
    // Without an officeDocument relationship, the usual place of the workbook part is assumed.
    path = main ? resolve(QString(), main->target) : QStringLiteral("xl/workbook.xml");
    return true;
}

bool sharedStrings(PackageReader& package, const QString& book, const std::vector<xlsx::Relationship>& rels,
                   QStringList& out, QString* error)
{
    const xlsx::Relationship* r = findType(rels, u"/sharedStrings");
    if (!r)
        return true;  // a workbook of numbers and inline strings needs none
    QByteArray xml;
    return package.read(resolve(book, r->target), xml, error) && xlsx::parseSharedStrings(xml, out, error);
}

bool readSheets(PackageReader& package, const QString& book, Workbook& out, QString* error)
{
    QByteArray xml;
    std::vector<xlsx::SheetEntry> entries;
    std::vector<xlsx::Relationship> rels;
    QStringList shared;
    // The order matters: the workbook part gives the sheet list, its relationships name the sheet
    // and shared string parts, and the shared strings must be parsed before any sheet's cells
    // refer to them.
    if (!package.read(book, xml, error) || !xlsx::parseWorkbookSheets(xml, entries, error)
        || !package.relationships(book, rels, error) || !sharedStrings(package, book, rels, shared, error))
        return false;
    for (const xlsx::SheetEntry& e : entries) {
        // Sheets are matched to their parts by relationship id and read in workbook order; one
        // missing id ends the whole read.
        const xlsx::Relationship* r = findId(rels, e.relationshipId);
        if (!r)
            return failWith(error, QStringLiteral("sheet \"%1\" has no part").arg(e.name));
        Worksheet sheet(e.name);
        QString why;
        // The xml buffer is reused for each sheet, and each error is reported under the name of
        // its sheet.
        if (!package.read(resolve(book, r->target), xml, &why) || !xlsx::parseSheetCells(xml, shared, sheet, &why))
            return failWith(error, QStringLiteral("sheet \"%1\": %2").arg(e.name, why));
        out.sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace

bool readXlsxBytes(const QByteArray& file, Workbook& book, QString* error)
{
    ZipPackage zip;
    QString why;
    if (!zip.open(file, &why))
        return failWith(error, QStringLiteral("not an .xlsx workbook: %1").arg(why));
    PackageReader package(zip, file.size());
    QString main;
    // The workbook is filled separately and moved into `book` only on success, so a failure leaves
    // the caller's workbook untouched.
    Workbook read;
    if (!workbookPart(package, main, error) || !readSheets(package, main, read, error))
        return false;
    book = std::move(read);
    return true;
}
