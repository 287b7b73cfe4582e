#pragma once
// Building blocks of the .xls workbook stream (BIFF8): records of a type and
// up to 8224 bytes of data, little-endian fields and the two string forms.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace biff {

constexpr int kMaxRecordData = 8224;

// Record types used by the writer and checked by the reader.
enum RecordType : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kWindow2 = 0x023E,
    kLabelSst = 0x00FD,
    kRk = 0x027E,
    kNumber = 0x0203,
};

void put16(QByteArray& out, quint16 value);
void put32(QByteArray& out, quint32 value);
void putDouble(QByteArray& out, double value);

/// True when every character fits one byte, so the text may be stored compressed.
bool fitsOneByte(const QString& text);
/// A sheet or font name: character count (1 byte), flags, characters.
QByteArray shortUnicodeString(const QString& text);

/// An RK value for integers from -2^29 to 2^29 - 1 (false for others).
bool rkInteger(double number, quint32& rk);

/// A stream of records that knows where each record starts.
class RecordStream {
public:
    /// Appends a record; `data` must not exceed kMaxRecordData bytes.
    void add(quint16 type, const QByteArray& data);
    qsizetype size() const { return m_bytes.size(); }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace biff
