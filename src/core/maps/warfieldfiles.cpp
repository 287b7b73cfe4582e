#include "core/model/fileio.h"
#include "core/maps/mapbytes.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

bool readWarFields(const QString& idxPath, const QString& grpPath, Tmapstruct& fields)
{
    QByteArray index, data;
    if (idxPath.isEmpty() || grpPath.isEmpty())
        return false;
    if (!readWholeFile(idxPath, index) || !readWholeFile(grpPath, data))
        return false;
    std::vector<int32_t> ends;
    for (qsizetype at = 0; at + 4 <= index.size(); at += 4) {
        const int32_t end = int32At(index, at);
        if (end <= 0)
            break;
        ends.push_back(end);
    }
    fields.num = int32_t(ends.size());
    fields.map.assign(ends.size(), Tmap{});
    for (size_t i = 0; i < ends.size(); ++i) {
        Tmap& m = fields.map[i];
        m = makeMap(mapshape::WarLayers, mapshape::WarSide, mapshape::WarSide);
        // Each field starts at the previous end offset; one past the data reads nothing.
        const qsizetype start = i == 0 ? 0 : ends[i - 1];
        if (start < data.size())
            readMapCells(m, data.mid(start, mapshape::WarBytes));
    }
    return true;
}

bool writeWarFields(const QString& idxPath, const QString& grpPath, const Tmapstruct& fields, QString* error)
{
    QByteArray index, data;
    for (const Tmap& m : fields.map) {
        appendMapCells(m, data);
        appendInt32(index, int32_t(data.size()));
    }
    FileBatch batch;
    batch.add(idxPath, index);
    batch.add(grpPath, data);
    return batch.commit(error);
}

bool LoadWarFields(const GameContext& ctx, Tmapstruct& fields)
{
    if (ctx.WarMAPDefIDX.isEmpty() || ctx.WarMAPDefGRP.isEmpty())
        return false;
    return readWarFields(ctx.gameFile(ctx.WarMAPDefIDX), ctx.gameFile(ctx.WarMAPDefGRP), fields);
}

bool SaveWarFields(const GameContext& ctx, const Tmapstruct& fields, Prompts& prompts)
{
    const bool named = !ctx.WarMAPDefIDX.isEmpty() && !ctx.WarMAPDefGRP.isEmpty();
    const bool ok = named && writeWarFields(ctx.gameFile(ctx.WarMAPDefIDX), ctx.gameFile(ctx.WarMAPDefGRP), fields);
    prompts.message(ok ? QStringLiteral("保存成功！") : QStringLiteral("保存失败！"));
    return ok;
}
