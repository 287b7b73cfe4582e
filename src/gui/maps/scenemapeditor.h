#pragma once
// TForm12 "场景地图编辑": edits the scene maps and scene events of one save
// slot. The data and its rules live in SceneEditModel; this window turns
// input into model calls and redraws from a 25 ms timer.

#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"
#include "core/maps/sceneeditmodel.h"
#include "gui/common/appservices.h"

#include <QWidget>
#include <array>

class MapImageWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimer;

class TForm12 : public QWidget {
    Q_OBJECT
public:
    explicit TForm12(AppServices& app, QWidget* parent = nullptr);
    ~TForm12() override;

protected:
    void showEvent(QShowEvent* event) override;

public:
    bool ScenemapInitial = false;  // ready: input and timers work
    TMapEditMode SceneEditMode = TMapEditMode::RLEMode;

    SceneEditModel& model() { return m_model; }
    const QImage& cleanImage() const { return m_clean.image(); }
    const QImage& shownImage() const { return m_working; }
    /// Switches the picture mode; false (and the message) on failure.
    bool SetEditMode(TMapEditMode mode);
    /// One tick of the view timer (tests call it instead of waiting).
    void Timer1Timer();
    void Timer2Timer();
    bool openFailed() const { return m_openFailed; }

    // Controls, reachable for tests.
    QComboBox* ComboBox1 = nullptr;  // "进度"
    QComboBox* ComboBox2 = nullptr;  // "场景号"
    QComboBox* ComboBox3 = nullptr;  // "操作层"
    QCheckBox* deleteBox = nullptr;
    QCheckBox* moreBox = nullptr;
    QCheckBox* CheckBox2 = nullptr;  // "显示网格"
    QCheckBox* CheckBox3 = nullptr;  // "只显示操作层"
    QSpinBox* SpinEdit1 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    std::array<QLineEdit*, 11> eventEdits{};
    QLineEdit* Edit12 = nullptr;     // elevation value
    MapImageWidget* Image1 = nullptr;
    QLabel* statusLabel = nullptr;
    std::array<QLabel*, 4> panelNumbers{};
    std::array<QLabel*, 4> panelImages{};

    // Handlers (buttons and settings).
    void addScene();
    void deleteLastScene();
    void choosePictures();
    void save();
    void importScene();
    void exportScene();
    void exportBlock();
    void importBlock();
    void confirmEvent();
    void assignElevation();
    void undo();
    void redo();

    void Image1MouseDown(QPoint at, Qt::MouseButton button);
    void Image1MouseUp(QPoint at, Qt::MouseButton button);
    void Image1MouseMove(QPoint at) { m_mouse = at; }
    void Image1DragDrop();

private:
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildSettingsStrip();
    QWidget* buildSidePanel();
    QWidget* buildEventPanel();
    QWidget* buildElevationPanel();
    void connectControls();
    bool FormCreate();

    void ComboBox1Select(int slot);
    void ComboBox2Select(int scene);
    void ComboBox3Select(int item);
    void SpinEdit1Change(int value);
    void fillSceneLabels();
    void readundoini();
    void writeundoini();
    void writeSModeini();
    void syncOperatingLayerPanels();

    void redraw();
    void showHoverOverlay();
    void outlineRectangle(QPoint a, QPoint b);
    void drawElevationSelection();
    void showWorking();
    void Updatesmallimg(QPoint cell);
    void showPanelPicture(int slot, int picture);
    QPoint anchorOf(QPoint cell) const;
    QPoint cellAt(QPoint pixel) const;
    void fillEventBoxes(int index);
    bool readBoxes(std::initializer_list<QLineEdit*> boxes, std::vector<int>& out);
    void message(const QString& text);

    AppServices& m_app;
    SceneEditModel m_model;
    MapPictures m_pictures;
    MapCanvas m_clean;
    QImage m_working;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_settingsStrip = nullptr;
    QWidget* m_eventPanel = nullptr;
    QWidget* m_elevationPanel = nullptr;
    QPoint m_mouse{-10000, -10000};
    QPoint m_hovered{-10000, -10000};
    bool m_busy = false;
    bool m_openFailed = false;
    bool m_filling = false;  // combo boxes being refilled: no selection handlers
    bool m_centred = false;  // the view was scrolled to the scene once
    int m_animationCounter = 0;
    int m_eventsInUse = 0;
};
