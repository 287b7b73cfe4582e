#include "core/sheets/biffworkbook.h"
#include "core/sheets/gsfcontainers.h"
#include "core/sheets/xlsfile.h"

bool writeXlsBytes(const Workbook& book, QByteArray& file, QString* error)
{
    QByteArray stream;
    if (!biffWorkbookStream(book, stream, error))
        return false;
    // A stream under 4096 bytes would live in the container's small-block
    // stream, which some spreadsheet programs refuse for the workbook.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    return writeOle2File(QStringLiteral("Workbook"), stream, file, error);
}
