#pragma once
// Whole-file reads and saves. Every save goes to a temporary file first and
// is renamed into place only when it was written completely, so a failed save
// leaves the old file whole.

#include <QByteArray>
#include <QString>
#include <vector>

/// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const QString& path, QByteArray& out);
/// Saves one file through a temporary file; false and an English reason on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

/// Several files saved as one: the renames happen only after all of them
/// were written, in the order they were added (add a data file before the
/// index that points into it).
class FileBatch {
public:
    void add(const QString& path, QByteArray bytes) { m_files.push_back({path, std::move(bytes)}); }
    /// False and an English reason when any file could not be written.
    bool commit(QString* error = nullptr) const;

private:
    struct File {
        QString path;
        QByteArray bytes;
    };
    std::vector<File> m_files;
};
