/*
 * Keeps a run's writes in memory. The first write to a file reads it whole from disk into an
 * entry, and later writes and reads of that file use the entry. Files the run never wrote are read
 * and measured on disk. commit() hands every entry to one FileBatch in first-write order.
 */
#include "core/script/scriptfilechanges.h"
#include "core/script/scriptfiles.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

QString fileKey(const QString& path)
{
    // canonicalFilePath resolves links but is empty for a file that does not exist, so the
    // absolute path serves as the key then.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

qsizetype ScriptFileChanges::indexOf(const QString& path) const
{
    const QString key = fileKey(path);
    const auto it = std::find_if(m_files.begin(), m_files.end(), [&](const File& f) { return f.path == key; });
    return it == m_files.end() ? -1 : qsizetype(it - m_files.begin());
}

int64_t ScriptFileChanges::length(const QString& path) const
{
    const qsizetype at = indexOf(path);
    return at >= 0 ? int64_t(m_files[size_t(at)].bytes.size()) : scriptFileLength(path);
}

bool ScriptFileChanges::read(const QString& path, int64_t offset, std::span<uint8_t> into, QString* error) const
{
    const qsizetype at = indexOf(path);
    if (at < 0)
        return scriptReadFile(path, offset, into, error);
    const QByteArray& bytes = m_files[size_t(at)].bytes;
    // Example: reading a held copy of 10 bytes at offset 8 into 5 bytes copies 2 and leaves the
    // last 3 bytes of `into` as they were. An offset at or past the end copies nothing and still
    // succeeds.
    if (offset < bytes.size()) {  // a shorter file fills what it has
        const auto n = std::min<int64_t>(int64_t(into.size()), bytes.size() - offset);
        std::copy_n(bytes.constData() + offset, n, reinterpret_cast<char*>(into.data()));
    }
    return true;
}

bool ScriptFileChanges::write(const QString& path, int64_t offset, std::span<const uint8_t> bytes, QString* error)
{
    if (const qsizetype at = indexOf(path); at >= 0)
        return patchScriptFileBytes(m_files[size_t(at)].bytes, path, offset, bytes, error);
    // A file not yet held is loaded whole and patched before it is stored, so a failed read or a
    // bad offset adds no entry.
    QByteArray content;
    if (!QFileInfo(path).isFile())  // a missing file stays missing
        return failWith(error, QStringLiteral("cannot open %1: no such file").arg(path));
    if (!readWholeFile(path, content, error) || !patchScriptFileBytes(content, path, offset, bytes, error))
        return false;
    m_files.push_back({fileKey(path), std::move(content)});
    return true;
}

QStringList ScriptFileChanges::paths() const
{
    QStringList out;
    for (const File& f : m_files)
        out << f.path;
    return out;
}

bool ScriptFileChanges::commit(QString* error) const
{
    FileBatch batch;
    for (const File& f : m_files)
        batch.add(f.path, f.bytes);
    return batch.commit(error);
}
