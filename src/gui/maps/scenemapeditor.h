#pragma once
// Designer name: TForm12.
// SceneMapEditor "场景地图编辑": edits the scene maps and scene events of one save
// slot. The data and its rules live in SceneEditModel; this window turns
// input into model calls and redraws from a 25 ms timer. Every edit is one
// undo step holding the cells and event words it changed in its scene;
// adding and deleting the last scene are steps holding that scene. The
// depth setting is the history's limit.

#include "core/maps/sceneeditmodel.h"
#include "gui/maps/mapeditorwindow.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class SceneMapEditor : public MapEditorWindow {
    Q_OBJECT
public:
    explicit SceneMapEditor(AppServices& app, QWidget* parent = nullptr);
    ~SceneMapEditor() override;

    // The state a test or the shell may look at.
    SceneEditModel& model() { return m_model; }
    /// Input and timers work (`ScenemapInitial`).
    bool ready() const { return ScenemapInitial; }
    TMapEditMode editMode() const override { return SceneEditMode; }
    /// The shown slot was not read; saving is refused.
    bool readFailed() const { return !m_loadState.loaded(); }

    // Commands (the buttons, settings and lists call these).
    /// Shows scene `scene` of save slot `slot` (read first, after the usual
    /// question about unsaved changes), `layer` as the operating layer and
    /// `cell` in the middle of the view.
    void showCell(int slot, int scene, int layer, QPoint cell);
    /// Shows scene event `event`: its scene, the event layer and the first cell it stands on.
    void showSceneEvent(int slot, int scene, int event);
    void addScene();
    void deleteLastScene();
    void save();
    /// Saves the shown slot without the success message (the question's "保存"); true when written.
    bool writeSlot();
    void importScene();
    void exportScene();
    void exportBlock();
    void importBlock();
    void confirmEvent();
    void assignElevation();
    EditorUndo* undo() const { return m_undo; }
    void viewTick() override;
    /// One tick of the animation timer (Timer2); tests call it instead of waiting.
    void animationTick();

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildSettingsStrip();
    QWidget* buildSidePanel();
    QWidget* buildPicturePanel();
    QWidget* buildEventPanel();
    QWidget* buildElevationPanel();
    void connectControls() override;
    void followUndoActions();

    // Opening, slots and picture modes.
    bool formCreate() override;
    MapPictureKeys pictureKeys() const override;
    void applyMode(TMapEditMode mode) override;
    void requestRedraw() override { m_model.redrawRequested = true; }
    void slotChosen(int slot);
    void sceneChosen(int scene);
    void layerChosen(int item);
    void undoLimitChanged(int value);
    void fillSceneLabels();
    void showScenes();
    void readUndoIni();
    void writeUndoIni();
    void syncOperatingLayerPanels();
    void checkDamage(int slot);

    // Drawing and the mouse.
    void redraw();
    HoverOverlay hoverOverlay() override;
    void drawElevationSelection();
    void updateSmallImg(QPoint cell);
    QPoint anchorOf(QPoint cell) const override;
    QPoint cellAt(QPoint pixel) const override;
    void mouseDown(QPoint at, Qt::MouseButton button) override;
    void mouseUp(QPoint at, Qt::MouseButton button) override;
    void pictureDropped() override;

    // The history.
    void recordEdit(const QString& text);
    void showRestored(int scene, const ScenePiece& piece);
    void recordSceneList(const QString& text, SceneEditModel::ListEnd before);

    // Boxes and messages.
    void fillEventBoxes(int index);
    bool readBoxes(std::initializer_list<QLineEdit*> boxes, std::vector<int>& out);

    SceneEditModel m_model;
    int m_shownSlot = 0;    // the slot the scenes were read from
    bool ScenemapInitial = false;
    TMapEditMode SceneEditMode = TMapEditMode::RLEMode;
    bool m_busy = false;
    bool m_filling = false;  // combo boxes being refilled: no selection handlers
    int m_animationCounter = 0;
    int m_eventsInUse = 0;

    QComboBox* m_slotChoice = nullptr;           // ComboBox1 "进度"
    QComboBox* m_sceneChoice = nullptr;          // ComboBox2 "场景号"
    QComboBox* m_layerChoice = nullptr;          // ComboBox3 "操作层"
    QCheckBox* m_deleteMode = nullptr;           // CheckBox1 "删除模式"
    QCheckBox* m_showGrid = nullptr;             // CheckBox2 "显示网格"
    QCheckBox* m_onlyOperatingLayer = nullptr;   // CheckBox3 "只显示操作层"
    QSpinBox* m_undoLimit = nullptr;             // SpinEdit1 "撤销次数上限调整"
    QPushButton* m_undoButton = nullptr;         // Button9 "undo(ctrl+z)"
    QPushButton* m_redoButton = nullptr;         // Button10 "redo(ctrl+shift+z)"
    std::array<QLineEdit*, 11> m_eventWords{};   // Edit1 .. Edit11, words 0..10 of the event
    QLineEdit* m_elevation = nullptr;            // Edit12 "海拔"
    std::array<QLabel*, 4> m_panelNumbers{};     // "当前贴图": ground, building, air, event numbers
    std::array<QLabel*, 4> m_panelImages{};      // and their pictures
    QWidget* m_eventPanel = nullptr;
    QWidget* m_elevationPanel = nullptr;
    QTimer* m_animationTimer = nullptr;          // Timer2, 100 ms
};
