#pragma once
// Designer name: TForm1.
// ImageImportWindow "图片导入": turns a PNG, JPEG, BMP or GIF file into RLE8 pictures
// appended to the end of a picture group. The user opens a picture, places
// the rectangle to take (drag, arrows or typed values), chooses the offsets
// and the transparent colour, may touch the rectangle up in the pixel editor,
// and imports: one picture, or one per GIF frame. The encoding and the save
// run on a worker thread with a progress bar and a stop button.

#include "core/pictures/palettetable.h"
#include "core/pictures/imageimport.h"
#include "core/pictures/importselection.h"
#include "gui/common/appservices.h"
#include "gui/common/windowregistry.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ImzClickImage;
class JobThread;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;
class PictureFilesPicker;
class PixelEditor;

class ImageImportWindow : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit ImageImportWindow(AppServices& services, QWidget* parent = nullptr);
    ~ImageImportWindow() override;

    /// A routed picture file: its path becomes the picture and it is shown.
    void openRoutedFile(const QString& path) override;

    // The state a test or the shell may look at.
    const QImage& workingBitmap() const { return m_working; }
    const ImportSelection& selection() const { return m_selection; }
    int xOffset() const { return m_xOffset; }
    int yOffset() const { return m_yOffset; }
    uint32_t keyColour() const { return m_keyColour; }
    const std::vector<uint32_t>& frameKeyColours() const { return m_frameKeys; }
    bool gifLoaded() const { return m_gifLoaded; }
    int gifFrameCount() const { return int(m_gifFrames.size()); }
    const PaletteTable& palette() const { return m_palette; }
    int paletteCount() const { return m_paletteCount; }
    bool dragging() const { return m_dragging; }
    bool importing() const;
    /// The picture as shown: the working bitmap with the selection's outline.
    QImage shownPicture() const;

    // Commands, as the buttons, arrows and lists run them.
    void choosePicture();       // Button4Click "打开图片"
    void importPictures();      // Button5Click "导入GRP"
    void confirmSizeAndOffsets(); // Button6Click "确认宽高和偏移"
    void editSelection();       // Button7Click "编辑当前区域"
    void stopImport();          // the stop button of a running import
    void chooseConfiguredGroup(int index);  // ComboBox1Change
    void stepSelection(int dx, int dy);     // UpDown1, UpDown2
    /// Opens the picture at `path` and shows it (picDisplay).
    void picDisplay(const QString& path);

    // The mouse on the picture, in picture pixels (the picture control's handlers).
    void pressPicture(QPoint pos, Qt::MouseButton button);
    void movePicture(QPoint pos);
    void releasePicture(QPoint pos, Qt::MouseButton button);

    /// Replaceable for tests: the pixel editor's modal run.
    std::function<int(PixelEditor& editor)> execEditor;

signals:
    /// A started import ended (stored, failed or stopped) and its message was shown.
    void importFinished(bool stored);

private:
    // Building the window.
    void buildUi();
    QWidget* buildFileRow();
    QWidget* buildSelectionRow();
    QWidget* buildTransparencyRow();
    QWidget* buildArrows(const QString& name, bool horizontal);
    QPushButton* button(const QString& text, const QString& name, void (ImageImportWindow::*slot)(), QWidget* parent);
    void loadConfiguredPalette();
    bool takePalette(const QString& path);  // Button1Click "读取col文件", after its dialog

    // The picture and its rectangle.
    void takeSource(ImportSource&& source);
    void showPictureState();
    void showSelectionFields();
    void drawSquare();
    void setKeyColour(uint32_t value);
    bool readField(QLineEdit* edit, int low, int high, int& value);
    PixelEditor* pixelEditor();

    // The import on its worker thread.
    void startImport(ImportJob job);
    void importDone();
    void setImporting(bool running);

    AppServices& m_services;
    std::unique_ptr<PixelEditor> m_ownEditor;

    QImage m_working;               // the picture as drawn for import
    QString m_picturePath;
    uint32_t m_keyColour = 0;       // red in the low byte
    std::vector<uint32_t> m_frameKeys;
    std::vector<QImage> m_gifFrames;  // every frame, read once when the GIF opened
    bool m_gifLoaded = false;
    ImportSelection m_selection;
    int m_xOffset = 0, m_yOffset = 0;
    PaletteTable m_palette;
    int m_paletteCount = 256;
    bool m_dragging = false;
    bool m_frameStale = false;      // the rectangle moved since the picture was drawn
    QPoint m_dragFrom;

    struct ImportResult {
        bool ok = false;
        QString reason;
    };
    JobThread* m_import = nullptr;
    std::shared_ptr<ImportResult> m_importResult;  // of the import in progress

    PictureFilesPicker* m_files = nullptr;  // Edit1-3, Button1-3 "读取col文件" ..., ComboBox1
    QLineEdit* m_keyText = nullptr;       // Edit4
    QLineEdit* m_heightEdit = nullptr;    // Edit5
    QLineEdit* m_widthEdit = nullptr;     // Edit6
    QLineEdit* m_xOffsetEdit = nullptr;   // Edit7
    QLineEdit* m_yOffsetEdit = nullptr;   // Edit8
    QLineEdit* m_leftEdit = nullptr;      // Edit9
    QLineEdit* m_topEdit = nullptr;       // Edit10
    QCheckBox* m_transparent = nullptr;   // CheckBox1
    QGroupBox* m_keyBox = nullptr;        // GroupBox1
    QToolButton* m_pickKey = nullptr;     // SpeedButton1
    QProgressBar* m_progress = nullptr;   // ProgressBar1
    QPushButton* m_stopButton = nullptr;  // the import's stop button
    QList<QWidget*> m_lockedWhileImporting;
    QScrollArea* m_scrollBox = nullptr;   // ScrollBox1
    ImzClickImage* m_picture = nullptr;   // Image1
    QTimer* m_frameTimer = nullptr;       // Timer1
};
