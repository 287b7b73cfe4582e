/*
 * Reads and writes the editors' exchange files: a scene as bare cells and a module as its width,
 * height and cells, with a bitmap preview beside the module. The writers collect their files in a
 * FileBatch, so a module and its preview are replaced together or not at all. The readers build a
 * fresh Tmap and move it into the caller's only after every check passed, so a failed read leaves
 * the target as it was.
 */
#include "core/maps/exchangefiles.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapshapes.h"

#include <QBuffer>

QString withExtension(const QString& name, const QString& ext)
{
    // "town.MAP" stays as it is for ".map"; "town" becomes "town.map".
    return name.endsWith(ext, Qt::CaseInsensitive) ? name : name + ext;
}

bool writeSceneExchange(const QString& name, const Tmap& scene, QString* written, QString* error)
{
    const QString path = withExtension(name, moduleext::SceneMap);
    QByteArray bytes;
    appendMapCells(scene, bytes);
    FileBatch batch;
    batch.add(path, bytes);
    // The path is handed back before the commit, so it names the file even when writing fails.
    if (written)
        *written = path;
    return batch.commit(error);
}

bool readSceneExchange(const QString& path, Tmap& scene, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    // The scene keeps its own shape; cells a short file does not reach become 0.
    Tmap read = makeMap(layerCount(scene), scene.x, scene.y);
    readMapCells(read, bytes);
    scene = std::move(read);
    return true;
}

bool readModuleFile(const QString& path, int layers, Tmap& block, QString* error)
{
    QByteArray bytes;
    // The layer count is checked before the file is read at all.
    if (layers <= 0)
        return failWith(error, QStringLiteral("a module needs at least one layer"));
    if (!readWholeFile(path, bytes))
        return failWith(error, QStringLiteral("cannot read %1").arg(path));
    // Eight bytes hold the two int32 sides that come before any cell.
    if (bytes.size() < 8)
        return failWith(error, QStringLiteral("%1 is too short for its width and height").arg(path));
    const int32_t width = int32At(bytes, 0);
    const int32_t height = int32At(bytes, 4);
    if (width < 1 || height < 1 || width > MaxModuleSide || height > MaxModuleSide)
        return failWith(error, QStringLiteral("%1: a block of %2 x %3 cells is outside 1..%4")
                                   .arg(path).arg(width).arg(height).arg(MaxModuleSide));
    Tmap m = makeMap(layers, width, height);
    // The cells start at offset 8, right after width and height.
    readMapCells(m, bytes, 8);
    // The caller's block changes only here, after the size checks passed.
    block = std::move(m);
    return true;
}

bool writeModuleFile(const QString& name, const QString& ext, const Tmap& block, const QImage& preview,
                     QString* written, QString* error)
{
    const QString path = withExtension(name, ext);
    QByteArray bytes;
    appendInt32(bytes, block.x);
    appendInt32(bytes, block.y);
    appendMapCells(block, bytes);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // The preview is encoded in memory first, so a failed encoding stops before any file is
    // touched.
    buffer.open(QIODevice::WriteOnly);
    if (!preview.save(&buffer, "BMP"))
        return failWith(error, QStringLiteral("the preview of %1 cannot be made a bitmap").arg(path));
    FileBatch batch;
    batch.add(path, bytes);
    // The preview name is the whole module name plus ".bmp", e.g. "a.smd.bmp".
    batch.add(path + QStringLiteral(".bmp"), bmp);
    if (written)
        *written = path;
    return batch.commit(error);
}
