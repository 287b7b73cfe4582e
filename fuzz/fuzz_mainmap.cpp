// The main map's five layer files. Each layer, stored again, must be its
// file's bytes cut or padded with zero cells to the layer's size. (Saving
// through files is left to the save tests: five full layers per input would
// slow this target tenfold.)
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "fuzzinput.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, mapshape::MainLayers);
    QStringList paths;
    for (size_t i = 0; i < parts.size(); ++i)
        paths << scratchFile(QStringLiteral("layer%1.002").arg(i), parts[i]);
    Tmap map;
    if (!readMainMap(paths, map))
        __builtin_trap();  // five readable files of any length are a map
    for (size_t l = 0; l < parts.size(); ++l) {
        QByteArray stored;
        appendLayerCells(map.maplayer[l], stored);
        // Whole cells only: an odd last byte is no cell.
        QByteArray expected = parts[l].left(std::min<qsizetype>(parts[l].size(), mapshape::MainLayerBytes) & ~1);
        expected.append(QByteArray(mapshape::MainLayerBytes - expected.size(), '\0'));
        if (stored != expected)
            __builtin_trap();
    }
    return 0;
}
