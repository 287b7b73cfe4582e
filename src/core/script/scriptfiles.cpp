/*
 * Decides which paths a script may reach and does the byte-level work behind getFileLen, loadFile
 * and saveFile. scriptWriteFile reads the whole file, patches it with patchScriptFileBytes and
 * writes it back whole; ScriptFileChanges applies the same patch in memory.
 */
#include "core/script/scriptfiles.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

bool isInside(const QString& file, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // The trailing slash keeps a sibling with the same prefix out: with the folder /game, /game/x
    // matches but /gamedata/x does not.
    const QString root = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return file.startsWith(root);
}

} // namespace

bool scriptMayAccess(const ScriptEnvironment& env, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    // Both sides are canonical, so a link or a ../ inside the game folder is judged by where it
    // really leads. A game folder that does not exist gives an empty root, which admits nothing.
    const QString file = info.canonicalFilePath();
    const QString script = QFileInfo(env.scriptPath).canonicalFilePath();
    return (!script.isEmpty() && file == script) || isInside(file, QFileInfo(env.gameFolder).canonicalFilePath());
}

int64_t scriptFileLength(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

bool scriptReadFile(const QString& path, int64_t offset, std::span<uint8_t> into, QString* error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return failWith(error, QStringLiteral("cannot open %1: no such file").arg(path));
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, fileErrorText(file)));
    // A read starting at or past the end succeeds and leaves `into` untouched. A read that reaches
    // the end fills only the bytes the file has and leaves the rest as they were.
    if (offset >= file.size())
        return true;
    errno = 0;
    if (!file.seek(offset) || file.read(reinterpret_cast<char*>(into.data()), qint64(into.size())) < 0)
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, fileErrorText(file)));
    return true;
}

bool patchScriptFileBytes(QByteArray& content, const QString& path, int64_t offset, std::span<const uint8_t> bytes,
                          QString* error)
{
    // A gap past the end is filled with zeros, up to a limit, so a stray
    // offset cannot make a file of gigabytes.
    constexpr int64_t maxGap = 16 * 1024 * 1024;
    if (offset < 0 || offset > content.size() + maxGap)
        return failWith(error, QStringLiteral("offset %1 lies outside %2").arg(offset).arg(path));
    const auto size = qsizetype(bytes.size());
    // Example: with 100 bytes of content, offset 110 and 4 bytes, 114 exceeds 100, so 14 zeros are
    // appended. The 4 bytes then land at 110 to 113, and bytes 100 to 109 stay zero.
    if (offset + size > content.size())
        content.append(QByteArray(qsizetype(offset) + size - content.size(), '\0'));
    std::copy(bytes.begin(), bytes.end(), content.begin() + offset);
    return true;
}

bool scriptWriteFile(const QString& path, int64_t offset, std::span<const uint8_t> bytes, QString* error)
{
    // The file is saved whole through a temporary file, so a disk that fails
    // half-way never leaves it torn.
    QByteArray content;
    if (!QFileInfo(path).isFile())  // a missing file stays missing
        return failWith(error, QStringLiteral("cannot open %1: no such file").arg(path));
    return readWholeFile(path, content, error) && patchScriptFileBytes(content, path, offset, bytes, error)
           && writeWholeFile(path, content, error);
}
