#include "core/model/fileio.h"
#include "core/model/errorreason.h"
#include "core/model/outputfile.h"
#include "core/model/savejournal.h"
#include "core/model/savesteps.h"
#include "core/model/termination.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include <set>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

bool readWholeFile(const QString& path, QByteArray& out, QString* error)
{
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(f)));
    errno = 0;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, fileErrorText(f)));
    out = std::move(bytes);
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileBatch batch;
    batch.add(path, bytes);
    return batch.commit(error);
}

namespace {

const QString refused = QStringLiteral("the step was refused");

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

// One file of a batch: where it goes (a link's target, so that the link
// stays), the temporary file beside it and, while the renames run, a second
// name for the old file.
struct Target {
    QString path;
    QString temporary;
    QString keptAs;        // empty when there was no old file
    bool direct = false;   // a device or pipe: written straight into at its turn, never renamed over
};

void syncToDisk([[maybe_unused]] const QFile& file)
{
#ifdef Q_OS_UNIX
    ::fsync(file.handle());
#endif
}

// Writes the temporary file whole and pushes it to the disk, so that a full
// or failing disk shows before any target is replaced. The file is closed
// again: a batch may hold more files than a process may keep open.
bool writeTemporary(Target& t, const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& why) { return failWith(error, QStringLiteral("cannot write %1: %2").arg(t.path, why)); };
    if (!saveStepAllowed(SaveStep::Open, t.path))
        return fail(refused);
    // The writer's process id in the name tells a later opening whether the save still runs.
    QTemporaryFile file(t.path + QStringLiteral(".vastor-new-%1-XXXXXX").arg(currentProcessId()));
    file.setAutoRemove(false);
    errno = 0;
    if (!file.open())
        return fail(fileErrorText(file));
    t.temporary = file.fileName();
    copyPermissions(file, t.path);
    if (!saveStepAllowed(SaveStep::Write, t.path))
        return fail(refused);
    // errno is cleared before each call: a write that stops short leaves Qt
    // without a reason of its own, but errno still names the cause.
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return fail(fileErrorText(file));
    if (!saveStepAllowed(SaveStep::Flush, t.path))
        return fail(refused);
    errno = 0;
    if (!file.flush())
        return fail(fileErrorText(file));
    syncToDisk(file);
    errno = 0;
    file.close();
    return file.error() == QFileDevice::NoError || fail(fileErrorText(file));
}

bool keepOldFile(Target& t, QString* error)
{
    if (!QFileInfo::exists(t.path))
        return true;
    const QString kept = keptOldName(t.path);
    QFile::remove(kept);  // a copy left by an interrupted save
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(t.path), fsPath(kept), ec);
    if (ec && !QFile::copy(t.path, kept))
        return failWith(error, QStringLiteral("cannot keep the old %1 while saving: %2").arg(t.path, systemErrorText(ec)));
    t.keptAs = kept;
    return true;
}

bool replaceTarget(const Target& t, QString* error)
{
    if (!saveStepAllowed(SaveStep::Rename, t.path))
        return failWith(error, QStringLiteral("cannot replace %1: %2").arg(t.path, refused));
    std::error_code ec;
    std::filesystem::rename(fsPath(t.temporary), fsPath(t.path), ec);
    return !ec || failWith(error, QStringLiteral("cannot replace %1: %2").arg(t.path, systemErrorText(ec)));
}

// Undoes the first `renamed` renames (the kept old files go back, files the
// save created go away) and removes what is left of the save; false when an
// old file could not go back.
bool rollBack(const std::vector<Target>& targets, size_t renamed)
{
    bool whole = true;
    for (size_t i = 0; i < targets.size(); ++i) {
        std::error_code ec;
        if (targets[i].direct)
            continue;  // what went into a device cannot be taken back, and the device stays
        if (i >= renamed) {
            if (!targets[i].temporary.isEmpty())
                QFile::remove(targets[i].temporary);
        }
        else if (targets[i].keptAs.isEmpty())
            QFile::remove(targets[i].path);
        else
            std::filesystem::rename(fsPath(targets[i].keptAs), fsPath(targets[i].path), ec);
        // An old file that could not go back keeps its second name: it is
        // the only copy left.
        if (!targets[i].keptAs.isEmpty() && !ec)
            QFile::remove(targets[i].keptAs);
        whole = whole && !ec;
    }
    return whole;
}

void dropKeptFiles(const std::vector<Target>& targets)
{
    for (const Target& t : targets)
        if (!t.keptAs.isEmpty())
            QFile::remove(t.keptAs);
}

// The renames themselves reach the disk only with their folders.
void syncFolders([[maybe_unused]] const std::vector<Target>& targets)
{
#ifdef Q_OS_UNIX
    std::set<QString> folders;
    for (const Target& t : targets)
        if (!t.direct)
            folders.insert(QFileInfo(t.path).absolutePath());
    for (const QString& folder : folders)
        if (const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
#endif
}

// The journal of the renames to come (core/model/savejournal.h).
bool writeJournal(const std::vector<Target>& targets, QString& journal, QString* error)
{
    std::vector<JournalEntry> entries;
    for (const Target& t : targets)
        if (!t.direct)  // a device is written at its turn: there is nothing to rename
            entries.push_back({QFileInfo(t.path).absoluteFilePath(), QFileInfo(t.temporary).absoluteFilePath(),
                               QFileInfo::exists(t.path)});
    return entries.empty() || writeSaveJournal(entries, journal, error);
}

// A rename failed: the journal says "undo" while the renames are undone, and
// stays if an old file could not go back, for the next opening to retry.
void undoRenames(const std::vector<Target>& targets, size_t renamed, QString& journal)
{
    if (journal.isEmpty()) {  // a single file: nothing was renamed
        rollBack(targets, renamed);
        return;
    }
    markSaveJournalUndoing(journal);
    if (rollBack(targets, renamed))
        QFile::remove(journal);
}

} // namespace

bool FileBatch::commit(QString* error) const
{
    // A termination signal waits until the files are all old or all new.
    const CommitInProgress inProgress;
    std::vector<Target> targets;
    targets.reserve(m_files.size());
    for (const File& f : m_files) {
        const QString path = outputTarget(f.path);
        targets.push_back({path, {}, {}, isSpecialFile(path)});
        if (!targets.back().direct && !writeTemporary(targets.back(), f.bytes, error)) {
            rollBack(targets, 0);
            return false;
        }
    }
    // A single file needs no second name nor journal: its rename replaces it at once.
    QString journal;
    if (targets.size() > 1 && !writeJournal(targets, journal, error)) {
        rollBack(targets, 0);
        return false;
    }
    for (Target& t : targets)
        if (targets.size() > 1 && !t.direct && !keepOldFile(t, error)) {
            undoRenames(targets, 0, journal);
            return false;
        }
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].direct ? !writeStraightInto(targets[i].path, m_files[i].bytes, error) : !replaceTarget(targets[i], error)) {
            undoRenames(targets, i, journal);
            return false;
        }
    syncFolders(targets);
    dropKeptFiles(targets);
    if (!journal.isEmpty())
        QFile::remove(journal);
    return true;
}
