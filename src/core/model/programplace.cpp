#include "core/model/programplace.h"
#include "core/model/gameconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// access() says yes for root everywhere and no on some network mounts that do
// take files; creating a file is the answer that counts.
bool folderTakesFiles(const QString& dir)
{
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral(".vastor-probe-XXXXXX")));
    return probe.open();
}

} // namespace

QString installedShareDir(const QString& programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share")));
}

QString installedDataDir(const QString& programDir)
{
    return installedShareDir(programDir) + QStringLiteral("/vastor");
}

bool isInstalledProgram(const QString& programDir)
{
    if (programDir.isEmpty())
        return false;
    const QFileInfo bin(QDir::cleanPath(programDir));
    if (bin.fileName() == QLatin1String("bin") && QFileInfo(installedDataDir(programDir)).isDir())
        return true;
    return !folderTakesFiles(programDir);
}

QString programSettingsDir(const QString& programDir)
{
    if (!isInstalledProgram(programDir))
        return withTrailingSeparator(programDir);
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when unset or relative.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return withTrailingSeparator(QDir(config).filePath(QStringLiteral("vastor")));
}
