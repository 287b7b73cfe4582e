#pragma once
// The fixed shapes of the game's maps and the small helpers every map file
// and view shares: making an empty map, reading a cell, halving a value.

#include "core/model/records.h"

namespace mapshape {

constexpr int SceneLayers = 6;
constexpr int SceneSide = 64;
constexpr int SceneBytes = SceneLayers * SceneSide * SceneSide * 2;  // 49152
constexpr int MainLayers = 5;
constexpr int MainSide = 480;
constexpr int MainLayerBytes = MainSide * MainSide * 2;              // 460800
constexpr int WarLayers = 2;
constexpr int WarSide = 64;
constexpr int WarBytes = WarLayers * WarSide * WarSide * 2;          // 16384
constexpr int EventCount = 200;
constexpr int EventWords = 11;

// Scene layers
constexpr int Ground = 0, Building = 1, Air = 2, EventLayer = 3, BuildingHeight = 4, AirHeight = 5;
// Main map layers
constexpr int MainGround = 0, MainSurface = 1, MainBuilding = 2, MainRefX = 3, MainRefY = 4;

} // namespace mapshape

/// A map of the given shape with every cell 0.
Tmap makeMap(int layers, int columns, int rows);
inline Tmap makeSceneMap() { return makeMap(mapshape::SceneLayers, mapshape::SceneSide, mapshape::SceneSide); }

/// True when the map's first `layers` layers hold all its rows and columns.
bool hasWholeLayers(const Tmap& m, int layers);

/// True when (column, row) is a cell of the map.
inline bool insideMap(const Tmap& m, int column, int row)
{
    return column >= 0 && row >= 0 && column < m.x && row < m.y;
}

/// Picture number of a stored cell value: values hold pictures doubled,
/// halved toward zero (so -1 is picture 0).
constexpr int pictureOf(int value) { return value / 2; }
