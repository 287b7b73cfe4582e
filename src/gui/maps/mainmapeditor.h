#pragma once
// TForm13 "主地图编辑": edits the 480 x 480 world map through a window that
// two scroll bars (and the wheel and arrow keys) move. The data and its rules
// live in MainMapEditModel; this window turns input into model calls and
// redraws from a 25 ms timer. Every right click that writes cells is one
// undo step holding the rectangle it wrote.

#include "core/maps/mainmapeditmodel.h"
#include "core/maps/mainmapview.h"
#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"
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
class QScrollBar;
class QTimer;

class TForm13 : public QWidget {
    Q_OBJECT
public:
    explicit TForm13(AppServices& app, QWidget* parent = nullptr);
    ~TForm13() override;
    QSize sizeHint() const override;

    // The state a test or the shell may look at.
    MainMapEditModel& model() { return m_model; }
    /// `MMapInitial`: the map and the pictures are in place.
    bool ready() const { return MMapInitial; }
    TMapEditMode editMode() const { return MMapEditMode; }
    /// The window onto the map as the scroll bars and the image size set it.
    MainMapWindow viewWindow() const;
    const QImage& cleanImage() const { return m_clean.image(); }
    const QImage& shownImage() const { return m_working; }
    /// The opening failed; the window closes itself.
    bool openFailed() const { return m_openFailed; }

    // Commands (the buttons and settings call these).
    /// `SetEditMode`: false (and the message) when the mode's pictures cannot
    /// be read; the previous pictures and mode stay.
    bool SetEditMode(TMapEditMode mode);
    void choosePictures();
    void save();
    /// Saves without the success message (the close question's "保存"); true when written.
    bool writeMap();
    EditorUndo* undo() const { return m_undo; }
    void exportMap();
    void importBlock();
    void exportBlock();
    /// One tick of the view timer (Timer1); tests call it instead of waiting.
    void viewTick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building the window.
    void buildControls();
    QWidget* buildTopBar();
    QWidget* buildSettingsStrip();
    QWidget* buildPicturePanel();
    QWidget* buildMapArea();
    void connectControls();

    // Opening and picture modes.
    bool FormCreate();
    void openPictureMode(TMapEditMode remembered);
    void applyMode(TMapEditMode mode);
    void WriteMModeIni();
    void FormResize();
    void layerChosen(int item);

    // Drawing and the mouse.
    void redraw();
    void showHoverOverlay();
    void showReferenceText(QPoint cell);
    void outlineRectangle(QPoint a, QPoint b);
    void showWorking();
    void UpdateMainSmallBmp(QPoint cell);
    QPoint anchorOf(QPoint cell) const;
    void mouseDown(QPoint at, Qt::MouseButton button);
    void mouseUp(QPoint at, Qt::MouseButton button);
    void recordCells(MapPatch before);
    void showRestored(const MapPatch& cells);
    void mouseMoved(QPoint at) { m_mouse = at; }
    void wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void pictureDropped();

    void message(const QString& text);
    void failed(const QString& text, const QString& what, const QString& reason);

    AppServices& m_app;
    MainMapEditModel m_model;
    MapPictures m_pictures;
    MapCanvas m_clean;
    QImage m_working;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    bool MMapInitial = false;
    TMapEditMode MMapEditMode = TMapEditMode::RLEMode;
    QPoint m_mouse{-10000, -10000};
    QPoint m_hovered{-10000, -10000};
    bool m_overlayStale = false;  // the overlay needs drawing again at the same cell
    bool m_openFailed = false;

    QComboBox* m_layerChoice = nullptr;        // ComboBox1 "操作层"
    QCheckBox* m_moreSettings = nullptr;       // CheckBox1 "更多设置"
    QButtonGroup* m_modeChoice = nullptr;      // RadioGroup1 "贴图模式选择"
    QWidget* m_settingsStrip = nullptr;
    MapImageWidget* m_mapImage = nullptr;      // Image1
    QScrollBar* m_horizontal = nullptr;        // ScrollBar1
    QScrollBar* m_vertical = nullptr;          // ScrollBar2
    QLabel* m_status = nullptr;                // StatusBar1
    std::array<QLabel*, 4> m_panelNumbers{};   // "当前贴图": ground, surface, building, reference
    std::array<QLabel*, 4> m_panelImages{};    // and their pictures
    QTimer* m_viewTimer = nullptr;             // Timer1, 25 ms
};
