#pragma once
// Drawing a whole scene, a battle field and their origins. The scene view
// paints each cell's ground, building, air and event picture in shell order,
// then the event labels and, when asked, the grid.

#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"

#include <QPoint>
#include <functional>

/// Image sizes of the fixed views.
inline constexpr QSize sceneViewSize(2500, 1400);
inline constexpr QSize warViewSize(3269, 1831);
/// Anchor of cell (0, 0): (width div 2, height div 2 - 558).
inline QPoint viewOrigin(QSize size) { return QPoint(size.width() / 2, size.height() / 2 - 558); }
/// Where a cell's diamond is anchored in a fixed view of `size`.
QPoint viewCellAnchor(QSize size, QPoint cell);
/// The cell under a pixel of a fixed view of `size`.
QPoint viewCellAt(QSize size, QPoint pixel);

/// "全部" in the scene editor's operating layer list (after the six layers).
inline constexpr int AllLayers = 6;

struct SceneDrawOptions {
    int operatingLayer = -1;        // -1 none, 0..5 a layer, AllLayers
    bool onlyOperatingLayer = false; // "只显示操作层"
    bool grid = false;               // "显示网格"
    /// Asked before each cell; true stops the pass (a newer redraw was requested).
    std::function<bool()> overtaken;
};

struct SceneDrawResult {
    bool finished = true;
    int eventIndexesInUse = 0;  // largest event index on the map + 1
};

/// Draws the scene into the canvas (already set up for the pictures' mode).
SceneDrawResult displaySceneMap(const Tmap& scene, const Tmapevent& events, const MapPictures& pictures,
                                MapCanvas& canvas, const SceneDrawOptions& options = {});

/// Draws a battle field: ground then building of each cell, no elevation.
bool drawWarField(const Tmap& field, const MapPictures& pictures, MapCanvas& canvas,
                  const std::function<bool()>& overtaken = {});

/// Draws a picture anchored at a point in the canvas's mode (into the
/// composition buffer in 32-bit).
void drawMapPicture(MapCanvas& canvas, const MapPictures& pictures, int picture, QPoint anchor);
