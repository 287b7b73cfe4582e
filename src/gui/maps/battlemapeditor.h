#pragma once
// TForm11 "战斗地图编辑": edits the battle fields, 64 x 64 cells of ground and
// building. The data and its rules live in WarEditModel; this window turns
// input into model calls and redraws from a 25 ms timer (edits at once).
// A right click that writes cells is one undo step holding the rectangle it
// wrote; adding and deleting a field are steps holding that field.

#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"
#include "core/maps/wareditmodel.h"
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
class QScrollArea;
class QTimer;

class TForm11 : public QWidget {
    Q_OBJECT
public:
    explicit TForm11(AppServices& app, QWidget* parent = nullptr);
    ~TForm11() override;
    QSize sizeHint() const override;

    // The state a test or the shell may look at.
    WarEditModel& model() { return m_model; }
    /// `WarmapInitial`: input and the timer work.
    bool ready() const { return WarmapInitial; }
    TMapEditMode editMode() const { return WarEditMode; }
    const QImage& cleanImage() const { return m_clean.image(); }
    const QImage& shownImage() const { return m_working; }
    /// The opening failed; the window closes itself.
    bool openFailed() const { return m_openFailed; }

    // Commands (the buttons and settings call these).
    /// `SetEditMode`: false (and the message) when the mode's pictures cannot
    /// be read; the previous pictures and mode stay.
    bool SetEditMode(TMapEditMode mode);
    void choosePictures();
    void addField();
    void deleteLastField();
    void importBlock();
    void exportBlock();
    void save();
    /// Saves without the success message (the close question's "保存"); true when written.
    bool writeFields();
    EditorUndo* undo() const { return m_undo; }
    /// One tick of the view timer (Timer1); tests call it instead of waiting.
    void viewTick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildSettingsStrip();
    QWidget* buildPicturePanel();
    void connectControls();

    // Opening and picture modes.
    bool FormCreate();
    void openPictureMode(TMapEditMode remembered);
    void applyMode(TMapEditMode mode);
    void WriteWModeIni();
    void fillFieldNumbers();
    void fieldChosen(int field);
    void layerChosen(int item);

    // Drawing and the mouse.
    void redraw();
    void showHoverOverlay();
    void outlineRectangle(QPoint a, QPoint b);
    void showWorking();
    void UpdatewarSmallImg(QPoint cell);
    QPoint anchorOf(QPoint cell) const;
    QPoint cellAt(QPoint pixel) const;
    void mouseDown(QPoint at, Qt::MouseButton button);
    void mouseUp(QPoint at, Qt::MouseButton button);
    void recordCells(MapPatch before);
    void showRestored(int field, const MapPatch& cells);
    void recordFields(const QString& text, int at, std::vector<Tmap> removed, std::vector<Tmap> added);
    void showFields();
    void mouseMoved(QPoint at) { m_mouse = at; }
    void pictureDropped();

    void message(const QString& text);
    void failed(const QString& text, const QString& what, const QString& reason);

    AppServices& m_app;
    WarEditModel m_model;
    MapPictures m_pictures;
    MapCanvas m_clean;
    QImage m_working;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    bool WarmapInitial = false;
    TMapEditMode WarEditMode = TMapEditMode::RLEMode;
    QPoint m_mouse{-10000, -10000};
    QPoint m_hovered{-10000, -10000};
    bool m_openFailed = false;
    bool m_filling = false;  // the field list being refilled: no selection handler
    bool m_centred = false;  // the view was scrolled to the field once

    QComboBox* m_fieldChoice = nullptr;       // ComboBox1 "地图编号"
    QComboBox* m_layerChoice = nullptr;       // ComboBox2 "操作层"
    QCheckBox* m_moreSettings = nullptr;      // CheckBox1 "更多设置"
    QButtonGroup* m_modeChoice = nullptr;     // RadioGroup1 "贴图模式选择"
    QWidget* m_settingsStrip = nullptr;
    MapImageWidget* m_mapImage = nullptr;     // Image1
    QScrollArea* m_scroll = nullptr;          // ScrollBox1
    QLabel* m_status = nullptr;               // StatusBar1
    std::array<QLabel*, 2> m_panelNumbers{};  // "当前地面贴图", "当前建筑"
    std::array<QLabel*, 2> m_panelImages{};
    QTimer* m_viewTimer = nullptr;            // Timer1, 25 ms
};
