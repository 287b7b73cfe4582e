#pragma once
// Everything the battle map editor does to its data, without a window: the
// battle fields, the shown field, the operating layer, the current picture or
// held block and the drag. The window turns mouse and control events into
// these calls and redraws.
//
// Each edit writes one rectangle of cells of the shown field and returns it,
// so that a history can keep just that rectangle.

#include "core/maps/mapbutton.h"
#include "core/maps/mappatch.h"
#include "core/model/gameconfig.h"
#include "core/maps/maptypes.h"

#include <QPoint>
#include <QRect>
#include <initializer_list>

class WarEditModel {
public:
    // The operating layer: the item of "操作层" minus 1.
    static constexpr int NoLayer = -1, GroundOp = 0, BuildingOp = 1, AllOp = 2;

    struct Effect {
        QRect changed;       // cells of the shown field written; empty when none
        bool panel = false;  // refresh the cell picture panel
    };

    /// Reads the battle fields; on failure none is left (false + reason).
    bool load(const GameConfig& config, QString* error = nullptr);
    Tmapstruct& fields() { return m_fields; }
    const Tmapstruct& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.map.size()); }
    /// Shows a field (-1 or out of range: none) and asks for a redraw.
    void selectField(int field);
    int field() const { return m_field; }
    bool hasField() const { return m_field >= 0 && m_field < fieldCount(); }
    /// The shown field (an empty map when none is shown).
    const Tmap& map() const;
    bool inside(QPoint c) const;
    int cell(int layer, QPoint c) const;  // 0 outside the field

    /// Appends a copy of the shown field (an empty field when none is shown).
    bool addField();
    /// Drops the last field; when it is the shown one the one before is shown first.
    bool deleteLastField();

    void setOperatingLayer(int layer);
    int operatingLayer() const { return m_layer; }
    int currentPicture() const { return m_picture; }
    /// A picture taken from the chooser: no block is held any more.
    void setCurrentPicture(int picture);
    bool blockHeld() const { return m_blockHeld; }
    const Tmap& block() const { return m_block; }
    /// A module read from a file becomes the held block; the operating layer becomes "全部".
    void importBlock(Tmap block);
    /// Layers the blocks of this editor carry.
    int blockLayers() const;

    // ---- mouse (cells may lie outside the field)
    Effect mouseDown(QPoint cell, MapButton button);
    Effect mouseUp(QPoint cell, MapButton button);
    bool mouseHeld() const { return m_mouseHeld; }
    QPoint dragStart() const { return m_dragStart; }
    void forgetDrag() { m_mouseHeld = false; m_dragStart = QPoint(-1, -1); }

    // ---- edits; each returns the cells it wrote
    QRect placePicture(int layer, QPoint c, int picture);
    /// Layers of the held block, its last column and row on `at`.
    QRect stampLayers(QPoint at, std::initializer_list<int> layers);
    /// The cells of the shown field a right click on `c` may write: the
    /// cell, and the held block's target when a block is held.
    QRect rightClickReach(QPoint c) const;
    /// Puts cells of a field back (undo and redo); that field is shown.
    void restore(int field, const MapPatch& patch);
    /// After fields were put back or taken away (undo and redo of adding and
    /// deleting): the count follows, a shown field that is gone gives way to the last.
    void fieldsChanged();

    bool redrawRequested = true;

private:
    Effect rightDown(QPoint c);
    Tmap* shown();
    QRect blockTarget(QPoint at) const;  // the cells a block placed at `at` covers
    QPoint clamped(QPoint c) const;
    bool pictureLayer() const { return m_layer == GroundOp || m_layer == BuildingOp; }

    Tmapstruct m_fields;
    int m_field = -1;
    int m_layer = NoLayer;
    int m_picture = -1;
    Tmap m_block;
    bool m_blockHeld = false;
    bool m_mouseHeld = false;
    QPoint m_dragStart{-1, -1};
};
