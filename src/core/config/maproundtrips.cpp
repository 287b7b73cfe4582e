/*
 * Builds round-trip items for the map files: each save slot's four scene files, the five-file main
 * map and the MAP definition pair. Each item is read and written by one call over all its files,
 * so a failure in any one marks all of them unreadable.
 */
#include "core/config/roundtrip.h"
#include "core/maps/mapfiles.h"

namespace {

// Holds what one slot's four files load into, so they are read and written as one item.
struct SceneSlot {
    Tmapstruct scenes;
    TDfile events;
};

RoundtripItem sceneSlot(const SaveSlot& s)
{
    return roundtripItem<SceneSlot>(
        {s.SIDX, s.SGRP, s.DIDX, s.DGRP},
        [](const GameContext&, const QStringList& in, SceneSlot& slot, QString* why) {
            // The paths are passed in the order the item lists its names, so inputs and outputs
            // line up file by file.
            return readSceneSlot({in[0], in[1], in[2], in[3]}, slot.scenes, slot.events, why);
        },
        [](const GameContext&, const QStringList& out, const SceneSlot& slot, QString* why) {
            return writeSceneSlot({out[0], out[1], out[2], out[3]}, slot.scenes, slot.events, why);
        });
}

RoundtripItem mainMap(const QStringList& names)
{
    return roundtripItem<Tmap>(
        names,
        [](const GameContext&, const QStringList& in, Tmap& map, QString* why) {
            return readMainMap(in, map, why);
        },
        [](const GameContext&, const QStringList& out, const Tmap& map, QString* why) {
            return writeMainMap(out, map, why);
        });
}

RoundtripItem warFields(const QString& idx, const QString& grp)
{
    return roundtripItem<Tmapstruct>(
        {idx, grp},
        [](const GameContext&, const QStringList& in, Tmapstruct& fields, QString* why) {
            return readWarFields(in[0], in[1], fields, why);
        },
        [](const GameContext&, const QStringList& out, const Tmapstruct& fields, QString* why) {
            return writeWarFields(out[0], out[1], fields, why);
        });
}

} // namespace

void collectMapRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    for (const SaveSlot& s : ctx.config.files.saveSlots)
        if (!s.SIDX.isEmpty() && !s.SGRP.isEmpty() && !s.DIDX.isEmpty() && !s.DGRP.isEmpty())
            out.push_back(sceneSlot(s));
    // The main map is added only when MMAPStruct names exactly five files; any other count adds no
    // item.
    if (ctx.config.files.MMAPStruct.size() == 5) {
        QStringList names;
        for (const QString& name : ctx.config.files.MMAPStruct)
            names << name.trimmed();  // the main map editor reads them trimmed too
        out.push_back(mainMap(names));
    }
    if (!ctx.config.files.WarMAPDefIDX.isEmpty() && !ctx.config.files.WarMAPDefGRP.isEmpty())
        out.push_back(warFields(ctx.config.files.WarMAPDefIDX, ctx.config.files.WarMAPDefGRP));
}
