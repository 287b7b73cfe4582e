#pragma once
// Fixtures of the spreadsheet tests: small layouts, a zip packer and a BIFF
// record walker written from the formats' descriptions (independent of the
// code under test), and a dump of record trees for comparisons.

#include "core/model/records.h"
#include "core/sheets/workbook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace fixture {

/// One field definition: (datanum, incnum, datalen, isstr, isname, quote, name).
TRtermini def(int datanum, int incnum, int datalen, int isstr, int isname, int quote, const QString& name);

/// A number "编号", a 10-byte name "名称", and a group of A (number) and
/// B (a 6-byte string) repeated 3 times.
TRini smallLayout();

/// A stored (uncompressed) zip of the given members, in the given order.
QByteArray storedZip(const std::vector<std::pair<QString, QByteArray>>& members);

struct BiffRecord {
    quint16 type = 0;
    QByteArray data;
    qint64 at = 0;  // stream position of the record's header
};
/// The records of a BIFF stream, up to the first that runs past its end.
std::vector<BiffRecord> biffRecords(const QByteArray& stream);
/// The strings of the SST record and its CONTINUE records.
QStringList biffSharedStrings(const std::vector<BiffRecord>& records);

/// Every value of every item as text (bytes in hex), with the display-item flag.
QString treeDump(const TRtype& type);
QString treeDump(const TRFile& file);

/// The cells of a sheet as "A1=text" / "B2=#12" lines, for comparisons.
QStringList cellDump(const Worksheet& sheet);

} // namespace fixture
