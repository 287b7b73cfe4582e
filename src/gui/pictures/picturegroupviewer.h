#pragma once
// Designer name: TForm3.
// PictureGroupViewer "grp查看": the picture group viewer. Shows one picture group as a
// grid of numbered thumbnails and changes it in memory (replace, insert,
// delete, append, copy and paste, bulk offsets, PNG to RLE8), hands a
// picture to the pixel editor and saves the pair. The map editors use it as
// their picture chooser: dragging a picture publishes its number.
// Every change of the group is a step of its undo stack that keeps only the
// pictures it replaced; loading another pair asks about unsaved changes.

#include "core/pictures/picturegroup.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/usagequery.h"
#include "gui/common/windowregistry.h"
#include "gui/pictures/picturedrag.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class EditorUndo;
class ImzClickImage;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class PictureFilesPicker;
class PngExportDialog;
class QScrollBar;
class PixelEditor;

class PictureGroupViewer : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit PictureGroupViewer(AppServices& services, QWidget* parent = nullptr);
    ~PictureGroupViewer() override;

    /// The map editors' chooser call: the pair into the path boxes, no list
    /// entry selected, then "显示贴图".
    Q_INVOKABLE void showGroup(const QString& idxPath, const QString& grpPath);
    /// A routed ".idx" or ".grp": the other file of the pair beside it.
    void openRoutedFile(const QString& path) override;

    // The state a test or the shell may look at.
    const PictureGroup& group() const { return m_group; }
    int pictureCount() const { return int(m_group.size()); }
    bool isLoaded() const { return m_loaded; }
    int firstShown() const { return m_firstShown; }
    int lastShown() const { return m_lastShown; }
    int hoveredPicture() const { return m_hovered; }
    int menuPicture() const { return m_menuPicture; }
    int cellWidth() const { return m_cellWidth; }
    const PaletteTable& palette() const { return m_palette; }
    QColor textColour() const { return m_textColour; }
    /// The grid as shown, hover frame included.
    const QImage& gridImage() const { return m_shownGrid; }

    // Commands, as the buttons, lists and menu run them.
    void saveFiles();           // Button5Click, N5 "保存文件"
    void changeBackground();    // Button6Click "更改背景色"
    void changeTextColour();    // Button7Click "更改字体色"
    void setXOffsets();         // Button8Click "设置x偏移"
    void setBothOffsets();      // Button9Click "设置偏移"
    void setYOffsets();         // Button10Click "设置y偏移"
    void chooseConfiguredGroup(int index);  // ComboBox1Change
    void chooseSection(int index);          // ComboBox2Change
    void choosePngEditMode(int mode);       // RadioGroup1Click
    /// Loads the pair named in the path boxes and shows it ("显示贴图", Button4Click).
    void displayGrpList();
    void display();
    void editPicture();          // N1Click "编辑贴图"
    void replaceWithPng();       // PNG2Click "用PNG图片替换当前(保持PNG格式)"
    void replaceWithPngAsRle8(); // PNGRLE81Click "用PNG替换,并且直接存为RLE8格式"
    void copyPicture();          // N3Click "复制当前贴图"
    void pastePicture();         // N4Click "粘贴贴图"
    void insertBlankPicture();   // N7Click "插入贴图"
    void removePicture();        // N2Click "删除贴图"
    void appendPicture();        // N6Click "添加贴图到最后"
    void exportAllToPng();       // PNG1Click "全部导出到PNG"
    void findPictureUsages();    // "查找引用": the map cells that show the menu picture

    // The mouse over the grid, in grid pixels (pictureGrid's handlers).
    void hoverGrid(QPoint pos);
    void pressGrid(QPoint pos, Qt::MouseButton button);
    void releaseGrid(QPoint pos, Qt::MouseButton button);
    void wheelGrid(int steps);

    /// Replaceable for tests: the drag (the real one runs QDrag), the pixel
    /// editor's modal run, the colour dialog and the context menu's popup.
    void setDragRunner(std::function<void(int picture)> run) { m_drag.run = std::move(run); }
    std::function<int(PixelEditor& editor)> execEditor;
    std::function<QColor(const QColor& initial)> chooseColor;
    std::function<void(QPoint globalPos)> popupMenu;
    std::function<void(PngExportDialog& dialog)> execExport;

