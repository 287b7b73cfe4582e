/*
 * Resolves configured names into local paths by turning backslashes into slashes and putting the
 * game or program folder in front.
 */
#include "core/model/gameconfig.h"

QString localPath(const QString& configured)
{
    QString p = configured;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString withTrailingSeparator(const QString& folder)
{
    // "" stays "" rather than becoming "/", which would name the root.
    if (folder.isEmpty())
        return folder;
    QString p = localPath(folder);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString GameConfig::gameFile(const QString& relative) const
{
    // Joined as given, so this relies on gamepath ending in a separator; "C:\game\" and
    // "data\war.idx" give "C:/game/data/war.idx".
    return localPath(run.gamepath) + localPath(relative);
}

QString GameConfig::programFile(const QString& relative) const
{
    return programDir + localPath(relative);
}
