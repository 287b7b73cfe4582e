/*
 * Reads the forum and update server addresses from the ini's [update] section, explains in Chinese
 * why a server address cannot be used, and hands http or https addresses to the desktop to open.
 */
#include "gui/app/updatesettings.h"
#include "core/model/inifile.h"
#include "core/update/updateserver.h"

#include <QDesktopServices>
#include <QUrl>

UpdateAddresses readUpdateAddresses(const GameContext& ctx)
{
    // Without an ini path both addresses are empty.
    if (ctx.config.iniPath.isEmpty())
        return {};
    const IniFile ini(ctx.config.iniPath);
    const QString section = QStringLiteral("update");
    return {ini.readString(section, QStringLiteral("forumurl")).trimmed(),
            ini.readString(section, QStringLiteral("serverurl")).trimmed()};
}

QString updateServerProblem(const QString& server, const QString& iniName)
{
    if (server.isEmpty())
        return QStringLiteral("%1 的 [update] 中没有设置 serverurl，无法在线更新").arg(iniName);
    if (updateServerUrl(server).isEmpty())
        return QStringLiteral("%1 的 [update] 中的 serverurl 不是 http 或 https 网址，无法在线更新").arg(iniName);
    // An empty text means the address is usable.
    return QString();
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    return !address.isEmpty() && url.isValid()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void openWebAddress(const QString& address)
{
    // Other addresses are ignored without a message.
    if (isWebAddress(address))
        QDesktopServices::openUrl(QUrl(address));
}
