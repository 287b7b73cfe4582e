/*
 * Reads and writes the main map's five layer files, whose names come from the configuration's
 * MMAPStruct list, trimmed and resolved through gameFile. Reading builds a fresh map of the main
 * side and hands it over only after every file was read. Writing turns each layer into bytes and
 * adds them to a FileBatch, which writeMainMap commits at once and addMainMapSave leaves for the
 * caller to commit with other files.
 */
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

QStringList mainMapPaths(const GameConfig& config)
{
    QStringList out;
    // Any other count gives an empty list, which readMainMap and addMainMapFiles then refuse with
    // the five-files reason.
    if (config.files.MMAPStruct.size() != mapshape::MainLayers)
        return out;
    for (const QString& name : config.files.MMAPStruct)
        out << config.gameFile(name.trimmed());
    return out;
}

bool readMainMap(const QStringList& paths, Tmap& map, QString* error)
{
    if (paths.size() != mapshape::MainLayers)
        return failWith(error, QStringLiteral("the main map needs five layer files"));
    // Built apart, so that a file that cannot be read leaves the caller's map as it was.
    Tmap m = makeMap(mapshape::MainLayers, mapshape::MainSide, mapshape::MainSide);
    for (int l = 0; l < mapshape::MainLayers; ++l) {
        QByteArray bytes;
        if (!readWholeFile(paths[l], bytes))
            return failWith(error, QStringLiteral("cannot read %1").arg(paths[l]));
        // A short file leaves its unread cells 0.
        readLayerCells(m.maplayer[size_t(l)], m.x, m.y, bytes);
    }
    map = std::move(m);
    return true;
}

bool addMainMapFiles(FileBatch& batch, const QStringList& paths, const Tmap& map, QString* error)
{
    // A map with more than five layers passes, but only its first five are written.
    if (paths.size() != mapshape::MainLayers || layerCount(map) < mapshape::MainLayers)
        return failWith(error, QStringLiteral("the main map needs five layer files"));
    for (int l = 0; l < mapshape::MainLayers; ++l) {
        QByteArray bytes;
        appendLayerCells(map.maplayer[size_t(l)], bytes);
        batch.add(paths[l], bytes);
    }
    return true;
}

bool writeMainMap(const QStringList& paths, const Tmap& map, QString* error)
{
    FileBatch batch;
    return addMainMapFiles(batch, paths, map, error) && batch.commit(error);
}

bool loadMainMap(const GameConfig& config, Tmap& map, QString* error)
{
    return readMainMap(mainMapPaths(config), map, error);
}

bool addMainMapSave(FileBatch& batch, const GameConfig& config, const Tmap& map, QString* error)
{
    return addMainMapFiles(batch, mainMapPaths(config), map, error);
}

bool saveMainMap(const GameConfig& config, const Tmap& map, QString* error)
{
    return writeMainMap(mainMapPaths(config), map, error);
}
