/*
 * Compares the bytes a save would write with the files now on disk, and keeps one FileChange for
 * each file that differs. compare() reads the disk file and, on a mismatch, records both sizes and
 * the first differing offset. reason() and message() turn each record into an English or a Chinese
 * line, choosing one of three cases from those numbers. saveQuestion() adds the closing question
 * to the Chinese text.
 */
#include "core/model/loadcheck.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// Example: "abc" and "abd" give 2, "ab" and "abc" give 2 (the shorter size), and equal arrays give
// -1.
qint64 firstDifferingByte(const QByteArray& a, const QByteArray& b)
{
    const qint64 n = std::min(a.size(), b.size());
    for (qint64 i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : n;
}

namespace {

// A path whose relative form climbs out with ".." lies outside the game folder and is shown as
// given. With no game folder, the path is shown with native separators.
QString shownNameOf(const QString& gameFolder, const QString& path)
{
    if (gameFolder.isEmpty())
        return QDir::toNativeSeparators(path);
    const QString relative = QDir(gameFolder).relativeFilePath(path);
    return relative.startsWith(QLatin1String("..")) ? path : relative;
}

// The save keeps what it read and loses the rest: the disk's bytes start with it.
bool dropsTail(const FileChange& c) { return c.firstDifference == c.savedSize && c.diskSize > c.savedSize; }
// The file ends early and the save fills in what was missing.
bool fillsTail(const FileChange& c) { return c.firstDifference == c.diskSize && c.savedSize > c.diskSize; }

} // namespace

// Example: with 100 bytes on disk, 96 to save and the first difference at 96, the save drops 4
// bytes. With 96 on disk, 100 to save and the first difference at 96, it adds 4. Any other mix
// gives the general line.
QString FileChange::reason() const
{
    if (dropsTail(*this))
        return QStringLiteral("%1: %2 bytes at the end cannot be read; a save would drop them")
            .arg(shownName).arg(diskSize - savedSize);
    if (fillsTail(*this))
        return QStringLiteral("%1: the file is %2 bytes shorter than its contents; a save would add them")
            .arg(shownName).arg(savedSize - diskSize);
    return QStringLiteral("%1: the bytes from offset %2 on cannot be read as they are (%3 bytes on disk, "
                          "%4 after a save); a save would change them")
        .arg(shownName).arg(firstDifference).arg(diskSize).arg(savedSize);
}

QString FileChange::message() const
{
    if (dropsTail(*this))
        return QStringLiteral("文件已损坏：%1 末尾有 %2 字节无法读取。保存会丢弃这些数据。")
            .arg(shownName).arg(diskSize - savedSize);
    if (fillsTail(*this))
        return QStringLiteral("文件已损坏：%1 比其内容短 %2 字节。保存会补入这些字节。")
            .arg(shownName).arg(savedSize - diskSize);
    return QStringLiteral("文件已损坏：%1 从第 %2 字节起无法按原样读取（现有 %3 字节，保存后 %4 字节）。保存会改变这些数据。")
        .arg(shownName).arg(firstDifference).arg(diskSize).arg(savedSize);
}

bool LoadCheck::compare(const QString& path, const QByteArray& bytes, QString* error)
{
    if (!QFileInfo::exists(path))
        return true;
    // A read failure returns false and records nothing; equal bytes also record nothing.
    QByteArray disk;
    if (!readWholeFile(path, disk, error))
        return false;
    if (disk == bytes)
        return true;
    FileChange change;
    change.path = path;
    change.shownName = shownNameOf(m_gameFolder, path);
    change.diskSize = disk.size();
    change.savedSize = bytes.size();
    change.firstDifference = firstDifferingByte(disk, bytes);
    m_changes.push_back(change);
    return true;
}

bool LoadCheck::compare(const FileBatch& batch, QString* error)
{
    // Stops at the first file that cannot be read; the changes of the files before it stay
    // recorded.
    for (const FileBatch::File& file : batch.files())
        if (!compare(file.path, file.bytes, error))
            return false;
    return true;
}

QString LoadCheck::reason() const
{
    QStringList lines;
    for (const FileChange& c : m_changes)
        lines << c.reason();
    return lines.join(QLatin1Char('\n'));
}

QString LoadCheck::message() const
{
    QStringList lines;
    for (const FileChange& c : m_changes)
        lines << c.message();
    return lines.join(QLatin1Char('\n'));
}

QString LoadCheck::saveQuestion() const
{
    return message() + QStringLiteral("\n仍要保存吗？");
}
