#pragma once
// The map files of a game folder: scene maps and scene event tables of each
// save slot, the five main map layer files and the battle fields. Loaders
// fill the shared map records; savers write through temporary files. All of
// them return success and fill an English reason on failure; the editors show
// the messages.

#include "core/model/gamecontext.h"
#include "core/maps/maptypes.h"

/// File names of one save slot's scene pieces, as absolute paths.
struct SceneSlotPaths {
    QString sidx, sgrp, didx, dgrp;
};
SceneSlotPaths sceneSlotPaths(const GameContext& ctx, int slot);

/// Scenes of the map file (whole 49152-byte units) and event tables of the
/// event file (whole 4400-byte units); the index files are not read.
bool readSceneSlot(const SceneSlotPaths& paths, Tmapstruct& scenes, TDfile& events, QString* error = nullptr);
/// Writes the four files as one batch; each index holds the running end offsets.
bool writeSceneSlot(const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events, QString* error = nullptr);

bool LoadSceneSlot(const GameContext& ctx, int slot, Tmapstruct& scenes, TDfile& events, QString* error = nullptr);
/// The slot's four files; the editor tells the user "保存成功！" or "保存失败！".
bool SaveSceneSlot(const GameContext& ctx, int slot, const Tmapstruct& scenes, const TDfile& events,
                   QString* error = nullptr);

/// The five layer files, in layer order; false when a file cannot be read.
bool readMainMap(const QStringList& paths, Tmap& map, QString* error = nullptr);
bool writeMainMap(const QStringList& paths, const Tmap& map, QString* error = nullptr);
QStringList mainMapPaths(const GameContext& ctx);  // empty unless five names are configured
bool LoadMainMap(const GameContext& ctx, Tmap& map, QString* error = nullptr);
/// The five files; the editor tells the user "保存大地图成功！" or "保存失败！".
bool SaveMainMap(const GameContext& ctx, const Tmap& map, QString* error = nullptr);

/// Battle fields: the index holds end offsets; fields are counted up to the
/// first entry that is not positive.
bool readWarFields(const QString& idxPath, const QString& grpPath, Tmapstruct& fields, QString* error = nullptr);
bool writeWarFields(const QString& idxPath, const QString& grpPath, const Tmapstruct& fields, QString* error = nullptr);
bool LoadWarFields(const GameContext& ctx, Tmapstruct& fields, QString* error = nullptr);
/// Both files; the editor tells the user "保存成功！" or "保存失败！".
bool SaveWarFields(const GameContext& ctx, const Tmapstruct& fields, QString* error = nullptr);

/// Fills ctx.SceneEventNames from [D_Modify] of the ini.
void LoadSceneEventNames(GameContext& ctx);
