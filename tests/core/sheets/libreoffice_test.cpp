// LibreOffice for real: it opens our .xls files, and workbooks it made from
// scratch import. Each conversion starts the program, so there are few.

#include "sheetfixtures.h"
#include "support/testgame.h"
#include "core/events/battledata.h"
#include "core/records/values.h"
#include "core/records/rslots.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/spreadsheetprogram.h"
#include "core/sheets/workbookfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

JobControl unwatched;  // never stopped; its reports go nowhere

// One profile for every run of the process: a new one costs seconds to make.
// Its path has a blank, which the program takes only in a fully encoded URL.
QString programHome()
{
    static QTemporaryDir home(QDir::temp().filePath(QStringLiteral("vastor home-XXXXXX")));
    return home.path();
}

// Processes whose command line mentions `text`.
int processesWith(const QString& text)
{
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // The kernel separates a process's arguments with NUL bytes, and contains() searches
        // across all of them, so a match inside any one argument (such as a profile path) counts.
        if (cmdline.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(cmdline.readAll()).contains(text))
            ++count;
    }
    // Entries that are not processes, such as . and .., have no readable cmdline and are skipped,
    // and so is a process that ends between the listing and the open.
    return count;
}

// `source` converted by LibreOffice into `format`, read back.
bool throughLibreOffice(const QString& source, const QString& format, Workbook& book, QString* error)
{
    const QString program = findSpreadsheetProgram();
    // The caller must pass a non-null error, because this branch writes through it without a
    // check.
    if (program.isEmpty())
        return (*error = QStringLiteral("LibreOffice is not installed (scripts/setup.sh installs it)")), false;
    // The output folder is removed when the function returns. The converted file is still read in
    // time, because readWorkbookFile runs inside the return expression, before out is destroyed.
    QTemporaryDir out;
    QString converted;
    // convertWorkbook sets converted to the path of the file it made. Because of &&, the file is
    // read back only when the conversion succeeded, and error holds the reason from whichever step
    // failed.
    return convertWorkbook(program, source, format, out.path(), programHome(), converted, unwatched, error)
        && readWorkbookFile(converted, book, error);
}

// A flat OpenDocument spreadsheet: one table per sheet, numbers where a cell's text is one.
QByteArray flatOds(const std::vector<std::pair<QString, std::vector<QStringList>>>& sheets)
{
    // A flat OpenDocument file keeps everything in one XML document, so the root element declares
    // the office, table and text namespaces and carries the mimetype itself.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                     "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                     "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                     "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>";
    for (const auto& [name, rows] : sheets) {
        // The sheet name is written as it stands, so the names given here are plain text without
        // XML special characters.
        xml += "<table:table table:name=\"" + name.toUtf8() + "\">";
        for (const QStringList& row : rows) {
            xml += "<table:table-row>";
            for (const QString& cell : row) {
                bool number = false;
                // The text decides the cell type. "66000" and "-4" parse, so they become float
                // cells whose value and shown text are the same string; "六脉" does not parse and
                // becomes a string cell.
                cell.toDouble(&number);
                // An empty text still writes an empty cell, so the cells after it keep their
                // column positions.
                if (cell.isEmpty())
                    xml += "<table:table-cell/>";
                else if (number)
                    xml += "<table:table-cell office:value-type=\"float\" office:value=\"" + cell.toUtf8() + "\"><text:p>"
                           + cell.toUtf8() + "</text:p></table:table-cell>";
                else
                    xml += "<table:table-cell office:value-type=\"string\"><text:p>" + cell.toHtmlEscaped().toUtf8()
                           + "</text:p></table:table-cell>";
            }
            xml += "</table:table-row>";
        }
        xml += "</table:table>";
    }
    return xml + "</office:spreadsheet></office:body></office:document>";
}

// This walks item, data line, repetition and member, in that order. operator[] does no bounds
// check, so every index must be in range for the tree.
qint64 number(const TRtype& t, int item, int line, int rep, int member)
{
    return getValueNumber(t.Rdata[size_t(item)].Rdataline[size_t(line)].Rarray[size_t(rep)].dataarray[size_t(member)]);
}

QString text(const TRtype& t, int item, int line, int rep, int member)
{
    return getValueText(t.Rdata[size_t(item)].Rdataline[size_t(line)].Rarray[size_t(rep)].dataarray[size_t(member)], 0);
}

} // namespace

