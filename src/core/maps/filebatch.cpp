/*
 * Commits a FileBatch in two passes: each file is first written whole to its own QSaveFile
 * temporary, then the temporaries are committed in the order added. A failure in the first pass
 * leaves every target untouched. A failed commit in the second keeps the renames already done, and
 * the remaining temporaries are dropped with `open`.
 */
#include "core/maps/filebatch.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

bool FileBatch::commit(QString* error) const
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    for (const File& f : m_files) {
        // Creates missing parent folders so a save into a new folder can open its file.
        QDir().mkpath(QFileInfo(f.path).absolutePath());
        auto file = std::make_unique<QSaveFile>(f.path);
        if (!file->open(QIODevice::WriteOnly) || file->write(f.bytes) != f.bytes.size()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(f.path);
            return false;  // the unfinished temporaries are dropped with `open`
        }
        open.push_back(std::move(file));
    }
    // open[i] belongs to m_files[i]: the first pass adds in order and returns at the first
    // failure.
    for (size_t i = 0; i < open.size(); ++i) {
        if (!open[i]->commit()) {
            if (error)
                *error = QStringLiteral("cannot replace %1").arg(m_files[i].path);
            return false;
        }
    }
    return true;
}
