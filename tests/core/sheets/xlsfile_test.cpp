// .xls files: our writer read back by freexl, and hostile workbooks refused
// with a reason before any table is built from their claims.

#include "sheetfixtures.h"
#include "core/sheets/biffworkbook.h"
#include "core/sheets/gsfcontainers.h"
#include "core/sheets/workbookfile.h"
#include "core/sheets/xlsfile.h"
#include "support/savefaults.h"
#include "support/testfiles.h"

#include <QTemporaryDir>

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

Workbook mixedBook()
{
    Workbook book;
    // The third sheet is left without cells, so an empty sheet must survive too.
    book.sheets.emplace_back(QStringLiteral("基本数据"));
    book.sheets.emplace_back(QStringLiteral("Latin"));
    book.sheets.emplace_back(QStringLiteral("空"));
    Worksheet& a = book.sheets[0];
    a.setText(0, 0, QStringLiteral("姓名"));
    a.setText(0, 1, QStringLiteral("胡斐"));
    a.setNumber(1, 0, -1);
    a.setNumber(1, 1, 536870912.0);  // beyond an RK integer
    // The most negative 32-bit integer.
    a.setNumber(1, 2, -2147483648.0);
    a.setNumber(2, 3, 2.5);
    a.setText(3, 0, QStringLiteral("tab\tand\nline"));
    Worksheet& b = book.sheets[1];
    // Taking r % 256 keeps columns within 0..255, the columns .xls holds, so from row 256 on the
    // column starts again at A.
    for (int r = 0; r < 300; ++r)
        b.setText(r, r % 256, QStringLiteral("cell %1 é").arg(r));
    return book;
}

void expectSameCells(const Workbook& read, const Workbook& written)
{
    ASSERT_EQ(read.sheets.size(), written.sheets.size());
    for (size_t i = 0; i < read.sheets.size(); ++i) {
        EXPECT_EQ(read.sheets[i].name, written.sheets[i].name);
        EXPECT_EQ(fixture::cellDump(read.sheets[i]), fixture::cellDump(written.sheets[i])) << i;
    }
}

// Our stream for `book` with one record's data changed, in its container.
QByteArray patchedXls(const Workbook& book, quint16 type, int offset, const QByteArray& bytes)
{
    QByteArray stream, file;
    EXPECT_TRUE(biffWorkbookStream(book, stream));
    for (const fixture::BiffRecord& r : fixture::biffRecords(stream))
        if (r.type == type) {
            // replace() overwrites exactly bytes.size() bytes, so the stream keeps its length and
            // every later record keeps its place.
            stream.replace(r.at + 4 + offset, bytes.size(), bytes);
            break;
        }
    EXPECT_TRUE(writeOle2File(QStringLiteral("Workbook"), stream, file));
    return file;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

TEST(XlsFile, WrittenCellsReadBackThroughFreexl)
{
    const Workbook book = mixedBook();
    QByteArray file;
    ASSERT_TRUE(writeXlsBytes(book, file));
    // The signature every OLE2 compound file begins with.
    EXPECT_TRUE(file.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
    Workbook read;
    QString error;
    ASSERT_TRUE(readWorkbookBytes(file, read, &error)) << error.toStdString();
    expectSameCells(read, book);
}

TEST(XlsFile, HostileWorkbooksAreRefused)
{
    Workbook small;
    small.sheets.emplace_back(QStringLiteral("s"));
    small.sheets[0].setText(0, 0, QStringLiteral("x"));
    QByteArray good;
    ASSERT_TRUE(writeXlsBytes(small, good));
    QByteArray lyingRecord;
    {
        QByteArray stream;
        ASSERT_TRUE(biffWorkbookStream(small, stream));
        // The last record now claims bytes the stream does not have.
        const fixture::BiffRecord last = fixture::biffRecords(stream).back();
        // The size field sits 2 bytes into the header; 100 is more than the bytes left after it.
        qToLittleEndian(quint16(100), stream.data() + last.at + 2);
        ASSERT_TRUE(writeOle2File(QStringLiteral("Workbook"), stream, lyingRecord));
    }
    // The first 512 bytes of a good file followed by bytes that make no sense as the rest.
    QByteArray garbage = good.left(512);
    garbage.append(QByteArray(4096, '\xFF'));
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"a million rows", patchedXls(small, 0x0200, 4, le32(1000000)), "1000000 rows"},
        {"a full sheet in a tiny file", patchedXls(small, 0x0200, 4, le32(65536) + QByteArray(2, '\0') + QByteArray("\0\1", 2)),
         "cells in a stream"},
        {"fifty million strings", patchedXls(small, 0x00FC, 4, le32(50000000)), "50000000 strings"},
        {"a record past the end", lyingRecord, "past the stream's end"},
        {"half a container", good.left(good.size() / 2), ""},
        {"a broken container", garbage, ""},
        {"no workbook at all", QByteArray("just text"), "neither"},
    };
    for (const auto& c : cases) {
        Workbook read;
        // The sheet preset here must still be the only one afterwards, so a refused file leaves
        // the caller's workbook as it was.
        read.sheets.emplace_back(QStringLiteral("untouched"));
        QString error;
        EXPECT_FALSE(readWorkbookBytes(c.file, read, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        ASSERT_EQ(read.sheets.size(), 1u);
        EXPECT_EQ(read.sheets[0].name, QStringLiteral("untouched"));
    }
}

// An export over an older workbook: whichever step of the save fails, the old
// file keeps its bytes and the reason comes back.
TEST(WorkbookFile, ExportKeepsTheOldFileUnderDiskFaults)
{
    for (const char* name : {"old.xls", "old.xlsx"}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(putFile(path, QByteArrayLiteral("an older workbook")));
        const Workbook book = mixedBook();
        // Each step of the save is made to fail in turn. An empty problem means the old file kept
        // its bytes and a reason came back every time.
        const FaultSweep sweep = sweepSaveFaults(dir.path(), [&](QString* reason) { return writeWorkbookFile(path, book, reason); });
        EXPECT_TRUE(sweep.problem.isEmpty()) << name << ": " << sweep.problem.toStdString();
        EXPECT_EQ(sweep.steps, 4) << name;
        Workbook read;
        // After the sweep the file holds the new workbook, in both formats.
        ASSERT_TRUE(readWorkbookFile(path, read)) << name;
        expectSameCells(read, book);
    }
}
