#pragma once
// TImzPNGeditForm "图片编辑": edits one pack entry on a working copy — its
// anchor offsets (by click or edit boxes) and its frames — and copies the
// copy back on "保存". Closing otherwise discards the changes.

#include "core/model/records.h"
#include "gui/common/appservices.h"

#include <QDialog>
#include <QRect>

class ImzClickImage;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

class TImzPNGeditForm : public QDialog {
    Q_OBJECT
public:
    TImzPNGeditForm(AppServices& services, PimzPNG entry, QWidget* parent = nullptr);

    /// Fills the window from the entry; in folder mode frames cannot be changed.
    void Initial(bool folderMode);
    void DrawPNG(int count);
    void DrawprePNG();

    void Button1Click();  // 保存
    void Button2Click();  // 确认偏移
    void Button3Click();  // <<
    void Button4Click();  // >>
    void Button5Click();  // 插入帧
    void Button6Click();  // 添加帧到最后
    void Button7Click();  // 删除当前帧
    void Button8Click();  // 替换当前帧
    void Image1Click(QPoint pos);
    void Image2Click(QPoint pos);
    void SpinEdit1Change(int value);

    PimzPNG imzPNG = nullptr;
    TimzPng tempimzPNG;
    int framenum = -1;   // current frame, 1-based; -1 when there are none
    int preindex = -1;   // first frame of the preview strip, 1-based

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    ImzClickImage* Image1 = nullptr;
    ImzClickImage* Image2 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;

private:
    void buildUi();
    void DrawMove(QImage& img);
    void DrawprePNGtoImage(QPainter& p, int count, QRect Rct);
    void afterFrameChange();
    QByteArray pickFrame();
    int frameCount() const { return int(tempimzPNG.framedata.size()); }

    AppServices& m_services;
    bool m_filling = false;
};
