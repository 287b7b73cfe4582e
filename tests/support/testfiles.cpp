/*
 * Reads and writes whole files with plain QFile calls, and snapshots a folder tree into a map from
 * relative path to bytes.
 */
#include "support/testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

FolderSnapshot folderSnapshot(const QString& dir, const QString& except)
{
    FolderSnapshot files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!except.isEmpty() && path.endsWith(except))
            continue;
        // The key is the path after dir's characters; an unreadable file maps to empty bytes, just
        // like an empty one.
        files[path.mid(dir.size())] = fileBytes(path);
    }
    return files;
}
