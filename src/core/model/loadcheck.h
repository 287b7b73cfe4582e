#pragma once
// Whether a save of freshly loaded, unchanged data would write back the bytes
// that were read. The readers are lenient so that a damaged file can still be
// shown (they stop at the first bad offset, drop a partial last unit, fill what
// is missing with zeros); an editor then saves what it could read, which drops
// or invents bytes the user never touched. Right after a load, the editor's
// save batch is compared here with the files on disk: a file that would change
// is damaged, the user is told once, and a later save asks first.

#include <QByteArray>
#include <QString>
#include <vector>

class FileBatch;

/// Offset of the first byte where `a` and `b` differ (the shorter one's size
/// when one starts with the other), -1 when they are the same.
qint64 firstDifferingByte(const QByteArray& a, const QByteArray& b);

/// What a save of the loaded data would do to one file.
struct FileChange {
    QString path;             // absolute
    QString shownName;        // relative to the game folder when inside it
    qint64 diskSize = 0;      // bytes on disk now
    qint64 savedSize = 0;     // bytes a save would write
    qint64 firstDifference = 0;

    /// English, for the log and the command line.
    QString reason() const;
    /// Chinese, for the window: which file is damaged and what a save would change.
    QString message() const;
};

/// The files of one load that a save would change.
class LoadCheck {
public:
    /// Names files relative to `gameFolder` in messages (absolute outside it).
    explicit LoadCheck(QString gameFolder = QString()) : m_gameFolder(std::move(gameFolder)) {}

    /// Compares `bytes` with the file at `path`. A missing file is no change:
    /// the first save creates it. False and a reason only when an existing
    /// file cannot be read back for the comparison.
    bool compare(const QString& path, const QByteArray& bytes, QString* error = nullptr);
    /// Every file of a save batch.
    bool compare(const FileBatch& batch, QString* error = nullptr);

    bool lossy() const { return !m_changes.empty(); }
    const std::vector<FileChange>& changes() const { return m_changes; }
    /// One line per changed file, English.
    QString reason() const;
    /// The Chinese text shown once after the load, one line per changed file.
    QString message() const;
    /// The Chinese question a save asks while the damage is still on disk.
    QString saveQuestion() const;

private:
    QString m_gameFolder;
    std::vector<FileChange> m_changes;
};
