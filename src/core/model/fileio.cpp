#include "core/model/fileio.h"
#include "core/model/errorreason.h"

#include <QFile>
#include <QSaveFile>
#include <memory>

bool readWholeFile(const QString& path, QByteArray& out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    out = std::move(bytes);
    return true;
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
        if (!file->open(QIODevice::WriteOnly) || file->write(f.bytes) != f.bytes.size())
            // The unfinished temporaries are dropped with `open`.
            return failWith(error, QStringLiteral("cannot write %1: %2").arg(f.path, file->errorString()));
        open.push_back(std::move(file));
    }
    for (size_t i = 0; i < open.size(); ++i)
        if (!open[i]->commit())
            return failWith(error, QStringLiteral("cannot replace %1: %2").arg(m_files[i].path, open[i]->errorString()));
    return true;
}
