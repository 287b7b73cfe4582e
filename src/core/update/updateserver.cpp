/*
 * Turns the [update] serverurl setting into a normalized base address and resolves each server
 * resource below it; an empty base makes updateResourceUrl return an empty URL as well.
 */
#include "core/update/updateserver.h"
#include "core/model/inifile.h"

QUrl updateServerUrl(const QString& setting)
{
    QString text = setting.trimmed();
    if (text.isEmpty())
        return {};
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    // Query and fragment would end up in the middle of every resource address.
    url.setQuery(QString());
    url.setFragment(QString());
    // Without the trailing slash, resolving "vastor/news.txt" against ".../up" would replace "up"
    // instead of going below it.
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QUrl readUpdateServer(const QString& iniPath)
{
    if (iniPath.isEmpty())
        return {};
    return updateServerUrl(IniFile(iniPath).readString(QStringLiteral("update"), QStringLiteral("serverurl")));
}

QUrl updateResourceUrl(const QUrl& server, const QString& relative)
{
    if (server.isEmpty())
        return {};
    return server.resolved(QUrl(relative));
}
