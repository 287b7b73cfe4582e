/*
 * Puts each given folder right after interrupted saves. Journals whose writer has gone are
 * finished or undone, orphaned temporary files are removed, and kept old files are removed only
 * when the target holds the same bytes. Journals come first because finishing renames the
 * temporaries they name, and because that pass gathers the targets of saves still running. The
 * kept old files of those targets are then skipped. What remains afterwards is counted and
 * returned.
 */
#include "core/model/saveleftovers.h"
#include "core/model/logging.h"
#include "core/model/savejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <set>
#include <system_error>

namespace {

// std::filesystem::rename replaces an existing destination, which QFile::rename refuses; the
// error_code overload keeps it from throwing.
bool renameOver(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), ec);
    return !ec;
}

bool removeIfThere(const QString& path)
{
    // True when the file is absent or was removed.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// The remaining renames, then the old files' second names.
bool finishSave(const std::vector<JournalEntry>& entries)
{
    // A temporary that no longer exists was already renamed over its target; the loop stops at the
    // first rename that fails, leaving the rest and every second name for the next opening.
    for (const JournalEntry& e : entries)
        if (QFileInfo::exists(e.temporary) && !renameOver(e.temporary, e.target))
            return false;
    bool clean = true;
    for (const JournalEntry& e : entries)
        clean = removeIfThere(keptOldName(e.target)) && clean;
    return clean;
}

// Every target back as it was: the old file under its own name again, a
// file the save created removed.
bool undoSave(const std::vector<JournalEntry>& entries)
{
    bool clean = true;
    for (const JournalEntry& e : entries) {
        // Taken before the temporary is removed: an absent temporary means it had already replaced
        // the target.
        const bool renamedIn = !QFileInfo::exists(e.temporary);
        clean = removeIfThere(e.temporary) && clean;
        // A target that existed gets its old bytes back from its second name; a target the save
        // created is removed only when the new file had been renamed into its place.
        if (e.hadOld && QFileInfo::exists(keptOldName(e.target)))
            clean = renameOver(keptOldName(e.target), e.target) && clean;
        else if (!e.hadOld && renamedIn)
            clean = removeIfThere(e.target) && clean;
    }
    return clean;
}

// A journal that cannot be read was cut while it was written: no rename had
// begun, the targets are whole and only the temporaries are left. A journal
// that could not be settled stays for the next opening, and its targets'
// second names with it.
void settleJournal(const SaveJournalFile& journal, std::set<QString>& busyTargets)
{
    std::vector<JournalEntry> entries;
    QString reason;
    bool done = true;
    // An unreadable journal leaves done true and entries empty, so it is removed and marks no
    // target busy; its temporaries are left for removeTemporaries.
    if (!readSaveJournal(journal.path, entries, &reason))
        qCInfo(lcModel).noquote() << "removing the unfinished save journal" << journal.path << ":" << reason;
    else if (journal.undoing) {
        done = undoSave(entries);
        qCInfo(lcModel).noquote() << (done ? "undid" : "could not undo") << "the interrupted save of" << journal.path;
    } else {
        done = finishSave(entries);
        qCInfo(lcModel).noquote() << (done ? "finished" : "could not finish") << "the interrupted save of" << journal.path;
    }
    if (done) {
        QFile::remove(journal.path);
        return;
    }
    // A journal that could not be settled keeps its targets' second names from being removed in
    // this pass.
    for (const JournalEntry& e : entries)
        busyTargets.insert(e.target);
}

// Collects the targets of saves that still run: their second names are
// theirs to remove.
void settleJournals(const QDir& folder, std::set<QString>& busyTargets)
{
    // QDir::Hidden also lists journals of targets whose names start with a dot.
    const QStringList names = folder.entryList({QStringLiteral("*.vastor-journal-*"), QStringLiteral("*.vastor-undo-*")},
                                               QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        SaveJournalFile journal;
        if (!parseSaveJournalName(folder.filePath(name), journal))
            continue;
        // A writer that is gone means its save stopped; a running writer's targets are only marked
        // busy, and an unreadable journal of a running writer marks none.
        if (!processRunning(journal.pid)) {
            settleJournal(journal, busyTargets);
            continue;
        }
        std::vector<JournalEntry> entries;
        if (readSaveJournal(journal.path, entries))
            for (const JournalEntry& e : entries)
                busyTargets.insert(e.target);
    }
}

void removeTemporaries(const QDir& folder)
{
    // Example: a.dat.vastor-new-1234-Xy9 names writer 1234. A name without the digits and dash is
    // kept, and the file of a running writer is left without a log line.
    static const QRegularExpression ours(QStringLiteral("\\.vastor-new-(\\d+)-[^/]*$"));
    for (const QString& name : folder.entryList({QStringLiteral("*.vastor-new-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch()) {
            qCInfo(lcModel).noquote() << "keeping" << folder.filePath(name) << ": its writer is unknown";
        } else if (!processRunning(m.captured(1).toLongLong())) {
            const bool removed = QFile::remove(folder.filePath(name));
            qCInfo(lcModel).noquote() << (removed ? "removed the temporary file" : "could not remove the temporary file")
                                      << folder.filePath(name) << "of a save that ended unfinished";
        }
    }
}

bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    // Two names of one file, such as a hard link, count as the same; otherwise the sizes and then
    // the whole contents, read into memory, are compared.
    if (std::filesystem::equivalent(std::filesystem::path(a.toStdU16String()), std::filesystem::path(b.toStdU16String()), ec))
        return true;
    QFile fa(a), fb(b);
    return fa.size() == fb.size() && fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly)
           && fa.readAll() == fb.readAll();
}

void removeKeptOldFiles(const QDir& folder, const std::set<QString>& busyTargets)
{
    // The suffix alone, from keptOldName of an empty target, so /g/a.dat.vastor-old maps back to
    // /g/a.dat.
    const QString suffix = keptOldName(QString());
    for (const QString& name : folder.entryList({QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden)) {
        const QString kept = folder.filePath(name);
        const QString target = kept.chopped(suffix.size());
        if (busyTargets.count(target))
            continue;
        // A kept file whose target is missing or differs is the only old copy and stays, with a
        // warning.
        if (QFileInfo::exists(target) && sameFile(kept, target)) {
            QFile::remove(kept);
            qCInfo(lcModel).noquote() << "removed" << kept << ": it holds the same file as" << target;
        } else {
            qCWarning(lcModel).noquote() << "keeping" << kept << ": it is the only copy of the old" << target;
        }
    }
}

int countLeftovers(const QDir& folder)
{
    // Counts what is still there after cleanup, including journals and files of saves still
    // running and old copies kept on purpose.
    return int(folder.entryList({QStringLiteral("*.vastor-new-*"), QStringLiteral("*.vastor-old"),
                                 QStringLiteral("*.vastor-journal-*"), QStringLiteral("*.vastor-undo-*")},
                                QDir::Files | QDir::Hidden)
                   .size());
}

} // namespace

int removeSaveLeftovers(const QStringList& folders)
{
    std::set<QString> seen;
    int left = 0;
    for (const QString& path : folders) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // Empty paths, non-folders and a folder already seen under another spelling (compared by
        // cleaned absolute path) are skipped.
        if (path.isEmpty() || !QFileInfo(absolute).isDir() || !seen.insert(QDir::cleanPath(absolute)).second)
            continue;
        const QDir folder(absolute);
        std::set<QString> busyTargets;
        // The order matters: journals go before temporaries, so a finished save's temporaries are
        // renamed rather than removed, and before kept old files, so the busy targets are known.
        settleJournals(folder, busyTargets);
        removeTemporaries(folder);
        removeKeptOldFiles(folder, busyTargets);
        left += countLeftovers(folder);
    }
    return left;
}
