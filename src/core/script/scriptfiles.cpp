#include "core/script/scriptfiles.h"
#include "core/model/errorreason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isInside(const QString& file, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString root = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return file.startsWith(root);
}

} // namespace

bool scriptMayAccess(const ScriptEnvironment& env, const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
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
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    if (offset >= file.size())
        return true;
    if (!file.seek(offset) || file.read(reinterpret_cast<char*>(into.data()), qint64(into.size())) < 0)
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return true;
}

bool scriptWriteFile(const QString& path, int64_t offset, std::span<const uint8_t> bytes, QString* error)
{
    QFile file(path);
    // ReadWrite keeps the content; checking first keeps a missing file missing.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite))
        return failWith(error, QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    const auto size = qint64(bytes.size());
    if (!file.seek(offset) || file.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return failWith(error, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}
