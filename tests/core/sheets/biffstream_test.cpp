// The .xls workbook stream, checked record by record with a walker written
// from the format's description rather than with our own reader.

#include "sheetfixtures.h"
#include "core/sheets/biffworkbook.h"

#include <QtEndian>
#include <gtest/gtest.h>

using fixture::BiffRecord;

namespace {

// These read little-endian values at a byte offset, either in a record's data or in the whole
// stream.
quint16 u16(const QByteArray& d, int at) { return qFromLittleEndian<quint16>(d.constData() + at); }
quint32 u32(const QByteArray& d, int at) { return qFromLittleEndian<quint32>(d.constData() + at); }

// Finds the record that starts exactly at stream offset at, or returns null. It checks that an
// index entry lands on a record boundary.
const BiffRecord* recordAt(const std::vector<BiffRecord>& records, qint64 at)
{
    for (const BiffRecord& r : records)
        if (r.at == at)
            return &r;
    return nullptr;
}

// The records of the sheet whose BOF starts at `at`, up to its EOF.
std::vector<BiffRecord> sheetRecords(const std::vector<BiffRecord>& records, qint64 at)
{
    std::vector<BiffRecord> out;
    bool inside = false;
    for (const BiffRecord& r : records) {
        // inside turns on at the BOF at `at` and stays on, so the EOF (0x000A) is included before
        // the loop stops. When no record starts at `at`, the result is empty.
        inside = inside || r.at == at;
        if (inside)
            out.push_back(r);
        if (inside && r.type == 0x000A)
            break;
    }
    return out;
}

} // namespace

TEST(BiffStream, GlobalsSheetsAndCells)
{
    Workbook book;
    book.sheets.emplace_back(QStringLiteral("甲"));
    Worksheet& s = book.sheets.back();
    s.setText(0, 0, QStringLiteral("x"));
    s.setNumber(0, 1, 5);
    s.setNumber(1, 0, 1.5);
    s.setNumber(1, 1, 2147483647.0);
    s.setNumber(2, 2, -3);
    book.sheets.emplace_back(QStringLiteral("Sheet2"));
    QByteArray stream;
    ASSERT_TRUE(biffWorkbookStream(book, stream));
    const std::vector<BiffRecord> records = fixture::biffRecords(stream);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().type, 0x0809);
    EXPECT_EQ(u16(records.front().data, 0), 0x0600);  // BIFF8
    EXPECT_EQ(u16(records.front().data, 2), 0x0005);  // workbook globals

    // Each 0x0085 record names one sheet. Its first four bytes hold the stream offset of that
    // sheet's BOF, which is used below to find the sheet's records.
    std::vector<const BiffRecord*> bound;
    for (const BiffRecord& r : records) {
        if (r.type == 0x0042)
            EXPECT_EQ(u16(r.data, 0), 1200);  // UTF-16 code page
        if (r.type == 0x0085)
            bound.push_back(&r);
    }
    ASSERT_EQ(bound.size(), 2u);
    // Sheet names: count, flags (1 = two bytes a character), characters.
    EXPECT_EQ(bound[0]->data.mid(6), QByteArray("\x01\x01\x32\x75", 4));  // 甲 is U+7532
    EXPECT_EQ(bound[1]->data.mid(6), QByteArray("\x06\x00Sheet2", 8));

    const std::vector<BiffRecord> first = sheetRecords(records, u32(bound[0]->data, 0));
    std::vector<quint16> types;
    for (const BiffRecord& r : first)
        types.push_back(r.type);
    // BOF, DIMENSIONS, LABELSST A1, RK B1, NUMBER A2, NUMBER B2, RK C3, WINDOW2, EOF
    EXPECT_EQ(types, (std::vector<quint16>{0x0809, 0x0200, 0x00FD, 0x027E, 0x0203, 0x0203, 0x027E, 0x023E, 0x000A}));
    // 5 and -3 fit the RK integer form. 1.5 is a fraction, and 2147483647 shifted left by 2 would
    // not fit in 32 bits, so both are stored as NUMBER records.
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(u16(first[0].data, 2), 0x0010);  // a worksheet
    // The cells span A1 to C3, three rows and three columns.
    EXPECT_EQ(first[1].data, QByteArray("\0\0\0\0\x03\0\0\0\0\0\x03\0\0\0", 14));
    EXPECT_EQ(first[2].data, QByteArray("\0\0\0\0\x0F\0\0\0\0\0", 10));       // row 0, column 0, format 15, string 0
    // 5 << 2 | 2 is 22, the 0x16 in the last four bytes.
    EXPECT_EQ(first[3].data, QByteArray("\0\0\x01\0\x0F\0\x16\0\0\0", 10));   // 5 as an RK integer: 5 << 2 | 2
    EXPECT_EQ(first[4].data.mid(6), QByteArray("\0\0\0\0\0\0\xF8\x3F", 8));  // 1.5
    // -3 << 2 | 2 is -10, stored as F6 FF FF FF.
    EXPECT_EQ(first[6].data, QByteArray("\x02\0\x02\0\x0F\0\xF6\xFF\xFF\xFF", 10));  // -3 << 2 | 2
    const std::vector<BiffRecord> second = sheetRecords(records, u32(bound[1]->data, 0));
    ASSERT_EQ(second.size(), 4u);  // BOF, empty DIMENSIONS, WINDOW2, EOF
    EXPECT_EQ(second[1].data, QByteArray(14, '\0'));

    // Only one text cell exists, so the shared table holds just x.
    EXPECT_EQ(fixture::biffSharedStrings(records), QStringList{QStringLiteral("x")});
}

