#pragma once
// TForm4 "pic图片编辑": the prequel's ".pic" files. A strip of six thumbnails,
// one large view over white with the tile-diamond offset marker, offsets per
// picture and for a range, the black-background flag, the transparent-colour
// tool, the clipboard, pictures added from PNG/JPEG/BMP/GIF files, deletes,
// exports, and the file saved back.

#include "core/model/records.h"
#include "gui/common/appservices.h"
#include "gui/common/windowregistry.h"

#include <QImage>
#include <QWidget>
#include <vector>

class ImzClickImage;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;

class TForm4 : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit TForm4(AppServices& services, QWidget* parent = nullptr);

    void openRoutedFile(const QString& path) override;
    /// Reads a ".pic" file and shows picture 0; a bad file is reported and the old list kept.
    void openfile(const QString& filename);

    void Button1Click();   // 打开文件
    void Button2Click();   // 复制到剪切板
    void Button3Click();   // 从剪切板复制
    void Button4Click();   // 插入图片
    void Button5Click();   // 添加图片到最后
    void Button6Click();   // 删除当前
    void Button7Click();   // 当前图另存为
    void Button8Click();   // 全部导出
    void Button9Click();   // 保存文件
    void Button10Click();  // 批量设置偏移
    void Button11Click();  // 选择全部
    void BitBtn1Click();   // <<
    void BitBtn2Click();   // >>
    void Image1MouseMove(QPoint pos);
    void Image1Click(QPoint pos);
    void Image2MouseMove(QPoint pos);
    void Image2Click(QPoint pos);
    void selectPicture(int n);

    std::vector<TPicdata> pics;
    int nowpic = 0;        // current picture
    int stripStart = 0;    // first picture of the strip
    int hoverSlot = -1;    // hovered strip slot
    QRgb transColor = 0;   // colour chosen with the transparent-colour tool
    bool transChosen = false;
    bool fileOpen = false;
    QImage viewBmp;        // current picture over white
    QImage stripBmp;

    QPushButton* Button1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    ImzClickImage* Image1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QSpinBox* SpinEdit3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Image4 = nullptr;
    ImzClickImage* Image2 = nullptr;

private:
    void buildUi();
    QWidget* buildTopPanel();
    QWidget* buildLeftPanel();
    void Readnowpictobmp();
    void bmptoimage();
    void drawSmallimg();
    void drawpos(QImage& img, int X, int Y);
    void savetodata(const QImage& PBMP);
    void showCurrent();
    void addPictures(bool insert);
    std::vector<TPicdata> picturesFromFile(const QString& path, bool* cancelled);
    bool hasCurrent() const { return nowpic >= 0 && nowpic < int(pics.size()); }

    AppServices& m_services;
    bool m_filling = false;
};
