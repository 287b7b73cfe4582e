#include "core/maps/exchangefiles.h"
#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapshapes.h"

#include <QBuffer>

QString withExtension(const QString& name, const QString& ext)
{
    return name.endsWith(ext, Qt::CaseInsensitive) ? name : name + ext;
}

bool writeSceneExchange(const QString& name, const Tmap& scene, QString* written)
{
    const QString path = withExtension(name, moduleext::SceneMap);
    QByteArray bytes;
    appendMapCells(scene, bytes);
    FileBatch batch;
    batch.add(path, bytes);
    if (written)
        *written = path;
    return batch.commit();
}

bool readSceneExchange(const QString& path, Tmap& scene)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return false;
    // The scene keeps its own shape; cells a short file does not reach become 0.
    Tmap read = makeMap(scene.layernum, scene.x, scene.y);
    readMapCells(read, bytes);
    scene = std::move(read);
    return true;
}

bool ReadModuleFile(const QString& path, int layers, Tmap& block)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes) || bytes.size() < 8 || layers <= 0)
        return false;
    const int32_t width = int32At(bytes, 0);
    const int32_t height = int32At(bytes, 4);
    if (width < 1 || height < 1 || width > MaxModuleSide || height > MaxModuleSide)
        return false;
    Tmap m = makeMap(layers, width, height);
    readMapCells(m, bytes, 8);
    block = std::move(m);
    return true;
}

bool WriteModuleFile(const QString& name, const QString& ext, const Tmap& block, const QImage& preview,
                     QString* written)
{
    const QString path = withExtension(name, ext);
    QByteArray bytes;
    appendInt32(bytes, block.x);
    appendInt32(bytes, block.y);
    appendMapCells(block, bytes);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!preview.save(&buffer, "BMP"))
        return false;
    FileBatch batch;
    batch.add(path, bytes);
    batch.add(path + QStringLiteral(".bmp"), bmp);
    if (written)
        *written = path;
    return batch.commit();
}
