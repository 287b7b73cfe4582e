/*
 * Test fixtures that build inputs by hand and turn outputs into text, so a test compares results
 * with one equality. Field definitions get a note derived from their name. A zip is packed from
 * scratch with every member stored, local headers first and the central directory after them. A
 * BIFF stream is cut into length-prefixed records, and the shared-string table is rebuilt across
 * record boundaries. The dumps walk record trees and sheet cells in order and write bytes in hex.
 */
#include "sheetfixtures.h"

#include <QtEndian>
#include <zlib.h>

namespace fixture {

TRtermini def(int datanum, int incnum, int datalen, int isstr, int isname, int quote, const QString& name)
{
    // Every numeric argument is narrowed to int16_t, so a value outside −32768..32767 wraps.
    TRtermini d;
    d.datanum = int16_t(datanum);
    d.incnum = int16_t(incnum);
    d.datalen = int16_t(datalen);
    d.isstr = int16_t(isstr);
    d.isname = int16_t(isname);
    d.quote = int16_t(quote);
    d.name = name;
    d.note = name + QStringLiteral("的说明");
    return d;
}

TRini smallLayout()
{
    TRini l;
    l.Rterm = {def(1, 1, 2, 0, 0, -1, QStringLiteral("编号")), def(1, 1, 10, 1, 1, -1, QStringLiteral("名称")),
               def(3, 2, 2, 0, 0, -1, QStringLiteral("A")), def(0, 0, 6, 1, 0, -1, QStringLiteral("B"))};
    return l;
}

namespace {

// Zip and BIFF fields are little-endian, so both helpers append the low byte first.
void le16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void le32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray storedZip(const std::vector<std::pair<QString, QByteArray>>& members)
{
    QByteArray out, central;
    for (const auto& [name, data] : members) {
        const QByteArray n = name.toUtf8();
        // zlib's crc32 with a zero seed gives the checksum of the whole member, which both headers
        // carry.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        // This is where the member's local header starts; the central directory entry records it
        // so readers can find the member.
        const quint32 offset = quint32(out.size());
        // The local file header signature of the zip format.
        le32(out, 0x04034b50);
        for (quint16 v : {20, 0, 0, 0, 0})  // version, flags, stored, time, date
            le16(out, v);
        le32(out, crc);
        // The sizes are equal because the data is stored uncompressed.
        le32(out, quint32(data.size()));
        le32(out, quint32(data.size()));
        le16(out, quint16(n.size()));
        // There is no extra field, so the file name is followed directly by the data.
        le16(out, 0);
        out.append(n).append(data);
        // The central directory header carries the same CRC and sizes, after the version made by,
        // the version needed, flags, method, time and date, all as in the local header.
        le32(central, 0x02014b50);
        for (quint16 v : {20, 20, 0, 0, 0, 0})
            le16(central, v);
        le32(central, crc);
        le32(central, quint32(data.size()));
        le32(central, quint32(data.size()));
        // In order: name length, extra length, comment length, disk number and internal
        // attributes, all zero except the name length.
        for (quint16 v : {quint16(n.size()), quint16(0), quint16(0), quint16(0), quint16(0)})
            le16(central, v);
        le32(central, 0);
        le32(central, offset);
        central.append(n);
    }
    // The central directory starts right after the last member's data.
    const quint32 centralAt = quint32(out.size());
    out.append(central);
    le32(out, 0x06054b50);
    // Disk numbers are zero; the entry counts for this disk and in total are the same. Both are
    // 16-bit, so a count above 65535 wraps.
    for (quint16 v : {quint16(0), quint16(0), quint16(members.size()), quint16(members.size())})
        le16(out, v);
    le32(out, quint32(central.size()));
    le32(out, centralAt);
    le16(out, 0);
    return out;
}

std::vector<BiffRecord> biffRecords(const QByteArray& stream)
{
    std::vector<BiffRecord> records;
    qint64 at = 0;
    // Each record is a 2-byte type and a 2-byte data size, followed by that many data bytes.
    // Trailing bytes shorter than a header are ignored.
    while (at + 4 <= stream.size()) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        // For example, a header at 0 that claims 8 bytes in a 10-byte stream needs 12, so the walk
        // stops with nothing.
        if (at + 4 + size > stream.size())
            break;
        records.push_back({type, stream.mid(at + 4, size), at});
        at += 4 + size;
    }
    return records;
}

QStringList biffSharedStrings(const std::vector<BiffRecord>& records)
{
    // The SST data and each CONTINUE's data, kept apart: a string that runs
    // over a boundary goes on after a fresh flags byte.
    std::vector<QByteArray> parts;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].type != 0x00FC)
            continue;
        parts.push_back(records[i].data);
        for (size_t k = i + 1; k < records.size() && records[k].type == 0x003C; ++k)
            parts.push_back(records[k].data);
        break;
    }
    QStringList strings;
    if (parts.empty())
        return strings;
    // The SST data begins with two 32-bit counts; the second, at offset 4, is the number of unique
    // strings, and the first string starts at offset 8.
    const quint32 unique = qFromLittleEndian<quint32>(parts[0].constData() + 4);
    size_t part = 0;
    qsizetype pos = 8;
    for (quint32 s = 0; s < unique; ++s) {
        // A string that starts at a part's end begins at offset 0 of the next part; only a string
        // cut in the middle gets a new flags byte.
        if (pos >= parts[part].size()) {
            ++part;
            pos = 0;
        }
        const QByteArray& p = parts[part];
        // Each string has a 16-bit character count and a flags byte, whose bit 0 means 2-byte
        // characters.
        int count = qFromLittleEndian<quint16>(p.constData() + pos);
        bool wide = p[pos + 2] & 1;
        pos += 3;
        QString text;
        while (count > 0) {
            if (pos >= parts[part].size()) {
                ++part;
                // The continuation's first byte is a fresh flags byte, so the character width may
                // change partway through a string.
                wide = parts[part][0] & 1;
                pos = 1;
            }
            const QByteArray& q = parts[part];
            // Wide characters are little-endian UTF-16 units, and narrow ones are single bytes
            // widened to QChar.
            text += wide ? QChar(qFromLittleEndian<quint16>(q.constData() + pos)) : QChar(uchar(q[pos]));
            pos += wide ? 2 : 1;
            --count;
        }
        strings << text;
    }
    return strings;
}

