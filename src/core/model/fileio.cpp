#include "core/model/fileio.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

bool readWholeFile(const QString& path, QByteArray& out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    FileBatch batch;
    batch.add(path, bytes);
    return batch.commit(error);
}

bool FileBatch::commit(QString* error) const
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    for (const File& f : m_files) {
        auto file = std::make_unique<QSaveFile>(f.path);
        if (!file->open(QIODevice::WriteOnly) || file->write(f.bytes) != f.bytes.size()) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(f.path);
            return false;  // the unfinished temporaries are dropped with `open`
        }
        open.push_back(std::move(file));
    }
    for (size_t i = 0; i < open.size(); ++i) {
        if (!open[i]->commit()) {
            if (error)
                *error = QStringLiteral("cannot replace %1").arg(m_files[i].path);
            return false;
        }
    }
    return true;
}
