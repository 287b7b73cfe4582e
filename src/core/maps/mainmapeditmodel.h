#pragma once
// Everything the main map editor does to its data, without a window: the
// 480 x 480 map of five layers, the operating layer, the current picture or
// held block, the drag and the remembered building reference. The window
// turns mouse and control events into these calls and draws.
//
// Each edit is a small function that writes one rectangle of cells and
// returns it, so that a history can keep just that rectangle.

#include "core/maps/mapbutton.h"
#include "core/maps/mappatch.h"
#include "core/model/gameconfig.h"
#include "core/maps/maptypes.h"

#include <QPoint>
#include <QRect>
#include <initializer_list>

class MainMapEditModel {
public:
    // The operating layer: the item of "操作层" minus 1.
    static constexpr int NoLayer = -1, GroundOp = 0, SurfaceOp = 1, BuildingOp = 2, ReferenceOp = 3, AllOp = 4;

    struct Effect {
        QRect changed;                // map cells written; empty when none
        bool panel = false;           // refresh the cell picture panel
        bool referenceShown = false;  // show the remembered reference at the released cell
    };

    /// Reads the five layer files; on failure the map is left empty (false + reason).
    bool load(const GameConfig& config, QString* error = nullptr);
    const Tmap& map() const { return m_map; }
    /// Installs a map (tests, synthetic maps).
    void setMap(Tmap map) { m_map = std::move(map); redrawRequested = true; }
    bool inside(QPoint c) const;
    /// A cell of a layer; 0 outside the map.
    int cell(int layer, QPoint c) const;
    /// The cell whose building covers `c`, as stored ((0, 0): none).
    QPoint referenceOf(QPoint c) const;

    void setOperatingLayer(int layer);
    int operatingLayer() const { return m_layer; }

    int currentPicture() const { return m_picture; }
    /// A picture taken from the chooser: no block is held any more.
    void setCurrentPicture(int picture);
    bool blockHeld() const { return m_blockHeld; }
    const Tmap& block() const { return m_block; }
    /// A module read from a file (references block-relative) becomes the held
    /// block; the operating layer becomes "全部".
    void importBlock(Tmap block);

    /// The reference the tool remembers ((-1, -1) before the tool was chosen).
    QPoint rememberedReference() const { return m_reference; }
    /// The reference the tool writes and shows: the remembered one, turned
    /// into (0, 0) once it lies outside the map.
    QPoint referenceToWrite();

    // ---- mouse (cells may lie outside the map)
    Effect mouseDown(QPoint cell, MapButton button);
    Effect mouseUp(QPoint cell, MapButton button);
    bool mouseHeld() const { return m_mouseHeld; }
    QPoint dragStart() const { return m_dragStart; }
    void forgetDrag() { m_mouseHeld = false; m_dragStart = QPoint(-1, -1); }

    // ---- edits; each returns the map cells it wrote
    /// Ground or surface: the cell holds picture x 2.
    QRect placePicture(int layer, QPoint c, int picture);
    /// A building refers to its own cell; picture 0 removes it and its reference.
    QRect placeBuilding(QPoint c, int picture);
    QRect writeReference(QPoint c, QPoint reference);
    /// One layer of the held block, its last column and row on `at`.
    QRect stampLayer(int layer, QPoint at);
    /// Layers of the held block with its references turned back into map ones.
    QRect pasteBlock(QPoint at, std::initializer_list<int> layers);
    /// The cells a right click on `c` may write: the cell, and the held
    /// block's target when a block is held (inside the map).
    QRect rightClickReach(QPoint c) const;
    /// Puts cells back as they were or became (undo and redo) and asks for a redraw.
    void restore(const MapPatch& patch);

    bool redrawRequested = true;

private:
    Effect rightDown(QPoint c);
    Effect leftUp(QPoint c);
    void setCell(int layer, QPoint c, int value);
    QRect mapRect() const { return QRect(0, 0, m_map.x, m_map.y); }
    QPoint clamped(QPoint c) const;
    bool pictureLayer() const { return m_layer == GroundOp || m_layer == SurfaceOp || m_layer == BuildingOp; }

    Tmap m_map;
    int m_layer = NoLayer;
    int m_picture = -1;
    Tmap m_block;
    bool m_blockHeld = false;
    bool m_mouseHeld = false;
    QPoint m_dragStart{-1, -1};
    QPoint m_reference{-1, -1};
};
