#include "core/model/errorreason.h"
#include "core/sheets/biffrecords.h"
#include "core/sheets/xlsfile.h"

#include <QtEndian>

namespace {

constexpr quint32 kMaxRows = 65536;
constexpr quint32 kMaxColumns = 256;
// Cells a workbook's dimensions may claim: a reader allocates them, so they
// must be justified by the stream's size (a dense sheet stores at least a
// few bytes per cell) beyond a slack that covers small sparse sheets.
constexpr qint64 kCellSlack = 1 << 21;
constexpr qint64 kCellsPerStreamByte = 32;

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

struct Claims {
    qint64 cells = 0;
    quint32 strings = 0;
};

bool checkDimensions(const char* data, int size, qint64 at, Claims& claims, QString* error)
{
    // BIFF8 counts rows in 32 bits (14 bytes); BIFF5 in 16 bits (10 bytes).
    quint32 rows = 0, columns = 0;
    if (size >= 14) {
        rows = u32(data + 4);
        columns = u16(data + 10);
    } else if (size >= 10) {
        rows = u16(data + 2);
        columns = u16(data + 6);
    } else {
        return failWith(error, QStringLiteral("sheet dimensions at byte %1 are cut short").arg(at));
    }
    if (rows > kMaxRows || columns > kMaxColumns)
        return failWith(error, QStringLiteral("a sheet claims %1 rows and %2 columns (at most %3 and %4)")
                                   .arg(rows).arg(columns).arg(kMaxRows).arg(kMaxColumns));
    claims.cells += qint64(rows) * columns;
    return true;
}

} // namespace

bool checkBiffStream(const QByteArray& stream, QString* error)
{
    const char* p = stream.constData();
    const qint64 size = stream.size();
    Claims claims;
    qint64 at = 0;
    for (; at + 4 <= size; ) {
        const quint16 type = u16(p + at);
        const int length = u16(p + at + 2);
        if (length > biff::kMaxRecordData || at + 4 + length > size)
            return failWith(error, QStringLiteral("record 0x%1 at byte %2 claims %3 bytes past the stream's end or the format's limit")
                                       .arg(type, 4, 16, QLatin1Char('0')).arg(at).arg(length));
        const char* data = p + at + 4;
        if (type == biff::kDimensions && !checkDimensions(data, length, at, claims, error))
            return false;
        if (type == biff::kSst && length >= 8)
            claims.strings = std::max(claims.strings, u32(data + 4));
        at += 4 + length;
    }
    // Every distinct string takes at least its length and flags: three bytes.
    if (claims.strings > size / 3)
        return failWith(error, QStringLiteral("the shared string table claims %1 strings in a stream of %2 bytes")
                                   .arg(claims.strings).arg(size));
    if (claims.cells > kCellsPerStreamByte * size + kCellSlack)
        return failWith(error, QStringLiteral("the sheets claim %1 cells in a stream of %2 bytes").arg(claims.cells).arg(size));
    return true;
}
