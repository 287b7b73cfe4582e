/*
 * Gives GameContext its path helpers: configured names get backslashes turned into slashes and the
 * game or program folder put in front.
 */
#include "core/model/gamecontext.h"

QString localPath(const QString& configured)
{
    QString p = configured;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString p = localPath(folder);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString GameContext::gameFile(const QString& relative) const
{
    // Joined without adding a separator; an empty gamepath leaves the name relative to the working
    // folder.
    return localPath(gamepath) + localPath(relative);
}

QString GameContext::programFile(const QString& relative) const
{
    // programDir is used unconverted, since it already ends in '/'.
    return programDir + localPath(relative);
}
