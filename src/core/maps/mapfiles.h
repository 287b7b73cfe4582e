#pragma once
// The map files of a game folder: scene maps and scene event tables of each
// save slot, the five main map layer files and the battle fields. Loaders
// fill the shared map records; savers write through temporary files. All of
// them return success and fill an English reason on failure; the editors show
// the messages.

#include "core/maps/mapsstate.h"
#include "core/model/gameconfig.h"
#include "core/maps/maptypes.h"

class FileBatch;

/// File names of one save slot's scene pieces, as absolute paths.
struct SceneSlotPaths {
    QString sidx, sgrp, didx, dgrp;
};
SceneSlotPaths sceneSlotPaths(const GameConfig& config, int slot);

/// Scenes of the map file (whole 49152-byte units) and event tables of the
/// event file (whole 4400-byte units); the index files are not read.
bool readSceneSlot(const SceneSlotPaths& paths, Tmapstruct& scenes, TDfile& events, QString* error = nullptr);
/// Writes the four files as one batch; each index holds the running end offsets.
void addSceneSlotFiles(FileBatch& batch, const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events);
bool writeSceneSlot(const SceneSlotPaths& paths, const Tmapstruct& scenes, const TDfile& events, QString* error = nullptr);

bool loadSceneSlot(const GameConfig& config, int slot, Tmapstruct& scenes, TDfile& events, QString* error = nullptr);
/// Adds the slot's four files to a save; false when the slot does not name all four.
bool addSceneSlotSave(FileBatch& batch, const GameConfig& config, int slot, const Tmapstruct& scenes,
                      const TDfile& events, QString* error = nullptr);
/// The slot's four files; the editor tells the user "保存成功！" or "保存失败！".
bool saveSceneSlot(const GameConfig& config, int slot, const Tmapstruct& scenes, const TDfile& events,
                   QString* error = nullptr);

/// The five layer files, in layer order; false when a file cannot be read.
bool readMainMap(const QStringList& paths, Tmap& map, QString* error = nullptr);
bool writeMainMap(const QStringList& paths, const Tmap& map, QString* error = nullptr);
/// Adds the five layer files to a save; false when there are not five names and layers.
bool addMainMapFiles(FileBatch& batch, const QStringList& paths, const Tmap& map, QString* error = nullptr);
QStringList mainMapPaths(const GameConfig& config);  // empty unless five names are configured
bool loadMainMap(const GameConfig& config, Tmap& map, QString* error = nullptr);
bool addMainMapSave(FileBatch& batch, const GameConfig& config, const Tmap& map, QString* error = nullptr);
/// The five files; the editor tells the user "保存大地图成功！" or "保存失败！".
bool saveMainMap(const GameConfig& config, const Tmap& map, QString* error = nullptr);

/// Battle fields: the index holds end offsets; fields are counted up to the
/// first entry that is not positive.
bool readWarFields(const QString& idxPath, const QString& grpPath, Tmapstruct& fields, QString* error = nullptr);
void addWarFieldFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const Tmapstruct& fields);
bool writeWarFields(const QString& idxPath, const QString& grpPath, const Tmapstruct& fields, QString* error = nullptr);
bool loadWarFields(const GameConfig& config, Tmapstruct& fields, QString* error = nullptr);
bool addWarFieldsSave(FileBatch& batch, const GameConfig& config, const Tmapstruct& fields, QString* error = nullptr);
/// Both files; the editor tells the user "保存成功！" or "保存失败！".
bool saveWarFields(const GameConfig& config, const Tmapstruct& fields, QString* error = nullptr);

/// Fills maps.SceneEventNames from [D_Modify] of the ini.
void loadSceneEventNames(const GameConfig& config, MapsState& maps);
