#include "core/model/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userName()
{
    if (const passwd* pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

// Ours only when it is a real folder (not a link someone planted) owned by
// us; its mode is then made private, as Qt would.
bool privateFolder(const QByteArray& path)
{
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    return (st.st_mode & 0777) == 0700 || chmod(path.constData(), 0700) == 0;
}

} // namespace

QString adoptRuntimeFolder()
{
    const QByteArray current = qgetenv("XDG_RUNTIME_DIR");
    if (!current.isEmpty())
        return QString::fromLocal8Bit(current);
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (!privateFolder(path))
        return QString();
    qputenv("XDG_RUNTIME_DIR", path);
    return folder;
}