// Writes slot 0's records and the battle file as .xls, has LibreOffice turn each into .xlsx, and
// expects the same cells and, after importing, the same trees.
TEST(LibreOffice, OpensOurXlsAndGivesTheSameTrees)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    TRFile records;
    TWfile battles;
    ASSERT_TRUE(readRSlot(ctx.config, ctx.records.RLayout, 0, records));
    ASSERT_TRUE(loadWarFile(ctx.config.gameFile(ctx.config.files.WarDefine), ctx.events.WarLayout, battles));
    Workbook recordBook, battleBook;
    rFileToWorkbook(ctx.records.RLayout, ctx.records.RTypeNames, records, ctx.config.run.datacode, recordBook, unwatched);
    wFileToWorkbook(ctx.events.WarLayout, battles, ctx.config.run.datacode, battleBook, unwatched);
    QTemporaryDir dir;
    // The file names are outside ASCII, so the conversion runs on such paths.
    const QString recordPath = dir.filePath(QStringLiteral("记录.xls")), battlePath = dir.filePath(QStringLiteral("战斗.xls"));
    ASSERT_TRUE(writeWorkbookFile(recordPath, recordBook));
    ASSERT_TRUE(writeWorkbookFile(battlePath, battleBook));

    Workbook read;
    QString error;
    ASSERT_TRUE(throughLibreOffice(recordPath, QStringLiteral("xlsx"), read, &error)) << error.toStdString();
    ASSERT_EQ(read.sheets.size(), recordBook.sheets.size());
    for (size_t c = 0; c < read.sheets.size(); ++c) {
        EXPECT_EQ(read.sheets[c].name, recordBook.sheets[c].name);
        EXPECT_EQ(fixture::cellDump(read.sheets[c]), fixture::cellDump(recordBook.sheets[c])) << c;
    }
    // imported starts as a copy of records and is filled from the sheets. The dump then compares
    // every value, plus the surplus bytes and tails, with the originals.
    TRFile imported = records;
    ASSERT_TRUE(workbookToRFile(read, ctx.records.RLayout, ctx.config.run.datacode, SheetNumbers::ZeroIfNotInteger, imported, unwatched, &error));
    EXPECT_EQ(fixture::treeDump(imported), fixture::treeDump(records));

    ASSERT_TRUE(throughLibreOffice(battlePath, QStringLiteral("xlsx"), read, &error)) << error.toStdString();
    TWfile importedBattles;
    ASSERT_TRUE(workbookToWFile(read, ctx.events.WarLayout, ctx.config.run.datacode, SheetNumbers::Strict, importedBattles, unwatched, &error));
    EXPECT_EQ(fixture::treeDump(importedBattles.Wtype), fixture::treeDump(battles.Wtype));
}

