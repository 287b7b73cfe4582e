#pragma once
// What the three map editors (BattleMapEditor, SceneMapEditor, WorldMapEditor) are around their
// models: the picture mode and its pictures, the undo that tracks unsaved
// work, the view timer (Timer1, 25 ms), an opening that closes a window that
// failed to open, messages whose reason is logged, module files, the hovered
// cell and what is drawn over it, and the controls each of them has.

#include "core/maps/mapblocks.h"
#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"

#include <QWidget>
#include <functional>

class EditorUndo;
class MapImageWidget;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QScrollArea;
class QTimer;

/// How a window names its picture mode in the ini file and in the log.
struct MapModeNames {
    const char* iniKey;   // the [File] key remembering the mode, e.g. "WarMode"
    const char* logName;  // e.g. "battle map"
};

/// What the hovered cell shows over the map: each window decides it from
/// its own layers and tools, the base draws it the same way for all.
struct HoverOverlay {
    enum class Shows { Nothing, Outline, Picture, Block, Label };
    Shows shows = Shows::Nothing;
    QPoint from;                  // Outline: the rectangle from this cell to the hovered one
    int picture = -1;             // Picture: drawn on the hovered cell
    const Tmap* block = nullptr;  // Block: the held block,
    int blockLayer = -1;          // its layer shown (-1: all of them)
    BlockKind kind = BlockKind::War;
    QString label;                // Label: yellow text by the hovered cell

    static HoverOverlay outline(QPoint from) { HoverOverlay o; o.shows = Shows::Outline; o.from = from; return o; }
    static HoverOverlay pictureOf(int picture) { HoverOverlay o; o.shows = Shows::Picture; o.picture = picture; return o; }
    static HoverOverlay heldBlock(const Tmap& block, int layer, BlockKind kind)
    {
        HoverOverlay o;
        o.shows = Shows::Block;
        o.block = &block;
        o.blockLayer = layer;
        o.kind = kind;
        return o;
    }
    static HoverOverlay text(QString label) { HoverOverlay o; o.shows = Shows::Label; o.label = std::move(label); return o; }
};

/// A window's module files: "War Module files (*.wmd)|*.wmd", ".wmd", its
/// blocks' drawing and how the log names them ("battle block").
struct ModuleFiles {
    QString filter;
    QString ext;
    BlockKind kind;
    QString logName;
};

class MapEditorWindow : public QWidget {
    Q_OBJECT
public:
    ~MapEditorWindow() override;
    QSize sizeHint() const override;

    virtual TMapEditMode editMode() const = 0;
    const QImage& cleanImage() const { return m_clean.image(); }
    const QImage& shownImage() const { return m_working; }
    /// The opening failed; the window closes itself.
    bool openFailed() const { return m_openFailed; }

    /// `setEditMode`: false (and the message) when the mode's pictures cannot
    /// be read; the previous pictures and mode stay.
    bool setEditMode(TMapEditMode mode);
    /// Opens or fronts the picture chooser of the current mode.
    void choosePictures();
    /// One tick of the view timer (Timer1); tests call it instead of waiting.
    virtual void viewTick() = 0;

protected:
    MapEditorWindow(AppServices& app, const char* name, MapModeNames names, QWidget* parent);

    // What each window does its own way.
    virtual bool formCreate() = 0;
    virtual void connectControls() = 0;
    virtual MapPictureKeys pictureKeys() const = 0;
    virtual void applyMode(TMapEditMode mode) = 0;
    virtual void requestRedraw() = 0;
    virtual void mouseDown(QPoint at, Qt::MouseButton button) = 0;
    virtual void mouseUp(QPoint at, Qt::MouseButton button) = 0;
    virtual void pictureDropped() = 0;
    /// Where the cell's diamond is anchored in the bitmap.
    virtual QPoint anchorOf(QPoint cell) const = 0;
    /// The cell under a point of the map image.
    virtual QPoint cellAt(QPoint pixel) const = 0;
    /// What the hovered cell shows now (the drag, the picture or block in hand, ...).
    virtual HoverOverlay hoverOverlay() = 0;

