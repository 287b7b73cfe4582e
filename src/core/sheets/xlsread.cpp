/*
 * Reads .xls workbooks with freexl while keeping the editor apart from it. readXlsBytes pulls the
 * workbook stream out of the compound file, checks it with checkBiffStream, and rewraps it alone
 * in a fresh container. freexl gets a path to that container: a memory file on Linux, or a
 * temporary file elsewhere or when the memory file fails. freexl runs in a forked child through
 * runForked, which serializes the result with workbookBytes; the parent rebuilds it with
 * workbookFromBytes. `book` is assigned only after a whole workbook has come back.
 */
#include "core/model/errorreason.h"
#include "core/sheets/forkedreader.h"
#include "core/sheets/gsfcontainers.h"
#include "core/sheets/xlsfile.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryFile>
#include <freexl.h>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Closes the freexl handle on destruction, so each early return in readWithFreexl still releases
// it.
class FreexlHandle {
public:
    ~FreexlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    int open(const QString& path) { return freexl_open(QFile::encodeName(path).constData(), &m_handle); }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

QString freexlFailure(const char* what, int code)
{
    return QStringLiteral("%1 failed (freexl error %2)").arg(QString::fromLatin1(what)).arg(code);
}

// Integers and doubles become number cells. Text, shared-string text, dates, datetimes and times
// become text cells in the form freexl gives them. Any other cell type is dropped.
void storeCell(Worksheet& sheet, int row, int column, const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        sheet.setNumber(row, column, v.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        sheet.setNumber(row, column, v.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // A null text pointer leaves the cell empty; an empty string does too, through setText.
        if (v.value.text_value)
            sheet.setText(row, column, QString::fromUtf8(v.value.text_value));
        break;
    default:
        break;
    }
}

bool readSheet(const void* handle, unsigned short index, Worksheet& sheet, QString* error)
{
    const char* name = nullptr;
    // Each freexl step runs only while the previous one succeeded, so rc names the first failure.
    // The reported sheet number counts from 1.
    int rc = freexl_get_worksheet_name(handle, index, &name);
    if (rc == FREEXL_OK)
        rc = freexl_select_active_worksheet(handle, index);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle, &rows, &columns);
    if (rc != FREEXL_OK)
        return failWith(error, freexlFailure("reading sheet", rc) + QStringLiteral(" at sheet %1").arg(index + 1));
    sheet.name = name ? QString::fromUtf8(name) : QString();
    // Every position within the reported dimensions is queried, so the time taken grows with rows
    // times columns; checkBiffStream has bounded both before this point. A cell freexl cannot read
    // is skipped rather than failing the sheet.
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, r, c, &v) == FREEXL_OK)
                storeCell(sheet, int(r), int(c), v);
        }
    return true;
}

bool readWithFreexl(const QString& path, Workbook& book, QString* error)
{
    FreexlHandle handle;
    int rc = handle.open(path);
    if (rc != FREEXL_OK)
        return failWith(error, freexlFailure("opening the workbook", rc));
    unsigned int password = 0, sheets = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED)
        return failWith(error, QStringLiteral("the workbook is protected by a password"));
    rc = freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK)
        return failWith(error, freexlFailure("counting sheets", rc));
    Workbook read;
    // freexl takes sheet indexes as unsigned short. i <= 0xFFFF stops the cast from wrapping,
    // which caps reading at 65536 sheets.
    for (unsigned int i = 0; i < sheets && i <= 0xFFFF; ++i) {
        read.sheets.emplace_back();
        if (!readSheet(handle.get(), (unsigned short)i, read.sheets.back(), error))
            return false;
    }
    // A failed sheet returns before this point, so `book` keeps its old contents.
    book = std::move(read);
    return true;
}

// A file in memory holding `bytes`, where the system has them, so no
// workbook ever reaches the disk; invalid (-1) elsewhere or when it failed.
class MemoryFile {
public:
    explicit MemoryFile(const QByteArray& bytes)
    {
#ifdef Q_OS_LINUX
        // MFD_CLOEXEC keeps the descriptor out of programs the process execs.
        m_fd = ::memfd_create("vastor-xls", MFD_CLOEXEC);
        // write may accept only part of the bytes, so the loop continues from `done` until all are
        // written. An error or a zero-length write drops the memory file, and valid() turns false.
        for (qsizetype done = 0; m_fd >= 0 && done < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0) {
                ::close(m_fd);
                m_fd = -1;
                break;
            }
            done += n;
        }
#else
        Q_UNUSED(bytes);
#endif
    }
    ~MemoryFile()
    {
#ifdef Q_OS_LINUX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    bool valid() const { return m_fd >= 0; }
    // The /proc path lets a reader that takes only paths open the memory file. A forked child
    // inherits the descriptor under the same number, so the path resolves there too.
    QString path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd = -1;
};

