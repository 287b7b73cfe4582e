#pragma once
// TImzForm "Imz文件编辑": browses a PNG pack (".imz") or a PNG picture folder
// as a grid of numbered, animated thumbnails, edits its entries, saves the
// pack or the folder's index, packs a folder into an ".imz" file, and is the
// picture chooser of the map editors in the pack modes (drag an entry out).

#include "core/model/records.h"
#include "gui/common/appservices.h"
#include "gui/common/windowregistry.h"

#include <QImage>
#include <QWidget>
#include <functional>

class ImzClickImage;
class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTimer;
class TImzPNGeditForm;

enum class TIMZEditMode { zIMZmode = 0, zPNGmode = 1 };

class TImzForm : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit TImzForm(AppServices& services, QWidget* parent = nullptr);
    ~TImzForm() override;

    TIMZEditMode GetEditMode() const { return IMZeditMode; }
    void SetEditMode(TIMZEditMode EMode);
    /// The map editors' chooser call: mode, path into Edit2, then "显示".
    Q_INVOKABLE void showPack(const QString& path, bool pack);
    void openRoutedFile(const QString& path) override;

    // Buttons and commands, callable as the user would trigger them.
    void Button1Click();  // 选择打包文件夹
    void Button2Click();  // 打包
    void Button3Click();  // 读取文件
    void Button4Click();  // 保存
    void Button5Click();  // 显示
    void Button6Click();  // 读取目录
    void N1Click();       // 编辑贴图
    void N2Click();       // 插入贴图
    void N3Click();       // 删除贴图
    void N4Click();       // 添加贴图到最后
    void N5Click();       // 删除最后贴图
    void Timer1Timer();
    void CheckBox1Click();
    void DrawImz();

    // Mouse over the grid, in grid pixels.
    void Image1MouseMove(QPoint pos);
    void Image1MouseLeave();
    void Image1MouseDown(QPoint pos, Qt::MouseButton button);
    void Image1MouseUp(QPoint pos, Qt::MouseButton button);
    void Image1Wheel(int steps);

    /// Runs the drag of an entry; replaced by tests (the real one runs QDrag).
    std::function<void(int entry)> runDrag;
    /// Shows the entry editor modally; replaced by tests.
    std::function<int(TImzPNGeditForm& editor)> execEditor;

    // State, named as the window's fields.
    Timz imz;
    QString indexfile;
    TIMZEditMode IMZeditMode = TIMZEditMode::zIMZmode;
    int linepicnum = 10;
    QColor backcol = Qt::white;
    QColor squarecol = Qt::red;
    int squareW = 0, squareH = 100, titleh = 10;
    int firstpicnum = 0;
    int nowpic = -1;
    int linenum = 0;
    int popmenupic = 0;
    int Timercount = 0;
    QImage imzBufbmp;
    bool timerdraw = false;
    QString PNGEditPath;

    // Controls, named as the window's controls.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    ImzClickImage* Image1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;

private:
    void buildUi();
    QWidget* buildFileBox();
    QWidget* buildPackBox();
    void buildMenu();
    void resizeGrid(QSize size);
    void InitialImzFromPath(Timz& tempimz, const QString& Path);
    void DrawimzPNGtoImage(QPainter& p, const TimzPng& e, int count, int x, int y);
    void drawCell(QPainter& p, int entry, int column, int row);
    void showBuffer();
    void Drawsquare(int x, int y);
    void afterEntryChange();
    void updateScrollMax();
    void enableMenu();
    QString pickPng();
    bool validCell() const;

    AppServices& m_services;
};
