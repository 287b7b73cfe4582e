#pragma once
// Outputs that are not game files (exports, renders, unpacked folders, a
// downloaded package): like a save, each goes to a temporary file beside
// its place and is renamed over it only after every write, flush and close
// succeeded, so a full disk leaves no half file under the final name.
//
// A link is written through to the file it points at. A target that exists
// and is not a regular file (a character device such as /dev/null, a pipe)
// is written straight into: a temporary file beside it would have to be
// renamed over the device node itself. Every write, flush and close into it
// is checked, so /dev/full fails with the system's reason.
//
// The steps ask core/model/savesteps.h first, as a save's do.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

class QTemporaryFile;

/// Gives a temporary file the permissions of the file it will replace, or the
/// usual 0644 for a new one (a temporary file is private to its owner).
void copyPermissions(QFile& temporary, const QString& target);
/// Where a write to `path` lands: the file a link points at, else `path`.
QString outputTarget(const QString& path);
/// True when `path` (links followed) exists and is not a regular file or a folder.
bool isSpecialFile(const QString& path);
/// Writes `bytes` straight into an existing special file, checking every step.
bool writeStraightInto(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// One output file written as a stream. Destroying it uncommitted leaves the
/// old file (or none) and no temporary file.
class OutputFile {
public:
    enum class Sync {
        ToDisk,  // pushed to the disk before the rename, as a save is
        Lazy,    // left to the system: an export of thousands of pictures would wait on every one
    };
    explicit OutputFile(const QString& path, Sync sync = Sync::ToDisk);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open(QString* error = nullptr);
    bool write(const char* data, qint64 size, QString* error = nullptr);
    bool write(const QByteArray& bytes, QString* error = nullptr) { return write(bytes.constData(), bytes.size(), error); }
    /// Flushes, closes and puts the file in place; false and the reason when any of it failed.
    bool commit(QString* error = nullptr);
    /// Drops what was written; the old file stays.
    void cancel();
    /// The path the output was asked for.
    const QString& path() const { return m_path; }

private:
    bool fail(const QString& why, QString* error);

    QString m_path;
    QString m_target;
    Sync m_sync;
    bool m_direct = false;
    bool m_wrote = false;
    std::unique_ptr<QTemporaryFile> m_temporary;
    std::unique_ptr<QFile> m_straight;
};

/// Writes a whole output file through OutputFile (not pushed to the disk one
/// by one); false and an English reason when it could not be written or put in place.
bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
