#include "gui/app/updatesettings.h"
#include "core/model/inifile.h"

UpdateAddresses readUpdateAddresses(const GameContext& ctx)
{
    if (ctx.iniPath.isEmpty())
        return {};
    const IniFile ini(ctx.iniPath);
    const QString section = QStringLiteral("update");
    return {ini.readString(section, QStringLiteral("forumurl")).trimmed(),
            ini.readString(section, QStringLiteral("serverurl")).trimmed()};
}
