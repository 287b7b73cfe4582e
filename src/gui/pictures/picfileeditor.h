#pragma once
// Designer name: TForm4.
// PicFileEditor "pic图片编辑": the prequel's ".pic" files. A strip of six thumbnails,
// one large view over white with the tile-diamond offset marker, offsets per
// picture and for a range, the black-background flag, the transparent-colour
// tool, the clipboard, pictures added from PNG/JPEG/BMP/GIF files, deletes,
// exports, and the file saved back. Every change of the pictures is a step
// of its undo stack keeping only the pictures it replaced; opening another
// file with unsaved changes asks first.

#include "core/pictures/picturetypes.h"
#include "gui/common/appservices.h"
#include "gui/common/editorloadstate.h"
#include "gui/common/windowregistry.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

class DialogFolders;
class EditorUndo;
class ImzClickImage;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;

class PicFileEditor : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit PicFileEditor(AppServices& services, QWidget* parent = nullptr);

    /// A routed ".pic": opened, and the "打开文件" dialog starts at it.
    void openRoutedFile(const QString& path) override;
    /// Reads a ".pic" file and shows picture 0; a bad file is reported and the
    /// pictures shown before stay.
    void openFile(const QString& filename);

    // The state a test may look at.
    const std::vector<TPicdata>& pictures() const { return m_pics; }
    int currentPicture() const { return m_current; }
    int stripStart() const { return m_stripStart; }
    int hoveredSlot() const { return m_hoverSlot; }
    /// The current picture over white, and as shown with the offset marker.
    const QImage& pictureOverWhite() const { return m_view; }
    QImage shownView() const;
    QImage shownStrip() const;

    // Commands, as the buttons and the mouse run them.
    void chooseFile();          // Button1Click "打开文件"
    void copyToClipboard();     // Button2Click "复制到剪切板"
    void pasteFromClipboard();  // Button3Click "从剪切板复制"
    void insertPictures();      // Button4Click "插入图片" (Addone)
    void appendPictures();      // Button5Click "添加图片到最后" (addlast)
    void deleteCurrent();       // Button6Click "删除当前"
    void saveCurrentAs();       // Button7Click "当前图另存为"
    void exportAll();           // Button8Click "全部导出"
    void saveFile();            // Button9Click "保存文件": back into the file read
    void setRangeOffsets();     // Button10Click "批量设置偏移"
    void selectAll();           // Button11Click "选择全部"
    void stripBack();           // BitBtn1Click "<<"
    void stripForward();        // BitBtn2Click ">>"
    void hoverStrip(QPoint pos);  // Image1MouseMove
    void clickStrip(QPoint pos);  // Image1 click
    void hoverView(QPoint pos);   // Image2MouseMove
    void clickView(QPoint pos);   // Image2 click
    void selectPicture(int n);

private:
    void buildUi();
    QWidget* buildTopPanel();
    QWidget* buildLeftPanel();
    QWidget* buildCommandButtons(QWidget* parent);
    QPushButton* button(const QString& text, const QString& name, void (PicFileEditor::*slot)(), QWidget* parent);
    void readNowPicToBmp();
    void bmpToImage();
    void drawSmallimg();
    void saveToData(const QImage& PBMP);
    void showCurrent();
    void addPictures(bool insert);
    bool picturesFromFile(const QString& path, std::vector<TPicdata>& out, bool* cancelled);
    bool writeBytes(const QString& path, const QByteArray& bytes);
    bool hasCurrent() const { return m_current >= 0 && m_current < int(m_pics.size()); }
    bool writeFile();
    DialogFolders folders() const;

    // Undo steps (picfileeditorsteps.cpp).
    enum class Field { XOffset = 1, YOffset, BlackBackground };  // typing into one merges into one step
    void changePictures(const QString& step, const std::function<void()>& change);
    void changeField(Field field, int value);
    void showChangedPicture(int n);
    void afterPicturesRestored();

    AppServices& m_services;
    EditorLoadState m_loadState;   // a file was read: adding and saving work only then
    EditorUndo* m_undo = nullptr;
    std::vector<TPicdata> m_pics;
    quint64 m_generation = 0;      // counts the files opened, so a late add never lands in another file
    QString m_dialogPath;          // the "打开文件" dialog's file name
    QString m_filePath;            // the file read, which "保存文件" writes back
    int m_current = 0;             // nowpic
    int m_stripStart = 0;          // first picture of the strip
    int m_hoverSlot = -1;          // hovered strip slot
    QRgb m_transparentColour = 0;  // colour chosen with the transparent-colour tool
    bool m_transparentChosen = false;
    QImage m_view;                 // current picture over white
    QImage m_stripImage;
    bool m_filling = false;

    QSpinBox* m_number = nullptr;          // SpinEdit1
    ImzClickImage* m_strip = nullptr;      // Image1
    QLineEdit* m_rangeFrom = nullptr;      // Edit1
    QLineEdit* m_rangeTo = nullptr;        // Edit2
    QProgressBar* m_progress = nullptr;    // ProgressBar1
    QSpinBox* m_xOffset = nullptr;         // SpinEdit2
    QSpinBox* m_yOffset = nullptr;         // SpinEdit3
    QCheckBox* m_blackBackground = nullptr; // CheckBox1
    QToolButton* m_offsetTool = nullptr;   // SpeedButton1
    QToolButton* m_colourTool = nullptr;   // SpeedButton2
    QLabel* m_colourSwatch = nullptr;      // Image4
    ImzClickImage* m_viewImage = nullptr;  // Image2
};
