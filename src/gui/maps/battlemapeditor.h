#pragma once
// Designer name: TForm11.
// BattleMapEditor "战斗地图编辑": edits the battle fields, 64 x 64 cells of ground and
// building. The data and its rules live in WarEditModel; this window turns
// input into model calls and redraws from a 25 ms timer (edits at once).
// A right click that writes cells is one undo step holding the rectangle it
// wrote; adding and deleting a field are steps holding that field.

#include "core/maps/wareditmodel.h"
#include "gui/maps/mapeditorwindow.h"

#include <array>

class QComboBox;

class BattleMapEditor : public MapEditorWindow {
    Q_OBJECT
public:
    explicit BattleMapEditor(AppServices& app, QWidget* parent = nullptr);
    ~BattleMapEditor() override;

    // The state a test or the shell may look at.
    WarEditModel& model() { return m_model; }
    /// `WarmapInitial`: input and the timer work.
    bool ready() const { return WarmapInitial; }
    TMapEditMode editMode() const override { return WarEditMode; }

    // Commands (the buttons and settings call these).
    /// Shows battle field `field` with `layer` as the operating layer and `cell` in the middle of the view.
    void showCell(int field, int layer, QPoint cell);
    void addField();
    void deleteLastField();
    void importBlock();
    void exportBlock();
    void save();
    /// Saves without the success message (the close question's "保存"); true when written.
    bool writeFields();
    EditorUndo* undo() const { return m_undo; }
    void viewTick() override;

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildPicturePanel();
    void connectControls() override;

    // Opening and picture modes.
    bool formCreate() override;
    MapPictureKeys pictureKeys() const override;
    void applyMode(TMapEditMode mode) override;
    void requestRedraw() override { m_model.redrawRequested = true; }
    void fillFieldNumbers();
    void fieldChosen(int field);
    void layerChosen(int item);

    // Drawing and the mouse.
    void redraw();
    HoverOverlay hoverOverlay() override;
    void updateWarSmallImg(QPoint cell);
    QPoint anchorOf(QPoint cell) const override;
    QPoint cellAt(QPoint pixel) const override;
    void mouseDown(QPoint at, Qt::MouseButton button) override;
    void mouseUp(QPoint at, Qt::MouseButton button) override;
    void recordCells(MapPatch before);
    void showRestored(int field, const MapPatch& cells);
    void recordFields(const QString& text, int at, std::vector<Tmap> removed, std::vector<Tmap> added);
    void showFields();
    void pictureDropped() override;

    WarEditModel m_model;
    bool WarmapInitial = false;
    TMapEditMode WarEditMode = TMapEditMode::RLEMode;
    bool m_filling = false;  // the field list being refilled: no selection handler

    QComboBox* m_fieldChoice = nullptr;       // ComboBox1 "地图编号"
    QComboBox* m_layerChoice = nullptr;       // ComboBox2 "操作层"
    std::array<QLabel*, 2> m_panelNumbers{};  // "当前地面贴图", "当前建筑"
    std::array<QLabel*, 2> m_panelImages{};
};
