#pragma once
// Designer name: TForm13.
// WorldMapEditor "主地图编辑": edits the 480 x 480 world map through a window that
// two scroll bars (and the wheel and arrow keys) move. The data and its rules
// live in MainMapEditModel; this window turns input into model calls and
// redraws from a 25 ms timer. Every right click that writes cells is one
// undo step holding the rectangle it wrote.

#include "core/maps/mainmapeditmodel.h"
#include "core/maps/mainmapview.h"
#include "gui/maps/mapeditorwindow.h"

#include <array>

class QComboBox;
class QScrollBar;

class WorldMapEditor : public MapEditorWindow {
    Q_OBJECT
public:
    explicit WorldMapEditor(AppServices& app, QWidget* parent = nullptr);
    ~WorldMapEditor() override;

    // The state a test or the shell may look at.
    MainMapEditModel& model() { return m_model; }
    /// `MMapInitial`: the map and the pictures are in place.
    bool ready() const { return MMapInitial; }
    TMapEditMode editMode() const override { return MMapEditMode; }
    /// The window onto the map as the scroll bars and the image size set it.
    MainMapWindow viewWindow() const;

    // Commands (the buttons and settings call these).
    /// Makes `layer` the operating layer and scrolls `cell` under the middle of the view.
    void showCell(int layer, QPoint cell);
    void save();
    /// Saves without the success message (the close question's "保存"); true when written.
    bool writeMap();
    EditorUndo* undo() const { return m_undo; }
    void exportMap();
    void importBlock();
    void exportBlock();
    void viewTick() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildPicturePanel();
    QWidget* buildMapArea();
    void connectControls() override;

    // Opening and picture modes.
    bool formCreate() override;
    MapPictureKeys pictureKeys() const override;
    void applyMode(TMapEditMode mode) override;
    void requestRedraw() override { m_model.redrawRequested = true; }
    void formResize();
    void layerChosen(int item);

    // Drawing and the mouse.
    void redraw();
    HoverOverlay hoverOverlay() override;
    QString referenceText();
    void updateMainSmallBmp(QPoint cell);
    QPoint anchorOf(QPoint cell) const override;
    QPoint cellAt(QPoint pixel) const override;
    void mouseDown(QPoint at, Qt::MouseButton button) override;
    void mouseUp(QPoint at, Qt::MouseButton button) override;
    void recordCells(MapPatch before);
    void showRestored(const MapPatch& cells);
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void pictureDropped() override;

    MainMapEditModel m_model;
    bool MMapInitial = false;
    TMapEditMode MMapEditMode = TMapEditMode::RLEMode;
    bool m_overlayStale = false;  // the overlay needs drawing again at the same cell

    QComboBox* m_layerChoice = nullptr;        // ComboBox1 "操作层"
    QScrollBar* m_horizontal = nullptr;        // ScrollBar1
    QScrollBar* m_vertical = nullptr;          // ScrollBar2
    std::array<QLabel*, 4> m_panelNumbers{};   // "当前贴图": ground, surface, building, reference
    std::array<QLabel*, 4> m_panelImages{};    // and their pictures
};
