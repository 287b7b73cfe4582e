#pragma once
// TForm3 "grp查看": the picture group viewer. Shows one picture group as a
// grid of numbered thumbnails and changes it in memory (replace, insert,
// delete, append, copy and paste, bulk offsets, PNG to RLE8), hands a
// picture to the pixel editor and saves the pair. The map editors use it as
// their picture chooser: dragging a picture publishes its number.

#include "core/pictures/picturegroup.h"
#include "gui/common/appservices.h"
#include "gui/common/windowregistry.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class ImzClickImage;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class TForm2;

class TForm3 : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit TForm3(AppServices& services, QWidget* parent = nullptr);
    ~TForm3() override;

    /// The map editors' chooser call: the pair into Edit1/Edit2, no list
    /// entry selected, then "显示贴图".
    Q_INVOKABLE void showGroup(const QString& idxPath, const QString& grpPath);
    /// A routed ".idx" or ".grp": the other file of the pair has the other extension.
    void openRoutedFile(const QString& path) override;

    // Commands, as the user triggers them.
    void Button1Click();  // 打开idx
    void Button2Click();  // 打开grp
    void Button3Click();  // 打开col
    void Button4Click();  // 显示贴图
    void Button5Click();  // 保存文件
    void Button6Click();  // 更改背景色
    void Button7Click();  // 更改字体色
    void Button8Click();  // 设置x偏移
    void Button9Click();  // 设置偏移
    void Button10Click(); // 设置y偏移
    void ComboBox1Change();
    void ComboBox2Change();
    void ScrollBar2Change();
    void RadioGroup1Click();
    void displaygrplist();
    void display();
    void N1Click();        // 编辑贴图
    void PNG2Click();      // 用PNG图片替换当前(保持PNG格式)
    void PNGRLE81Click();  // 用PNG替换,并且直接存为RLE8格式
    void N3Click();        // 复制当前贴图
    void N4Click();        // 粘贴贴图
    void N7Click();        // 插入贴图
    void N2Click();        // 删除贴图
    void N6Click();        // 添加贴图到最后

    // Mouse over the grid, in grid pixels.
    void Image1MouseMove(QPoint pos);
    void Image1MouseDown(QPoint pos, Qt::MouseButton button);
    void Image1MouseUp(QPoint pos, Qt::MouseButton button);
    void Image1Wheel(int steps);

    /// Replaceable for tests: the drag (the real one runs QDrag), the pixel
    /// editor's modal run, the colour dialog and the context menu's popup.
    std::function<void(int picture)> runDrag;
    std::function<int(TForm2& editor)> execEditor;
    std::function<QColor(const QColor& initial)> chooseColor;
    std::function<void(QPoint globalPos)> popupMenu;

    // State, named as the window's fields.
    PictureGroup grppic;
    int grppicnum() const { return int(grppic.size()); }
    int firstpic = 0;
    int lastpic = -1;
    int nowpic = -1;    // hovered picture
    int popmenupic = 0; // menu picture
    int sectionSet = -1;   // configured group whose sections are listed
    int sectionFirst = 0;  // first picture of the chosen section
    bool loaded = false;
    PaletteTable palette;
    QColor backgroundColor = Qt::white;
    QColor textColor = Qt::red;
    int pngEditMode = 0;
    int cellWidth = 0;
    bool redrawAtNextMove = false;
    QImage listBitmap;    // the grid as drawn
    QImage backupBitmap;  // the grid without the hover frame

    // Controls, named as the window's controls.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QButtonGroup* RadioGroup1 = nullptr;
    QLabel* Image2 = nullptr;  // background swatch
    QLabel* Image3 = nullptr;  // text colour swatch
    ImzClickImage* Image1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* PNG2 = nullptr;
    QAction* PNGRLE81 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N7 = nullptr;
    QAction* N2 = nullptr;
    QAction* N6 = nullptr;
    QAction* PNG1 = nullptr;

private:
    void buildUi();
    QWidget* buildFileRow();
    QWidget* buildChoiceRow();
    QWidget* buildOffsetBox();
    QWidget* buildColorBox();
    void buildMenu();
    void readSettings();
    void showPalettePath();
    void fillGroupList();
    void clearGrid();
    void showBitmap(const QImage& image);
    void Drawsquare(int column, int row);
    void resizeGrid(QSize size);
    void setScrollMax(int first, int last);
    void afterCountChange();
    void enableMenu();
    void bulkOffsets(bool x, bool y);
    QString choosePng();
    QByteArray pngAsRLE8(const QByteArray& png) const;
    void replaceFromPng(bool asRLE8);
    void editPicture(const QImage& bitmap, int xOffset, int yOffset);
    void fillSwatch(QLabel* swatch, const QColor& color);
    bool menuPictureValid() const;
    TForm2* pixelEditor();

    AppServices& m_services;
    std::unique_ptr<TForm2> m_ownEditor;
};