private:
    /// A query for pictures [first, last) of the shown group; nothing when the
    /// group is none of the map picture sets, whose pictures only map cells name.
    std::optional<UsageQuery> pictureQuery(int first, int last) const;
    // Building the window.
    void buildUi();
    QWidget* buildFileRow();
    QWidget* buildChoiceRow();
    QWidget* buildOffsetBox();
    QWidget* buildColorBox();
    void buildMenu();
    QPushButton* button(const QString& text, const QString& name, void (PictureGroupViewer::*slot)(), QWidget* parent);
    void readSettings();
    bool takePalette(const QString& path);  // Button3Click "打开col", after its dialog

    // Loading and the grid.
    bool readGroup();
    void fillSections();
    void clearGrid();
    void showGrid(const QImage& image);
    void drawHoverFrame(int column, int row);  // drawSquare
    void showHoveredHealth();
    void resizeGrid();
    void scrollTo(int position);                // ScrollBar2Change
    void setScrollMax(int first, int last);
    void afterCountChange();
    const TGRPlistSection* chosenSection() const;
    void enableMenu();
    bool menuPictureValid() const;

    // Commands' parts.
    void bulkOffsets(bool x, bool y);
    QString choosePng();
    QByteArray pngAsRLE8(const QByteArray& png) const;
    void replaceFromPng(bool asRLE8);
    bool pngChoiceEndsCommand();
    bool refusedAsDamaged(const QByteArray& picture);
    void runPixelEditor(const QImage& bitmap, bool faithful, int xOffset, int yOffset);
    bool storeIntoMenuPicture(quint64 generation, int picture, const QByteArray& bytes, const QString& step);
    void changeGroup(const QString& step, const std::function<void()>& change);
    bool writeFiles(const QString& idxPath, const QString& grpPath);
    void fillSwatch(QLabel* swatch, const QColor& color);
    PixelEditor* pixelEditor();
    PngExportDialog* exportDialog();

    AppServices& m_services;
    std::unique_ptr<PixelEditor> m_ownEditor;
    std::unique_ptr<PngExportDialog> m_ownExport;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    PictureDrag m_drag;
    QString m_fileIdx, m_fileGrp;  // the pair the group was read from or last saved to

    PictureGroup m_group;         // grppic
    quint64 m_generation = 0;     // counts the groups loaded, so a late store never lands in another group
    int m_firstShown = 0;         // firstpic
    int m_lastShown = -1;         // lastpic
    int m_hovered = -1;           // nowpic
    int m_menuPicture = 0;        // popmenupic
    int m_sectionSet = -1;        // configured group whose sections are listed
    int m_sectionFirst = 0;       // first picture of the chosen section
    bool m_loaded = false;
    PaletteTable m_palette;
    QColor m_background = Qt::white;
    QColor m_textColour = Qt::red;
    int m_pngEditMode = 0;        // GRPselect: 0 ask, 1 replace, 2 store as RLE8
    int m_cellWidth = 0;
    bool m_redrawAtNextMove = false;
    QImage m_shownGrid;           // the grid as shown
    QImage m_plainGrid;           // the grid without the hover frame

    PictureFilesPicker* m_files = nullptr;  // Edit1-3, Button1-3 "打开idx", "打开grp", "打开col", ComboBox1
    QLineEdit* m_offsetFrom = nullptr;     // Edit4
    QLineEdit* m_offsetTo = nullptr;       // Edit5
    QLineEdit* m_offsetX = nullptr;        // Edit6
    QLineEdit* m_offsetY = nullptr;        // Edit7
    QComboBox* m_sectionChoice = nullptr;  // ComboBox2
    QComboBox* m_offsetOperator = nullptr; // ComboBox3
    QButtonGroup* m_pngModeChoice = nullptr; // RadioGroup1
    QLabel* m_backgroundSwatch = nullptr;  // Image2
    QLabel* m_textSwatch = nullptr;        // Image3
    ImzClickImage* m_grid = nullptr;       // Image1
    QScrollBar* m_scroll = nullptr;        // ScrollBar2
    QMenu* m_menu = nullptr;               // PopupMenu1
    QAction* m_editAction = nullptr;       // N1
    QAction* m_replaceAction = nullptr;    // PNG2
    QAction* m_replaceRle8Action = nullptr; // PNGRLE81
    QAction* m_copyAction = nullptr;       // N3
    QAction* m_pasteAction = nullptr;      // N4
    QAction* m_saveAction = nullptr;       // N5
    QPushButton* m_saveButton = nullptr;   // Button5, the same command as N5
    QAction* m_insertAction = nullptr;     // N7
    QAction* m_deleteAction = nullptr;     // N2
    QAction* m_appendAction = nullptr;     // N6
    QAction* m_findUsagesAction = nullptr;
    QAction* m_exportAction = nullptr;     // PNG1
};
