#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

QStringList mainMapPaths(const GameContext& ctx)
{
    QStringList out;
    if (ctx.MMAPStruct.size() != mapshape::MainLayers)
        return out;
    for (const QString& name : ctx.MMAPStruct)
        out << ctx.gameFile(name.trimmed());
    return out;
}

bool readMainMap(const QStringList& paths, Tmap& map)
{
    if (paths.size() != mapshape::MainLayers)
        return false;
    Tmap m = makeMap(mapshape::MainLayers, mapshape::MainSide, mapshape::MainSide);
    for (int l = 0; l < mapshape::MainLayers; ++l) {
        QByteArray bytes;
        if (!readWholeFile(paths[l], bytes))
            return false;
        // A short file leaves its unread cells 0.
        readLayerCells(m.maplayer[size_t(l)], m.x, m.y, bytes);
    }
    map = std::move(m);
    return true;
}

bool writeMainMap(const QStringList& paths, const Tmap& map, QString* error)
{
    if (paths.size() != mapshape::MainLayers || map.layernum < mapshape::MainLayers) {
        if (error)
            *error = QStringLiteral("the main map needs five layer files");
        return false;
    }
    FileBatch batch;
    for (int l = 0; l < mapshape::MainLayers; ++l) {
        QByteArray bytes;
        appendLayerCells(map.maplayer[size_t(l)], bytes);
        batch.add(paths[l], bytes);
    }
    return batch.commit(error);
}

bool LoadMainMap(const GameContext& ctx, Tmap& map)
{
    return readMainMap(mainMapPaths(ctx), map);
}

bool SaveMainMap(const GameContext& ctx, const Tmap& map, Prompts& prompts)
{
    const bool ok = writeMainMap(mainMapPaths(ctx), map);
    prompts.message(ok ? QStringLiteral("保存大地图成功！") : QStringLiteral("保存失败！"));
    return ok;
}
