#pragma once
// Writes several files as one save: every file goes to a temporary file
// first and the renames happen only after all of them were written, so a
// failed save leaves the old files whole.

#include <QByteArray>
#include <QString>
#include <vector>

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