QString treeDump(const TRtype& type)
{
    QString out = type.placeholder ? QStringLiteral("(display item)\n") : QString();
    for (size_t n = 0; n < type.Rdata.size(); ++n) {
        out += QStringLiteral("item %1:").arg(n);
        for (const TRdataline& line : type.Rdata[n].Rdataline) {
            out += QStringLiteral(" |");
            for (const TRarray& rep : line.Rarray)
                for (const TRdatasingle& v : rep.dataarray)
                    out += QStringLiteral(" %1:%2").arg(v.datatype).arg(QString::fromLatin1(v.data.toHex()));
        }
        out += QLatin1Char('\n');
    }
    return out + QStringLiteral("surplus %1\n").arg(QString::fromLatin1(type.surplus.toHex()));
}

QString treeDump(const TRFile& file)
{
    QString out;
    for (size_t c = 0; c < file.Rtype.size(); ++c)
        out += QStringLiteral("category %1\n").arg(c) + treeDump(file.Rtype[c]);
    // Only the number of index-tail entries is compared, while the group tail is compared byte for
    // byte.
    return out + QStringLiteral("tails %1 %2\n").arg(file.indexTail.size()).arg(QString::fromLatin1(file.groupTail.toHex()));
}

QStringList cellDump(const Worksheet& sheet)
{
    QStringList lines;
    sheet.forEachCell([&](int row, int column, const SheetCell& c) {
        lines << sheetCellName(row, column) + QLatin1Char('=')
                     + (c.isNumber ? QLatin1Char('#') + sheetNumberText(c.number) : c.text);
    });
    return lines;
}

} // namespace fixture
