/*
 * Reads the scene event attribute names from the ini's D_Modify section, keys attrib0 up to
 * attrib(num-1), into the shared maps state.
 */
#include "core/maps/mapfiles.h"
#include "core/model/inifile.h"

#include <algorithm>

void loadSceneEventNames(const GameConfig& config, MapsState& maps)
{
    const IniFile ini(config.iniPath);
    const QString section = QStringLiteral("D_Modify");
    TDini names;
    // An absurd count must not make start-up allocate without bound.
    const int count = std::clamp(ini.readInt(section, QStringLiteral("num"), 0), 0, 65536);
    for (int i = 0; i < count; ++i)
        names.attrib << ini.readString(section, QStringLiteral("attrib%1").arg(i));
    maps.SceneEventNames = names;
}
