/*
 * Reads and writes workbook files. Reading tells the format by the first bytes of the content
 * rather than the name, then hands the bytes to the .xls or .xlsx reader. Writing picks the format
 * from the file name and saves through writeWholeFile. Files beyond 256 MB are refused before they
 * are opened.
 */
#include "core/sheets/workbookfile.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/sheets/xlsfile.h"
#include "core/sheets/xlsxfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// 256 << 20 is 268435456 bytes; the shift fits in an int.
constexpr qint64 kMaxFileSize = 256 << 20;

} // namespace

WorkbookFormat workbookFormatOf(const QString& path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? WorkbookFormat::Xlsx : WorkbookFormat::Xls;
}

bool readWorkbookBytes(const QByteArray& bytes, Workbook& book, QString* error)
{
    static const QByteArray ole2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (bytes.startsWith(ole2))
        return readXlsBytes(bytes, book, error);
    // Every .xlsx is a zip package, and zip data begins with "PK". Bytes starting with the eight
    // in ole2 went to the .xls reader above.
    if (bytes.startsWith("PK"))
        return readXlsxBytes(bytes, book, error);
    return failWith(error, QStringLiteral("neither an .xls nor an .xlsx workbook"));
}

bool readWorkbookFile(const QString& path, Workbook& book, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return failWith(error, QStringLiteral("%1 does not exist").arg(path));
    if (info.size() > kMaxFileSize)
        return failWith(error, QStringLiteral("%1 has %2 bytes; a workbook is read up to %3").arg(path).arg(info.size()).arg(kMaxFileSize));
    QFile file(path);
    // errno is cleared first, so the reason for a failed open cannot come from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(file)));
    // Reading at most one byte past the cap bounds memory even if the file grew after the size
    // check.
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    QString why;
    if (!readWorkbookBytes(bytes, book, &why))
        return failWith(error, QStringLiteral("%1: %2").arg(path, why));
    return true;
}

bool writeWorkbookBytes(const Workbook& book, WorkbookFormat format, QByteArray& bytes, QString* error)
{
    return format == WorkbookFormat::Xlsx ? writeXlsxBytes(book, bytes, error) : writeXlsBytes(book, bytes, error);
}

bool writeWorkbookFile(const QString& path, const Workbook& book, QString* error)
{
    QByteArray bytes;
    QString why;
    if (!writeWorkbookBytes(book, workbookFormatOf(path), bytes, &why))
        return failWith(error, QStringLiteral("%1: %2").arg(path, why));
    return writeWholeFile(path, bytes, error);
}
