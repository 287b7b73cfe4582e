#pragma once
// Designer name: TImzForm.
// ImzEditor "Imz文件编辑": browses a PNG pack (".imz") or a PNG picture folder
// as a grid of numbered, animated thumbnails, edits its entries, saves the
// pack or the folder's index, packs a folder into an ".imz" file, and is the
// picture chooser of the map editors in the pack modes (drag an entry out).
// Every change of the entries is a step of its undo stack that keeps only
// the entries it replaced; showing another pack asks about unsaved changes.

#include "core/pictures/picturetypes.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/windowregistry.h"
#include "gui/pictures/picturedrag.h"

#include <QImage>
#include <QWidget>
#include <functional>

class EditorUndo;
class ImzClickImage;
class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class ImzEntryEditor;

enum class ImzEditMode { ImzMode = 0, PngMode = 1 };

class ImzEditor : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit ImzEditor(AppServices& services, QWidget* parent = nullptr);
    ~ImzEditor() override;

    ImzEditMode getEditMode() const { return m_mode; }
    void setEditMode(ImzEditMode EMode);
    /// The map editors' chooser call: mode, path into the file box, then "显示".
    Q_INVOKABLE void showPack(const QString& path, bool pack);
    void openRoutedFile(const QString& path) override;

    // The state a test or the shell may look at.
    const Timz& pack() const { return m_pack; }
    int firstEntry() const { return m_firstEntry; }
    int hoveredEntry() const { return m_hovered; }
    int menuEntry() const { return m_menuEntry; }
    int cellWidth() const { return m_cellWidth; }
    static constexpr int cellHeight() { return kCellHeight; }
    int animationTicks() const { return m_tick; }

    // Commands, as the buttons, menu and timer run them.
    void choosePackFolder();  // Button1Click "选择打包文件夹"
    void packFolder();        // Button2Click "打包"
    void openPackFile();      // Button3Click "读取文件"
    void save();              // Button4Click "保存"
    void showEntries();       // Button5Click "显示"
    void openFolder();        // Button6Click "读取目录"
    void editEntry();         // N1Click "编辑贴图"
    void insertEntry();       // N2Click "插入贴图"
    void deleteEntry();       // N3Click "删除贴图"
    void appendEntry();       // N4Click "添加贴图到最后"
    void deleteLastEntry();   // N5Click "删除最后贴图"
    void animationTick();     // Timer1Timer
    void toggleAnimation();   // CheckBox1Click
    void drawImz();

    // The mouse over the grid, in grid pixels (Image1's handlers).
    void hoverGrid(QPoint pos);
    void leaveGrid();
    void pressGrid(QPoint pos, Qt::MouseButton button);
    void releaseGrid(QPoint pos, Qt::MouseButton button);
    void wheelGrid(int steps);

    /// Replaceable for tests: the drag (the real one runs QDrag), the entry
    /// editor's modal run and the context menu's popup.
    void setDragRunner(std::function<void(int entry)> run) { m_drag.run = std::move(run); }
    std::function<int(ImzEntryEditor& editor)> execEditor;
    std::function<void(QPoint globalPos)> popupMenu;

private:
    static constexpr int kPerRow = 10;       // linepicnum
    static constexpr int kCellHeight = 100;  // squareH
    static constexpr int kTitleHeight = 10;  // titleh: the number strip at a cell's top

    // Building the window.
    void buildUi();
    QWidget* buildFileBox();
    QWidget* buildPackBox();
    void buildMenu();
    QPushButton* button(const char* text, const QString& name, void (ImzEditor::*slot)(), QWidget* parent);

    // Loading and the grid.
    bool initialImzFromPath(Timz& tempimz, const QString& Path);
    void checkDamage();
    void resizeGrid(QSize size);
    void scrollTo(int position);
    void drawImzPNGToImage(QPainter& p, const TimzPng& e, int count, int x, int y);
    void drawCell(QPainter& p, int entry, int column, int row);
    void refreshFolderFrames(int entry);
    void showBuffer();
    void afterEntryChange();
    void updateScrollMax();
    void enableMenu();
    bool validCell() const;
    int entryCount() const { return int(m_pack.imzPNG.size()); }  // PNGnum

    // Commands' parts.
    bool pickPng(QByteArray& png);
    bool samePack(quint64 generation, int entry) const;
    bool writeFiles(const QString& packPath, ImzEditMode mode);
    bool savePack(const QString& packPath);
    bool saveFolderIndex();
    void changeEntries(const QString& step, const std::function<void()>& change);

    AppServices& m_services;
    EditorLoadState m_loadState;
    EditorUndo* m_undo = nullptr;
    PictureDrag m_drag;
    QString m_filePath;           // what the path box named when the entries were shown or last saved
    ImzEditMode m_fileMode = ImzEditMode::ImzMode;  // and the mode they were shown in

    Timz m_pack;                  // imz
    quint64 m_generation = 0;     // counts the packs shown, so a late write never lands in another pack
    QString m_indexFile;          // indexfile
    ImzEditMode m_mode = ImzEditMode::ImzMode;  // IMZeditMode
    QString m_folderPath;         // PNGEditPath
    QColor m_background = Qt::white;  // backcol
    QColor m_frameColour = Qt::red;   // squarecol
    int m_cellWidth = 0;          // squareW
    int m_firstEntry = 0;         // firstpicnum
    int m_hovered = -1;           // nowpic: hovered cell relative to the first entry
    int m_lastRow = 0;            // linenum
    int m_menuEntry = 0;          // popmenupic
    int m_tick = 0;               // Timercount
    bool m_drawingTick = false;   // timerdraw
    QImage m_buffer;              // imzBufbmp

    QLineEdit* m_folderToPack = nullptr;  // Edit1
    QLineEdit* m_path = nullptr;          // Edit2
    QCheckBox* m_animate = nullptr;       // CheckBox1
    QButtonGroup* m_modeChoice = nullptr; // RadioGroup1
    ImzClickImage* m_grid = nullptr;      // Image1
    QScrollBar* m_scroll = nullptr;       // ScrollBar1
    QTimer* m_timer = nullptr;            // Timer1
    QMenu* m_menu = nullptr;              // PopupMenu1
    QAction* m_editAction = nullptr;      // N1
    QAction* m_insertAction = nullptr;    // N2
    QAction* m_deleteAction = nullptr;    // N3
    QAction* m_appendAction = nullptr;    // N4
    QAction* m_deleteLastAction = nullptr; // N5
};