// A workbook as the child hands it over: sheets with their names and cells.
QByteArray workbookBytes(const Workbook& book)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Layout: the sheet count, then for each sheet its name and cell count, followed by row,
    // column, isNumber, number and text for each cell. workbookFromBytes reads the fields in the
    // same order.
    out << quint32(book.sheets.size());
    for (const Worksheet& sheet : book.sheets) {
        out << sheet.name << quint64(sheet.cellCount());
        sheet.forEachCell([&](int row, int column, const SheetCell& c) {
            out << qint32(row) << qint32(column) << c.isNumber << c.number << c.text;
        });
    }
    return bytes;
}

bool workbookFromBytes(const QByteArray& bytes, Workbook& book)
{
    QDataStream in(bytes);
    quint32 sheets = 0;
    in >> sheets;
    Workbook read;
    // Both loops also stop once the stream fails, so a short or damaged buffer ends reading
    // instead of running up to the claimed counts.
    for (quint32 s = 0; s < sheets && in.status() == QDataStream::Ok; ++s) {
        Worksheet& sheet = read.sheets.emplace_back();
        quint64 cells = 0;
        in >> sheet.name >> cells;
        for (quint64 i = 0; i < cells && in.status() == QDataStream::Ok; ++i) {
            qint32 row = 0, column = 0;
            SheetCell c;
            in >> row >> column >> c.isNumber >> c.number >> c.text;
            // Cells are rebuilt through setNumber and setText, so the row and column counts are
            // recomputed and an empty text stays an empty cell.
            if (c.isNumber)
                sheet.setNumber(row, column, c.number);
            else
                sheet.setText(row, column, c.text);
        }
    }
    // Any read error, including a buffer cut short, rejects the whole result and leaves `book` as
    // it was.
    if (in.status() != QDataStream::Ok)
        return false;
    book = std::move(read);
    return true;
}

// freexl crashes on some damaged workbooks that pass every check of ours, so
// it reads in a child process: a crash there is a refused file, not a lost
// editor.
bool readWithFreexlForked(const QString& path, Workbook& book, QString* error)
{
    QByteArray bytes;
    const bool read = runForked(
        [&](QByteArray& result, QString& reason) {
            // The lambda reads into a local workbook and hands back only its serialized bytes, or
            // readWithFreexl's reason on failure.
            Workbook inChild;
            if (!readWithFreexl(path, inChild, &reason))
                return false;
            result = workbookBytes(inChild);
            return true;
        },
        bytes, error);
    if (!read)
        return false;
    return workbookFromBytes(bytes, book) ? true : failWith(error, QStringLiteral("the reader's workbook was cut short"));
}

} // namespace

bool readXlsBytes(const QByteArray& file, Workbook& book, QString* error)
{
    QByteArray stream, checked;
    QString why;
    if (!readOle2Stream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")}, stream, &why))
        return failWith(error, QStringLiteral("not an .xls workbook: %1").arg(why));
    if (!checkBiffStream(stream, &why))
        return failWith(error, QStringLiteral("refusing the workbook: %1").arg(why));
    // freexl reads from a path only, and finds the stream with its own container
    // reader: it gets the checked stream alone, in a container of ours.
    if (!writeOle2File(QStringLiteral("Workbook"), stream, checked, &why))
        return failWith(error, why);
    const MemoryFile inMemory(checked);
    // The memory file is preferred. Without it, the checked container goes to a temporary file,
    // which QTemporaryFile removes when `copy` goes out of scope.
    if (inMemory.valid())
        return readWithFreexlForked(inMemory.path(), book, error);
    QTemporaryFile copy;
    errno = 0;
    // A failed open, a short write or a failed flush would leave freexl a missing or truncated
    // container, so each is refused.
    if (!copy.open() || copy.write(checked) != checked.size() || !copy.flush())
        return failWith(error, QStringLiteral("cannot write a temporary copy of the workbook: %1").arg(fileErrorText(copy)));
    return readWithFreexlForked(copy.fileName(), book, error);
}
