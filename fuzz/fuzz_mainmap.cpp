// The main map's five layer files.
#include "core/maps/mapfiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 5);
    QStringList paths;
    for (size_t i = 0; i < parts.size(); ++i)
        paths << scratchFile(QStringLiteral("layer%1.002").arg(i), parts[i]);
    Tmap map;
    if (readMainMap(paths, map)) {
        QStringList again;
        for (int i = 0; i < paths.size(); ++i)
            again << scratchDir() + QStringLiteral("again%1.002").arg(i);
        writeMainMap(again, map);
    }
    return 0;
}