TEST(BiffStream, LongStringTablesContinueAndAreIndexed)
{
    Workbook book;
    book.sheets.emplace_back(QStringLiteral("长"));
    QStringList texts;
    // Each name grows by i % 17 extra characters. Texts of 20000 and 10000 characters follow, so
    // the table has to spread over many records.
    for (int i = 0; i < 3000; ++i)
        texts << QStringLiteral("第%1个名字").arg(i) + QString(i % 17, QChar(u'侠'));
    texts << QString(20000, QChar(u'字')) << QString(10000, QLatin1Char('a')) << QStringLiteral("末");
    for (int i = 0; i < texts.size(); ++i) {
        book.sheets[0].setText(i, 0, texts[i]);
        book.sheets[0].setText(i, 1, texts[i]);  // a repeat is stored once
    }
    QByteArray stream;
    ASSERT_TRUE(biffWorkbookStream(book, stream));
    const std::vector<BiffRecord> records = fixture::biffRecords(stream);
    // The last record, with its 4-byte header, ends exactly at the end of the stream.
    EXPECT_EQ(records.back().at + 4 + records.back().data.size(), stream.size());
    int continues = 0;
    const BiffRecord* sst = nullptr;
    const BiffRecord* extSst = nullptr;
    for (const BiffRecord& r : records) {
        // No record holds more than 8224 bytes of data, so the long table needs more than ten
        // 0x003C records.
        EXPECT_LE(r.data.size(), 8224);
        continues += r.type == 0x003C;
        if (r.type == 0x00FC)
            sst = &r;
        if (r.type == 0x00FF)
            extSst = &r;
    }
    EXPECT_GT(continues, 10);
    ASSERT_TRUE(sst && extSst);
    EXPECT_EQ(u32(sst->data, 0), quint32(2 * texts.size()));  // uses
    EXPECT_EQ(u32(sst->data, 4), quint32(texts.size()));      // distinct strings
    EXPECT_EQ(fixture::biffSharedStrings(records), texts);

    // Each bucket of the index points at the length field of its first string.
    const int perBucket = u16(extSst->data, 0);
    EXPECT_GE(perBucket, 8);
    // With 3003 texts and at most 128 buckets, perBucket must be at least 24, since ceil(3003 /
    // 24) is 126.
    EXPECT_LE((texts.size() + perBucket - 1) / perBucket, 128);
    for (int b = 0; b * perBucket < texts.size(); ++b) {
        // Bucket b takes 8 bytes after the 2-byte count: a stream position, then that position's
        // offset inside its record. The position minus the offset must be the start of a record.
        const quint32 pos = u32(extSst->data, 2 + 8 * b);
        const quint16 offset = u16(extSst->data, 6 + 8 * b);
        EXPECT_EQ(u16(stream, int(pos)), texts[b * perBucket].size()) << b;
        EXPECT_TRUE(recordAt(records, pos - offset)) << b;
    }
}

TEST(BiffStream, RefusesWhatTheFormatCannotHold)
{
    const struct {
        int row, column, length;
        const char* reason;
    } cases[] = {{0, 256, 1, "1 rows and 257 columns"}, {65536, 0, 1, "65537 rows and 1 columns"}, {0, 0, 32768, "holds 32768 characters"}};
    // Column 256 is the 257th column and row 65536 the 65537th. The error names these counts, or
    // the 32768-character length.
    for (const auto& c : cases) {
        Workbook book;
        book.sheets.emplace_back(QStringLiteral("s"));
        book.sheets[0].setText(c.row, c.column, QString(c.length, QLatin1Char('x')));
        QByteArray stream;
        QString error;
        EXPECT_FALSE(biffWorkbookStream(book, stream, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}