    /// The undo that tracks unsaved work; its question's "保存" writes through `save`.
    void trackUnsavedWork(std::function<bool()> save);
    /// Runs formCreate: a window that failed closes itself once the event loop
    /// runs; one that opened gets its controls connected and its view timer started.
    bool open();
    /// The remembered mode; when its pictures cannot be read the editor still
    /// opens, with the RLE pictures if those can be read and with none otherwise.
    void openPictureMode();
    /// The settings toggle, the mode radios and the map image's mouse and drops.
    void connectMapControls();
    /// The dragged picture is of the kind the current mode draws.
    bool droppedPictureFits() const;

    /// Saving: refused after a failed load; the write's reason is logged
    /// beside "保存失败！"; a good write clears the unsaved mark.
    bool writeFiles(const std::function<bool(QString*)>& write, const QString& what);
    /// Asks for a module file and reads its block; false when none was read.
    bool readModule(const ModuleFiles& files, int layers, Tmap& block);
    /// Only on the "全部" layer: asks where to write the held block (none
    /// held writes nothing) and writes it with its preview. False when refused.
    bool exportModule(const ModuleFiles& files, bool allLayers, const Tmap* held);

    /// Follows the mouse to the cell under it (none before it has been over
    /// the map); true, with "X=..,Y=.." in the status bar, when that cell changed.
    bool followMouse();

    // Drawing on the working copy.
    /// Draws what `hoverOverlay` asks for at the hovered cell.
    void showHoverOverlay();
    /// Scrolls the map so that `cell` is in the middle of the view (instead of
    /// the map's middle on the first show).
    void scrollToCell(QPoint cell);
    /// The red diamonds of every cell of the rectangle from `a` to `b`.
    void outlineRectangle(QPoint a, QPoint b);
    /// `text` in yellow, its top-left 18 pixels left of and 9 above the cell's anchor.
    void drawCellLabel(QPoint cell, const QString& text);
    /// Hands the working copy to the map image when it is not already shown.
    void showWorking();

    void message(const QString& text);
    /// Logs why `what` failed beside the message the user sees.
    void failed(const QString& text, const QString& what, const QString& reason);

    // Building the window.
    /// Top bar, the hidden settings strip, the map area beside the side panel
    /// (which scrolls when the window is lower than it), the status bar.
    void layOut(QWidget* topBar, QWidget* settingsStrip, QWidget* mapArea, QWidget* sidePanel);
    /// Image1 in ScrollBox1, scrolled to the map's middle when first shown.
    QWidget* buildScrolledMap();
    /// The mode radios alone on the settings strip.
    QWidget* buildModeStrip();
    /// "撤销 (Ctrl+Z)" and "重做 (Ctrl+Y)" for the window's EditorUndo, at the foot of the side panel.
    void placeUndoButtons();
    void showEvent(QShowEvent* event) override;

    AppServices& m_app;
    MapPictures m_pictures;
    MapCanvas m_clean;
    QImage m_working;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    QPoint m_mouse{-10000, -10000};
    QPoint m_hovered{-10000, -10000};

    QCheckBox* m_moreSettings = nullptr;   // CheckBox1 (SceneMapEditor: CheckBox4) "更多设置"
    QButtonGroup* m_modeChoice = nullptr;  // RadioGroup1 "贴图模式选择"
    QWidget* m_settingsStrip = nullptr;
    MapImageWidget* m_mapImage = nullptr;  // Image1
    QLabel* m_status = nullptr;            // StatusBar1
    QWidget* m_sidePanel = nullptr;

private:
    MapModeNames m_names;
    QTimer* m_viewTimer = nullptr;   // Timer1, 25 ms
    QScrollArea* m_scroll = nullptr; // ScrollBox1, where the map scrolls in one
    bool m_openFailed = false;
    bool m_centred = false;  // the view was scrolled to the map's middle once
};
