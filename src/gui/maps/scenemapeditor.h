#pragma once
// TForm12 "场景地图编辑": edits the scene maps and scene events of one save
// slot. The data and its rules live in SceneEditModel; this window turns
// input into model calls and redraws from a 25 ms timer. Its own bounded
// history undoes; an EditorUndo only tracks unsaved work ("*", the question
// on closing or switching slots).

#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"
#include "core/maps/sceneeditmodel.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"

#include <QWidget>
#include <array>

class EditorUndo;
class MapImageWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QTimer;

class TForm12 : public QWidget {
    Q_OBJECT
public:
    explicit TForm12(AppServices& app, QWidget* parent = nullptr);
    ~TForm12() override;
    QSize sizeHint() const override;

    // The state a test or the shell may look at.
    SceneEditModel& model() { return m_model; }
    /// Input and timers work (`ScenemapInitial`).
    bool ready() const { return ScenemapInitial; }
    TMapEditMode editMode() const { return SceneEditMode; }
    const QImage& cleanImage() const { return m_clean.image(); }
    const QImage& shownImage() const { return m_working; }
    /// The opening read failed; the window closes itself.
    bool openFailed() const { return m_openFailed; }
    /// The shown slot was not read; saving is refused.
    bool readFailed() const { return !m_loadState.loaded(); }

    // Commands (the buttons, settings and lists call these).
    /// `SetEditMode`: switches the picture mode; false (and the message) when
    /// its pictures cannot be read, the previous pictures and mode staying.
    bool SetEditMode(TMapEditMode mode);
    void addScene();
    void deleteLastScene();
    void choosePictures();
    void save();
    /// Saves the shown slot without the success message (the question's "保存"); true when written.
    bool writeSlot();
    void importScene();
    void exportScene();
    void exportBlock();
    void importBlock();
    void confirmEvent();
    void assignElevation();
    void undo();
    void redo();
    /// One tick of the view timer (Timer1) and of the animation timer
    /// (Timer2); tests call them instead of waiting.
    void viewTick();
    void animationTick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildSettingsStrip();
    QWidget* buildSidePanel();
    QWidget* buildPicturePanel();
    QWidget* buildEventPanel();
    QWidget* buildElevationPanel();
    void connectControls();

    // Opening, slots and picture modes.
    bool FormCreate();
    void openPictureMode(TMapEditMode remembered);
    void applyMode(TMapEditMode mode);
    void slotChosen(int slot);
    void sceneChosen(int scene);
    void layerChosen(int item);
    void undoLimitChanged(int value);
    void fillSceneLabels();
    void readundoini();
    void writeundoini();
    void writeSModeini();
    void syncOperatingLayerPanels();
    void noteChanges();

    // Drawing and the mouse.
    void redraw();
    void showHoverOverlay();
    void outlineRectangle(QPoint a, QPoint b);
    void drawElevationSelection();
    void showWorking();
    void Updatesmallimg(QPoint cell);
    QPoint anchorOf(QPoint cell) const;
    QPoint cellAt(QPoint pixel) const;
    void mouseDown(QPoint at, Qt::MouseButton button);
    void mouseUp(QPoint at, Qt::MouseButton button);
    void mouseMoved(QPoint at) { m_mouse = at; }
    void pictureDropped();

    // Boxes and messages.
    void fillEventBoxes(int index);
    bool readBoxes(std::initializer_list<QLineEdit*> boxes, std::vector<int>& out);
    void message(const QString& text);
    void failed(const QString& text, const QString& what, const QString& reason);

    AppServices& m_app;
    SceneEditModel m_model;
    MapPictures m_pictures;
    MapCanvas m_clean;
    QImage m_working;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    int m_seenChanges = 0;  // the model's change count the mark last followed
    int m_shownSlot = 0;    // the slot the scenes were read from
    bool ScenemapInitial = false;
    TMapEditMode SceneEditMode = TMapEditMode::RLEMode;
    QPoint m_mouse{-10000, -10000};
    QPoint m_hovered{-10000, -10000};
    bool m_busy = false;
    bool m_openFailed = false;
    bool m_filling = false;  // combo boxes being refilled: no selection handlers
    bool m_centred = false;  // the view was scrolled to the scene once
    int m_animationCounter = 0;
    int m_eventsInUse = 0;

    QComboBox* m_slotChoice = nullptr;           // ComboBox1 "进度"
    QComboBox* m_sceneChoice = nullptr;          // ComboBox2 "场景号"
    QComboBox* m_layerChoice = nullptr;          // ComboBox3 "操作层"
    QCheckBox* m_deleteMode = nullptr;           // CheckBox1 "删除模式"
    QCheckBox* m_showGrid = nullptr;             // CheckBox2 "显示网格"
    QCheckBox* m_onlyOperatingLayer = nullptr;   // CheckBox3 "只显示操作层"
    QCheckBox* m_moreSettings = nullptr;         // CheckBox4 "更多设置"
    QSpinBox* m_undoLimit = nullptr;             // SpinEdit1 "撤销次数上限调整"
    QButtonGroup* m_modeChoice = nullptr;        // RadioGroup1 "贴图模式选择"
    std::array<QLineEdit*, 11> m_eventWords{};   // Edit1 .. Edit11, words 0..10 of the event
    QLineEdit* m_elevation = nullptr;            // Edit12 "海拔"
    MapImageWidget* m_mapImage = nullptr;        // Image1
    QScrollArea* m_scroll = nullptr;             // ScrollBox1
    QLabel* m_status = nullptr;                  // StatusBar1
    std::array<QLabel*, 4> m_panelNumbers{};     // "当前贴图": ground, building, air, event numbers
    std::array<QLabel*, 4> m_panelImages{};      // and their pictures
    QWidget* m_settingsStrip = nullptr;
    QWidget* m_eventPanel = nullptr;
    QWidget* m_elevationPanel = nullptr;
    QTimer* m_viewTimer = nullptr;               // Timer1, 25 ms
    QTimer* m_animationTimer = nullptr;          // Timer2, 100 ms
};
