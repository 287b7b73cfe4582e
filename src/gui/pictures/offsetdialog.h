#pragma once
// Designer name: TForm95.
// OffsetDialog "修改偏移": the settings of one batch import entry. Shows the PNG
// over white with a red cross at the anchor offsets; a click on the picture
// takes the clicked pixel, a click beside it the position relative to the
// picture (so offsets may be negative or lie beyond it). Also asks whether
// the file stays a PNG picture and whether the settings apply to the rest of
// the files being added.

#include "gui/common/appservices.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <functional>

class ClickLabel;
class QCheckBox;
class QLineEdit;
class QScrollArea;

class OffsetDialog : public QDialog {
    Q_OBJECT
public:
    explicit OffsetDialog(AppServices& services, QWidget* parent = nullptr);

    /// The PNG file drawn over white (nothing when it cannot be read) with the cross at the offsets.
    void showPicture(const QString& pngPath, int xOffset, int yOffset);
    void setOffsets(int x, int y);
    int xoffset() const { return m_x; }
    int yoffset() const { return m_y; }
    bool keepPng() const;
    void setKeepPng(bool keep);
    bool applyToRest() const;
    void setApplyToRest(bool apply);
    void setApplyToRestShown(bool shown);
    bool transparent() const;
    QColor transparentColour() const { return m_colour; }

    void chooseTransparentColour();  // Button3Click "选择透明色"
    /// Replaceable for tests: the colour dialog.
    std::function<QColor(const QColor& initial)> chooseColor;

private:
    void buildUi();
    QWidget* buildPicturePane();
    void clickPane(QPoint at);
    void typeOffset();
    void drawOffset();  // DrawOffset

    QImage m_picture;          // the PNG over white
    int m_x = 0;               // xoffset
    int m_y = 0;               // yoffset
    QColor m_colour = QColor(0, 0, 0);

    QLineEdit* m_xEdit = nullptr;        // Edit1
    QLineEdit* m_yEdit = nullptr;        // Edit2
    QScrollArea* m_scrollBox = nullptr;  // ScrollBox1
    ClickLabel* m_pane = nullptr;        // the scroll box's surface around the picture
    ClickLabel* m_image = nullptr;       // Image1
    QCheckBox* m_keepPng = nullptr;      // CheckBox3
    QCheckBox* m_applyToRest = nullptr;  // CheckBox1
    QCheckBox* m_transparent = nullptr;  // CheckBox2
};
