#include "core/config/roundtrip.h"
#include "core/maps/mapfiles.h"

namespace {

QString outPath(const QString& outDir, const QString& configured)
{
    return outDir + localPath(configured);
}

void sceneSlots(const GameContext& ctx, RoundtripList& out)
{
    for (size_t k = 0; k < ctx.saveSlots.size(); ++k) {
        const SaveSlot& s = ctx.saveSlots[k];
        if (s.SIDX.isEmpty() || s.SGRP.isEmpty() || s.DIDX.isEmpty() || s.DGRP.isEmpty())
            continue;
        out.push_back({{s.SIDX, s.SGRP, s.DIDX, s.DGRP}, [k](const GameContext& c, const QString& dir, QString* why) {
            const SaveSlot& slot = c.saveSlots[k];
            Tmapstruct scenes;
            TDfile events;
            if (!LoadSceneSlot(c, int(k), scenes, events)) {
                *why = QStringLiteral("scene files cannot be read");
                return false;
            }
            const SceneSlotPaths to{outPath(dir, slot.SIDX), outPath(dir, slot.SGRP), outPath(dir, slot.DIDX),
                                    outPath(dir, slot.DGRP)};
            return writeSceneSlot(to, scenes, events, why);
        }});
    }
}

void mainMap(const GameContext& ctx, RoundtripList& out)
{
    if (ctx.MMAPStruct.size() != 5)
        return;
    out.push_back({ctx.MMAPStruct, [](const GameContext& c, const QString& dir, QString* why) {
        Tmap map;
        if (!LoadMainMap(c, map)) {
            *why = QStringLiteral("main map files cannot be read");
            return false;
        }
        QStringList to;
        for (const QString& name : c.MMAPStruct)
            to << outPath(dir, name.trimmed());
        return writeMainMap(to, map, why);
    }});
}

void warFields(const GameContext& ctx, RoundtripList& out)
{
    if (ctx.WarMAPDefIDX.isEmpty() || ctx.WarMAPDefGRP.isEmpty())
        return;
    out.push_back({{ctx.WarMAPDefIDX, ctx.WarMAPDefGRP}, [](const GameContext& c, const QString& dir, QString* why) {
        Tmapstruct fields;
        if (!LoadWarFields(c, fields)) {
            *why = QStringLiteral("battle field files cannot be read");
            return false;
        }
        return writeWarFields(outPath(dir, c.WarMAPDefIDX), outPath(dir, c.WarMAPDefGRP), fields, why);
    }});
}

} // namespace

void collectMapRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    sceneSlots(ctx, out);
    mainMap(ctx, out);
    warFields(ctx, out);
}
