#pragma once
// The files a converter run changes, held in memory until the run has ended,
// so that one import is saved as one: the dialogue files and the event files
// are replaced together or not at all, and a run that fails or is stopped
// half-way leaves every file as it was. The run's own reads see its writes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

class ScriptFileChanges {
public:
    /// getFileLen: the size the file has so far in this run; -1 when it cannot be opened.
    int64_t length(const QString& path) const;
    /// loadFile: as scriptReadFile, from the file as it is so far in this run.
    bool read(const QString& path, int64_t offset, std::span<uint8_t> into, QString* error = nullptr) const;
    /// saveFile: as scriptWriteFile, but kept until commit().
    bool write(const QString& path, int64_t offset, std::span<const uint8_t> bytes, QString* error = nullptr);

    bool empty() const { return m_files.empty(); }
    /// The changed files, in the order they were first written.
    QStringList paths() const;
    /// Saves every changed file in one batch, in the order they were first
    /// written (a converter writes data before its index).
    bool commit(QString* error = nullptr) const;

private:
    struct File {
        QString path;  // the file's own path (links resolved), so two names of it share one copy
        QByteArray bytes;
    };
    /// The file's place in m_files; -1 when the run has not written it.
    qsizetype indexOf(const QString& path) const;
    std::vector<File> m_files;
};
