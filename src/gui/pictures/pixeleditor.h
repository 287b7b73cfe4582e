#pragma once
// TForm2 "贴图编辑": the pixel editor, a kept dialog. One picture is edited
// on an RGB32 bitmap, zoomed, painted, mirrored, turned, resized and given new
// offsets. In the viewer mode (opened by the picture group viewer) saving
// encodes the bitmap back into RLE8 with the viewer's palette; in the import
// mode the opener takes the bitmap back.

#include "core/model/gamecontext.h"
#include "gui/common/appservices.h"

#include <QDialog>
#include <QImage>
#include <array>

class PixelCanvas;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Viewer, Import };

    explicit TForm2(AppServices& services, QWidget* parent = nullptr);

    /// Viewer mode: the bitmap and offsets of a picture, the viewer's palette
    /// (this window's own palette is kept aside until endSession) and the
    /// caption suffix " - N". Runs Initial and Drawpallet.
    void openForViewer(const QImage& bitmap, int xOffset, int yOffset, const PaletteTable& viewerPalette,
                       int pictureNumber);
    /// Import mode: the selection's bitmap, drawn with this window's palette.
    void openForImport(const QImage& bitmap);
    /// Restores the palette kept aside by openForViewer; safe to call twice.
    void endSession();

    bool pictureStored() const { return m_stored; }
    /// The RLE8 bytes made by "保存当前贴图" in the viewer mode.
    const QByteArray& storedPicture() const { return m_storedPicture; }

    // Commands, as the user triggers them.
    void Initial();
    void display();
    void Drawpallet();
    void Button1Click();  // 复制到剪切板
    void Button2Click();  // 从剪切板复制
    void Button3Click();  // 保存当前贴图
    void Button4Click();  // 自定义颜色
    void Button5Click();  // 确认宽高
    void Button6Click();  // 水平翻转
    void Button7Click();  // 上下翻转
    void Button8Click();  // 逆时针转90
    void Button9Click();  // 顺时针转90
    void setZoom(int zoom);
    void wheelZoom(int steps);
    /// Mouse on the picture at bitmap pixel `pixel` with `buttons` down.
    void Image1Mouse(QPoint pixel, Qt::MouseButtons buttons);
    /// Click on the palette grid at grid pixel `at`.
    void Image2Click(QPoint at);
    void setCurrentColor(QRgb color);

    // State, named as the window's fields.
    QImage bitmap;
    Mode mode = Mode::Import;
    int xOffset = 0, yOffset = 0;
    int zoom = 1;
    QRgb currentColor = 0xFF000000;
    PaletteTable palette;
    int paletteCount = 256;
    int tempindex = 0;

    // Controls.
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Image2 = nullptr;  // the palette grid
    QLabel* Image3 = nullptr;  // the current colour swatch
    std::array<QToolButton*, 4> SpeedButtons{};
    QScrollArea* ScrollBox1 = nullptr;
    PixelCanvas* Image1 = nullptr;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildUi();
    QWidget* buildSidePanel();
    QWidget* buildSizePanel();
    QWidget* buildToolButtons();
    void toolToggled(int tool, bool down);
    int downTool() const;
    void showSizeFields();
    void replaceBitmap(const QImage& image);
    bool readInt(QLineEdit* edit, int& value);

    AppServices& m_services;
    bool m_stored = false;
    QByteArray m_storedPicture;
    bool m_paletteKept = false;
    PaletteTable m_keptPalette;
    int m_keptCount = 256;
};
