#pragma once
// Designer name: TForm2.
// PixelEditor "贴图编辑": the pixel editor, a kept dialog. One picture is edited
// on an RGB32 bitmap, zoomed, painted, mirrored, turned, resized and given new
// offsets. In the viewer mode (opened by the picture group viewer) saving
// encodes the bitmap back into RLE8 with the viewer's palette; in the import
// mode the opener takes the bitmap back. The bitmap is the editor's own copy.
// A stroke of the mouse is one undo step keeping the rectangle it painted;
// size changes, turns and pastes are steps keeping the bitmap and offsets.

#include "core/pictures/palettetable.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"

#include <QDialog>
#include <QImage>
#include <array>

class ClickLabel;
class EditorUndo;
class PixelCanvas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

class PixelEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Viewer, Import };
    /// The tool buttons, SpeedButton1 to SpeedButton4.
    enum Tool { Paint = 0, Pick = 1, PickOrPaint = 2, MakeTransparent = 3 };

    explicit PixelEditor(AppServices& services, QWidget* parent = nullptr);

    /// What an undo step keeps: the pixels of the rectangle a stroke painted...
    struct PixelPatch {
        QPoint at;
        QImage pixels;
    };
    /// ...or the whole picture, for changes of its size or of every pixel.
    struct BitmapState {
        QImage bitmap;
        int xOffset = 0;
        int yOffset = 0;
    };

    /// Viewer mode: the bitmap and offsets of a picture, the viewer's palette
    /// (this window's own palette is kept aside until endSession) and the
    /// caption suffix " - N". `faithful` says the bitmap shows all of the
    /// picture; when it does not, storing it back is refused.
    void openForViewer(const QImage& bitmap, int xOffset, int yOffset, const PaletteTable& viewerPalette,
                       int pictureNumber, bool faithful = true);
    /// Import mode: the selection's bitmap, drawn with this window's palette.
    void openForImport(const QImage& bitmap);
    /// The import window's palette and its entry count (the colours offered).
    void setImportPalette(const PaletteTable& palette, int count);
    /// Restores the palette kept aside by openForViewer; safe to call twice.
    void endSession();

    bool pictureStored() const { return m_stored; }
    /// The RLE8 bytes made by "保存当前贴图" in the viewer mode.
    const QByteArray& storedPicture() const { return m_storedPicture; }

    // The state a test or the opener may look at.
    const QImage& bitmap() const { return m_bitmap; }
    Mode mode() const { return m_mode; }
    int xOffset() const { return m_xOffset; }
    int yOffset() const { return m_yOffset; }
    int zoom() const { return m_zoom; }
    QRgb currentColour() const { return m_currentColour; }
    const PaletteTable& palette() const { return m_palette; }

    // Commands, as the buttons and the mouse run them.
    void copyToClipboard();         // Button1Click "复制到剪切板"
    void pasteFromClipboard();      // Button2Click "从剪切板复制"
    void storePicture();            // Button3Click "保存当前贴图"
    void enterCustomColour();       // Button4Click "自定义颜色"
    void applySize();               // Button5Click "确认宽高"
    void mirrorLeftRight();         // Button6Click "水平翻转"
    void mirrorTopBottom();         // Button7Click "上下翻转"
    void rotateCounterClockwise();  // Button8Click "逆时针转90"
    void rotateClockwise();         // Button9Click "顺时针转90"
    void setZoom(int zoom);
    void wheelZoom(int steps);
    void chooseTool(Tool tool, bool down = true);
    /// The mouse on the picture at bitmap pixel `pixel` with `buttons` down (Image1).
    void pressPicture(QPoint pixel, Qt::MouseButtons buttons);
    /// A click on the palette grid at grid pixel `at` (Image2).
    void clickPalette(QPoint at);
    void setCurrentColour(QRgb color);

    /// Escape or "close": asks about unsaved changes first.
    void reject() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildUi();
    QWidget* buildSidePanel();
    QWidget* buildCommandButtons(QWidget* parent);
    QWidget* buildSizePanel(QWidget* parent);
    QWidget* buildColourPanel(QWidget* parent);
    QWidget* buildToolButtons(QWidget* parent);
    QPushButton* button(const QString& text, const QString& name, void (PixelEditor::*slot)(), QWidget* parent);
    void holdHintHeights();
    void initial();
    void display();
    void drawPallet();
    void toolToggled(int tool, bool down);
    int downTool() const;
    void showSizeFields();
    void replaceBitmap(const QImage& image);
    bool storeQuietly();

    // Undo steps (pixeleditorsteps.cpp).
    void beginStroke();
    void endStroke();
    void putPatch(const PixelPatch& patch);
    void changeBitmap(const QString& step, const QImage& image, int xOffset, int yOffset);
    bool readInt(QLineEdit* edit, int& value);

    AppServices& m_services;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    bool m_stroking = false;
    QImage m_strokeBefore;   // the bitmap as the stroke found it, while it lasts
    QRect m_strokeRect;      // what the stroke painted so far
    bool m_closeAsked = false;  // the close question came before the dialog's own reject
    QImage m_bitmap;
    Mode m_mode = Mode::Import;
    int m_xOffset = 0, m_yOffset = 0;
    int m_zoom = 1;
    QRgb m_currentColour = 0xFF000000;
    PaletteTable m_palette;
    int m_paletteCount = 256;
    int m_tempindex = 0;
    bool m_stored = false;
    QByteArray m_storedPicture;
    bool m_paletteKept = false;
    PaletteTable m_keptPalette;
    int m_keptCount = 256;

    QComboBox* m_zoomChoice = nullptr;     // ComboBox1
    QWidget* m_sizePanel = nullptr;        // Panel2
    QLineEdit* m_widthEdit = nullptr;      // Edit1
    QLineEdit* m_heightEdit = nullptr;     // Edit2
    QLineEdit* m_xOffsetEdit = nullptr;    // Edit3
    QLineEdit* m_yOffsetEdit = nullptr;    // Edit4
    QCheckBox* m_showOffset = nullptr;     // CheckBox1
    QLabel* m_hint = nullptr;              // Label7
    QLabel* m_colourNote = nullptr;        // Label8
    ClickLabel* m_paletteGrid = nullptr;   // Image2
    QLabel* m_swatch = nullptr;            // Image3
    std::array<QToolButton*, 4> m_tools{}; // SpeedButton1 .. SpeedButton4
    QScrollArea* m_scrollBox = nullptr;    // ScrollBox1
    PixelCanvas* m_canvas = nullptr;       // Image1
};
