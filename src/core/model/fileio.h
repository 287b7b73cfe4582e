#pragma once
// Whole-file reads and saves. Every save goes to a temporary file first and
// is renamed into place only when it was written completely, so a failed save
// leaves the old file whole.
//
// How every reader and writer of the core reports failure:
// - it returns bool (true = success) and takes `QString* error = nullptr` as its
//   last parameter; on failure it fills an English reason naming the file and
//   what went wrong (`failWith(error, ...)` in core/model/errorreason.h);
// - a reader hands its data back through an out-parameter and leaves it
//   untouched (or says in its comment what it keeps) when it fails;
// - no enum of error kinds as the result, no exception across the core's
//   boundary, no reason that is filled and then dropped: a caller that gets
//   a reason passes it on — the command line prints it on standard error and
//   exits non-zero, a window shows its fixed Chinese message through Prompts and
//   logs the reason, e.g. qCWarning(lcRecords).noquote() << "saving" << path << ":" << reason;
//   (categories in core/model/logging.h; the log file is core/model/logfile.h).

#include <QByteArray>
#include <QString>
#include <vector>

/// Reads a whole file; false and a reason when it cannot be opened or read.
bool readWholeFile(const QString& path, QByteArray& out, QString* error = nullptr);
/// Saves one file through a temporary file; false and an English reason on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// Several files saved as one: each is written to PATH.vastor-new-PID-XXXXXX
/// beside its target, and the renames happen only after all of them were
/// written and pushed to the disk, in the order they were added (add a
/// data file before the index that points into it). While the renames run,
/// each old file keeps a second name, PATH.vastor-old, so that a rename that
/// fails puts the earlier ones back. A journal written before the first
/// rename lets the next opening of the game finish a save that was killed
/// between two renames (core/model/savejournal.h, saveleftovers.h), and a
/// termination signal waits for the commit's end (core/model/termination.h).
/// A link is saved through to its file; a target that is a device or a pipe
/// is written straight into at its turn (see core/model/outputfile.h).
/// Every step asks core/model/savesteps.h first, for the fault tests.
class FileBatch {
public:
    struct File {
        QString path;
        QByteArray bytes;
    };

    void add(const QString& path, QByteArray bytes) { m_files.push_back({path, std::move(bytes)}); }
    /// The files and bytes a commit would write, in order.
    const std::vector<File>& files() const { return m_files; }
    /// False and an English reason when any file could not be written.
    bool commit(QString* error = nullptr) const;

private:
    std::vector<File> m_files;
};
