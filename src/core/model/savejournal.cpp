/*
 * Writes, renames and reads the journal that a multi-file save leaves beside its first target, and
 * tells whether the process named in a journal still runs. writeSaveJournal stores the pid and
 * each entry as compact JSON, then pushes both the file and its folder to the disk.
 * markSaveJournalUndoing swaps the journal marker in the name for the undo marker.
 * parseSaveJournalName and readSaveJournal are how a later opening recognises and loads such a
 * file, keyed by the pid in its name.
 */
#include "core/model/savejournal.h"
#include "core/model/errorreason.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// The two name markers; the regular expression in parseSaveJournalName and the replacement in
// markSaveJournalUndoing must agree with them.
const QLatin1String kJournal(".vastor-journal-");
const QLatin1String kUndo(".vastor-undo-");

// A name alone does not reach the disk with the file's bytes: its folder is
// pushed too, so that the journal exists before the first rename does.
void syncFileAndFolder([[maybe_unused]] QFile& file)
{
#ifdef Q_OS_UNIX
    ::fsync(file.handle());
    // The folder is opened read-only and synced so that the new directory entry reaches the disk;
    // when it cannot be opened, the file's own sync is all that is done.
    const QByteArray folder = QFile::encodeName(QFileInfo(file.fileName()).absolutePath());
    if (const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

} // namespace

qint64 currentProcessId()
{
    return QCoreApplication::applicationPid();
}

bool processRunning([[maybe_unused]] qint64 pid)
{
#ifdef Q_OS_UNIX
    // Zero and negative ids are refused, since kill treats them as a process group or as every
    // process rather than as one process.
    if (pid <= 0)
        return false;
    // EPERM: it runs, under another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    // Where it cannot be told, every writer counts as running, so its journal and files are left
    // alone.
    return true;
#endif
}

QString keptOldName(const QString& target)
{
    return target + QStringLiteral(".vastor-old");
}

bool writeSaveJournal(const std::vector<JournalEntry>& entries, QString& journalPath, QString* error)
{
    if (entries.empty())
        return failWith(error, QStringLiteral("a save journal needs at least one file"));
    QJsonArray files;
    for (const JournalEntry& e : entries)
        files.append(QJsonObject{{"target", e.target}, {"temporary", e.temporary}, {"hadOld", e.hadOld}});
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{"pid", currentProcessId()}, {"files", files}}).toJson(QJsonDocument::Compact);
    // Example: first target /g/a.dat written by pid 42 gives /g/a.dat.vastor-journal-42.
    journalPath = entries.front().target + kJournal + QString::number(currentProcessId());
    QFile file(journalPath);
    // Cleared first, so an errno set afterwards comes from the open, write or flush.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        return failWith(error, QStringLiteral("cannot write the save journal %1: %2").arg(journalPath, fileErrorText(file)));
    syncFileAndFolder(file);
    return true;
}

bool markSaveJournalUndoing(QString& journalPath)
{
    SaveJournalFile parsed;
    // A name that is no journal gives false; a journal that is already undoing gives true without
    // a rename.
    if (!parseSaveJournalName(journalPath, parsed) || parsed.undoing)
        return parsed.undoing;
    QString undo = journalPath;
    // Only the last marker is replaced, so /g/a.dat.vastor-journal-42 becomes
    // /g/a.dat.vastor-undo-42.
    undo.replace(undo.lastIndexOf(kJournal), kJournal.size(), kUndo);
    if (!QFile::rename(journalPath, undo))
        return false;
    journalPath = undo;
    return true;
}

bool parseSaveJournalName(const QString& path, SaveJournalFile& journal)
{
    static const QRegularExpression name(QStringLiteral("\\.vastor-(journal|undo)-(\\d+)$"));
    const QRegularExpressionMatch m = name.match(path);
    if (!m.hasMatch())
        return false;
    journal = {path, m.captured(2).toLongLong(), m.captured(1) == QLatin1String("undo")};
    return true;
}

bool readSaveJournal(const QString& path, std::vector<JournalEntry>& entries, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(file)));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    const QJsonArray files = doc.object().value(QLatin1String("files")).toArray();
    // A journal cut off while it was written fails to parse or lacks files, and counts as
    // incomplete.
    if (parse.error != QJsonParseError::NoError || files.isEmpty())
        return failWith(error, QStringLiteral("%1 is incomplete").arg(path));
    std::vector<JournalEntry> read;
    for (const QJsonValue& v : files) {
        const QJsonObject o = v.toObject();
        read.push_back({o.value(QLatin1String("target")).toString(), o.value(QLatin1String("temporary")).toString(),
                        o.value(QLatin1String("hadOld")).toBool()});
        // One entry without both names fails the whole read; entries is assigned only after every
        // entry has passed.
        if (read.back().target.isEmpty() || read.back().temporary.isEmpty())
            return failWith(error, QStringLiteral("%1 names no file").arg(path));
    }
    entries = std::move(read);
    return true;
}
