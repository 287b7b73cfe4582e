/*
 * Appends BIFF field values to byte arrays in little-endian order, encodes short strings and RK
 * integers, and frames each record as a 16-bit type, a 16-bit length and the data.
 */
#include "core/sheets/biffrecords.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace biff {

void put16(QByteArray& out, quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

void putDouble(QByteArray& out, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

bool fitsOneByte(const QString& text)
{
    for (QChar ch : text)
        if (ch.unicode() > 0xFF)
            return false;
    return true;
}

QByteArray shortUnicodeString(const QString& text)
{
    // The count is one byte, so the text is cut to 255 characters. Flag 0 stores each character in
    // one byte and flag 1 in two, so "Sheet1" becomes 6, 0 and six bytes.
    const QString t = text.left(255);
    const bool compressed = fitsOneByte(t);
    QByteArray out;
    out.append(char(t.size()));
    out.append(char(compressed ? 0 : 1));
    for (QChar ch : t) {
        if (compressed)
            out.append(char(ch.unicode()));
        else
            put16(out, ch.unicode());
    }
    return out;
}

bool rkInteger(double number, quint32& rk)
{
    constexpr double kLimit = 536870912.0;  // 2^29: an RK integer keeps 30 bits
    if (!std::isfinite(number) || std::trunc(number) != number || number < -kLimit || number >= kLimit)
        return false;
    // The value moves up two bits, and 0x2 in the low bits marks it as an integer not scaled by
    // 100: 5 gives 22, and -1 gives 0xFFFFFFFE.
    rk = (quint32(qint32(number)) << 2) | 0x2;
    return true;
}

void RecordStream::add(quint16 type, const QByteArray& data)
{
    // Q_ASSERT checks only in debug builds, and the length field written next is 16 bits wide.
    Q_ASSERT(data.size() <= kMaxRecordData);
    put16(m_bytes, type);
    put16(m_bytes, quint16(data.size()));
    m_bytes.append(data);
}

} // namespace biff