TEST(LibreOffice, WorkbooksItMadeFromScratchImport)
{
    // The small layout yields eight headers: 编号, 名称, then A and B for each of the three
    // repetitions. The assertions below bear this out: value 2 ("-4") is repetition 0's A, value 5
    // is repetition 1's B, and value 6 is repetition 2's A.
    const QStringList headers = sheetHeaders(fixture::smallLayout());
    std::vector<QStringList> first;  // transposed: a field per row, an item per column
    // Each row begins with its field's header in column A.
    for (const QString& h : headers)
        first.push_back({h});
    const QStringList item0 = {"7", "段誉", "1", "六脉", "2", "", "3", "凌波"};
    const QStringList item1 = {"8", "虚竹", "-4", "天山", "5", "折梅", "66000", ""};
    // Row k gets the k-th value of each item, so column B holds item 0 and column C holds item 1.
    for (int k = 0; k < int(headers.size()); ++k)
        first[size_t(k)] << item0[k] << item1[k];
    // The second sheet is row-wise: a header row and then three items. The third item repeats
    // item0 and must stay a separate item, so three are expected.
    const std::vector<QStringList> second = {headers, item0, item1, item0};
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("从头.fods"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(flatOds({{QStringLiteral("人物"), first}, {QStringLiteral("门派"), second}}));
    f.close();

    // There is one category per sheet and both use the small layout. The same layout has to read
    // both the transposed 人物 sheet and the row-wise 门派 sheet.
    const std::vector<TRini> layout(2, fixture::smallLayout());
    // The same .fods source goes through both output formats, and each result is read back and
    // imported on its own.
    for (const char* format : {"xls", "xlsx"}) {
        Workbook book;
        QString error;
        ASSERT_TRUE(throughLibreOffice(source, QString::fromLatin1(format), book, &error)) << error.toStdString();
        TRFile file;
        ASSERT_TRUE(workbookToRFile(book, layout, 0, SheetNumbers::Strict, file, unwatched, &error)) << format << ": " << error.toStdString();
        ASSERT_EQ(file.Rtype[0].Rdata.size(), 2u) << format;
        ASSERT_EQ(file.Rtype[1].Rdata.size(), 3u) << format;
        const TRtype& people = file.Rtype[0];
        EXPECT_EQ(number(people, 0, 0, 0, 0), 7) << format;
        EXPECT_EQ(text(people, 1, 1, 0, 0), QStringLiteral("虚竹")) << format;
        EXPECT_EQ(number(people, 1, 2, 0, 0), -4) << format;
        EXPECT_EQ(text(people, 1, 2, 1, 1), QStringLiteral("折梅")) << format;
        // For example, 66000 − 65536 gives 464.
        EXPECT_EQ(number(people, 1, 2, 2, 0), int16_t(66000)) << format;  // a 2-byte field keeps the low 16 bits
        EXPECT_EQ(text(file.Rtype[1], 2, 2, 2, 1), QStringLiteral("凌波")) << format;
        // Value 5 of item0 is the empty text, and a missing cell has to come back as an empty
        // string in the 2-byte-group member.
        EXPECT_EQ(text(file.Rtype[1], 0, 2, 1, 1), QString()) << format;
    }
}

// A watcher thread stops a running conversion. The call must report "stopped", and afterwards no
// process may still mention the profile path.
TEST(LibreOffice, AStoppedConversionLeavesNothingRunning)
{
    const QString program = findSpreadsheetProgram();
    // Here a missing program fails the test outright instead of returning an explaining error.
    ASSERT_FALSE(program.isEmpty());
    // The test uses its own profile rather than programHome(), so processesWith counts only the
    // processes of this conversion.
    QTemporaryDir dir, home;
    const QString source = dir.filePath(QStringLiteral("a.csv"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,2\n");
    f.close();
    QString converted, error;
    // Stop once the launcher has started the program itself (a fixed delay
    // races with a fast machine finishing the conversion first).
    JobControl control;
    // If the conversion returns before any process appears, ended ends the loop. requestStop then
    // comes after the call, and the expectations below fail instead of the thread polling forever.
    std::atomic_bool ended{false};
    std::thread watcher([&] {
        while (!ended && processesWith(home.path()) == 0)
            QThread::msleep(10);
        control.requestStop();
    });
    EXPECT_FALSE(convertWorkbook(program, source, QStringLiteral("xlsx"), dir.filePath(QStringLiteral("out")), home.path(),
                                 converted, control, &error));
    // ended must be set before join, or a watcher that never saw a process would keep the join
    // waiting.
    ended = true;
    watcher.join();
    EXPECT_EQ(error, QStringLiteral("stopped"));
    // This gives the stopped processes time to exit before they are counted.
    QThread::msleep(200);
    EXPECT_EQ(processesWith(home.path()), 0);
}

// Which installs can open a workbook for the user: told from the program
// folder the search path's link leads to.
TEST(LibreOffice, HeadlessOnlyInstallsAreRecognised)
{
    // Each case builds a temporary install: program/ holds soffice and the listed files, and
    // bin/soffice is a symbolic link to program/soffice. The check is given the link, as a search
    // path would give it.
    const struct {
        const char* what;
        QStringList files;  // in the program folder besides soffice
        bool showsWindows;
    } cases[] = {
        {"headless only", {"soffice.bin", "libvcllo.so"}, false},
        {"with the X11 plug-in", {"soffice.bin", "libvclplug_genlo.so"}, true},
        {"with the GTK plug-in", {"soffice.bin", "libvclplug_gtk3lo.so"}, true},
        {"a wrapper script elsewhere", {}, true},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("program")) && QDir(dir.path()).mkpath(QStringLiteral("bin")));
        for (const QString& name : c.files + QStringList{QStringLiteral("soffice")}) {
            // Opening for writing creates each file empty; the cases differ only in which names
            // exist.
            QFile f(dir.filePath(QStringLiteral("program/") + name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const QString link = dir.filePath(QStringLiteral("bin/soffice"));
        // QFile::link makes a symbolic link at the second path that points to the first.
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("program/soffice")), link));
        EXPECT_EQ(spreadsheetProgramShowsWindows(link), c.showsWindows) << c.what;
    }
}
