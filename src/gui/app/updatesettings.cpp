#include "gui/app/updatesettings.h"
#include "core/model/inifile.h"

#include <QDesktopServices>
#include <QUrl>

UpdateAddresses readUpdateAddresses(const GameContext& ctx)
{
    if (ctx.config.iniPath.isEmpty())
        return {};
    const IniFile ini(ctx.config.iniPath);
    const QString section = QStringLiteral("update");
    return {ini.readString(section, QStringLiteral("forumurl")).trimmed(),
            ini.readString(section, QStringLiteral("serverurl")).trimmed()};
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    return !address.isEmpty() && url.isValid()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void openWebAddress(const QString& address)
{
    if (isWebAddress(address))
        QDesktopServices::openUrl(QUrl(address));
}
