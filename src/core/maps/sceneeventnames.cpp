#include "core/maps/mapfiles.h"
#include "core/model/inifile.h"

void LoadSceneEventNames(const GameConfig& config, MapsState& maps)
{
    const IniFile ini(config.iniPath);
    const QString section = QStringLiteral("D_Modify");
    TDini names;
    names.num = std::max(0, ini.readInt(section, QStringLiteral("num"), 0));
    // An absurd count must not make start-up allocate without bound.
    names.num = std::min<int32_t>(names.num, 65536);
    for (int i = 0; i < names.num; ++i)
        names.attrib << ini.readString(section, QStringLiteral("attrib%1").arg(i));
    maps.SceneEventNames = names;
}
