#pragma once
// Everything the scene map editor does to its data, without a window: the
// loaded slot, the shown scene, the operating layer, the current picture or
// held block, the elevation selection and the selected event. The window
// turns mouse and control events into these calls and draws.
//
// Each edit notes the cells and event words it may write before writing
// them, so that a history can keep just what changed (takeEdit).

#include "core/maps/mapbutton.h"
#include "core/maps/maptypes.h"
#include "core/maps/scenepiece.h"
#include "core/model/gameconfig.h"

#include <QPoint>
#include <array>
#include <optional>

class SceneEditModel {
public:
    static constexpr int NoLayer = -1;
    static constexpr int AllLayersOp = 6;  // "全部"

    // ---- slot and scenes
    /// Reads the slot's scenes and event tables; on failure no scene is left
    /// (false + reason).
    bool loadSlot(const GameConfig& config, int slot, QString* error = nullptr);
    /// Shows a scene: clears the event selection, asks for a redraw.
    void selectScene(int scene);
    bool hasScene() const { return m_scene >= 0 && m_scene < int(m_scenes.map.size()); }
    int scene() const { return m_scene; }
    int sceneCount() const { return int(m_scenes.map.size()); }
    Tmapstruct& scenes() { return m_scenes; }
    TDfile& eventFile() { return m_events; }
    /// The shown scene and its event table (a spare empty table when the
    /// event file has fewer tables than the map file has scenes).
    Tmap& map();
    Tmapevent& events();
    int cell(int layer, QPoint c) const;
    bool inside(QPoint c) const;

    bool addScene();         // copy of the shown scene and its events
    bool deleteLastScene();  // drops the last scene and the last event table

    /// The scenes and event tables from the given counts on: all that adding
    /// or deleting the last scene changes.
    struct ListEnd {
        size_t scenesBefore = 0;
        size_t tablesBefore = 0;
        std::vector<Tmap> scenes;
        std::vector<Tmapevent> tables;
    };
    ListEnd listEnd(size_t scenesBefore, size_t tablesBefore) const;
    /// Puts an end of the lists back (undo and redo); a shown scene that is
    /// gone gives way to the last one.
    void putListEnd(const ListEnd& end);

    // ---- settings
    void setOperatingLayer(int layer);
    int operatingLayer() const { return m_layer; }
    bool deleteMode = false;
    bool onlyOperatingLayer = false;
    bool showGrid = false;

    // ---- mouse (cells may lie outside the scene)
    struct Effect {
        bool panel = false;       // refresh the cell picture panel
        bool eventSelected = false;
        bool elevationShown = false;
        int elevation = 0;
    };
    Effect mouseDown(QPoint cell, MapButton button);
    Effect mouseUp(QPoint cell, MapButton button);
    bool mouseHeld() const { return m_mouseHeld; }
    QPoint dragStart() const { return m_dragStart; }
    void forgetDrag() { m_mouseHeld = false; m_dragStart = QPoint(-1, -1); }

    // ---- pictures and blocks
    int currentPicture() const { return m_picture; }
    void setCurrentPicture(int picture) { m_picture = picture; m_blockHeld = false; }
    bool blockHeld() const { return m_blockHeld; }
    const Tmap& block() const { return m_block; }
    void holdBlock(Tmap block);

    // ---- elevation
    bool hasElevationSelection() const { return m_elevationSelection && m_elevationEnd != m_dragStart; }
    QPoint elevationEnd() const { return m_elevationEnd; }
    /// "赋值": sets the selection or the drag start cell; false when nothing changed.
    bool assignElevation(int value);

    // ---- events
    QPoint selectedEventCell() const { return m_selectedCell; }
    int selectedEventIndex() const { return m_selectedIndex; }
    void clearEventSelection() { m_selectedCell = QPoint(-1, -1); m_selectedIndex = -1; }
    std::array<int16_t, 11> eventWords(int index);
    /// "确认修改" with the eleven boxes' values; words 9 and 10 place the marker.
    void confirmEvent(const std::array<int, 11>& words);

    /// Import of a whole scene: `read` takes the shown scene's place and its events become empty.
    void importScene(Tmap read);

    // ---- undo
    /// What one edit changed in one scene: that scene's piece as it was and as it became.
    struct Edit {
        int scene = -1;
        ScenePiece before;
        ScenePiece after;
    };
    /// The edit the last call made, handed out once; none when it changed nothing.
    std::optional<Edit> takeEdit();
    /// Puts a piece of a scene back (undo and redo); that scene is shown.
    void restore(int scene, const ScenePiece& piece);

    /// The history depth as the ini's undoAmount counts it: the shown state and the states before it.
    int undoAmount() const { return m_undoAmount; }
    void setUndoAmount(int amount) { m_undoAmount = std::max(1, amount); }
    /// The spin edit's value, clamped to 10..100; undoAmount becomes value + 1.
    int applyUndoSpin(int value);
    /// The steps a history of undoAmount states keeps (one at least).
    int undoSteps() const { return std::max(1, m_undoAmount - 1); }

    bool redrawRequested = true;

private:
    /// Notes the cells of `rects` (and the event table) of the shown scene before an edit writes them.
    void beginEdit(const std::vector<QRect>& rects, bool withEvents = false);
    /// After the edit: what changed becomes the edit takeEdit hands out.
    void endEdit();
    QRect blockTarget(QPoint at) const;  // the cells the held block placed at `at` covers
    void setCell(int layer, QPoint c, int value);
    Effect deleteAt(QPoint cell);
    Effect eventLayerDown(QPoint cell, MapButton button);
    Effect placeAt(QPoint cell);
    Effect releasePictureLayer(QPoint cell);
    Effect releaseElevation(QPoint cell, MapButton button);
    QPoint clamped(QPoint c) const;
    bool pictureLayer() const { return m_layer >= 0 && m_layer <= 2; }
    bool elevationLayer() const { return m_layer == 4 || m_layer == 5; }

    Tmapstruct m_scenes;
    TDfile m_events;
    Tmapevent m_spareEvents;
    int m_scene = -1;
    int m_layer = NoLayer;
    int m_picture = 0;
    Tmap m_block;
    bool m_blockHeld = false;
    bool m_mouseHeld = false;
    QPoint m_dragStart{-1, -1};
    QPoint m_elevationEnd{-1, -1};
    bool m_elevationSelection = false;
    QPoint m_selectedCell{-1, -1};
    int m_selectedIndex = -1;
    std::optional<Edit> m_edit;
    int m_undoAmount = 10;
};
