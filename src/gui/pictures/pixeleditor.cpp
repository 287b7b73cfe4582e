#include "gui/pictures/pixeleditor.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/pictures/pixelcanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString kViewerHint = QStringLiteral("为与游戏调色板颜色区分，透明色仍使用墨绿色背景。");
constexpr int kPaletteCell = 12;

QString conversionError(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

TForm2::TForm2(AppServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QStringLiteral("贴图编辑"));
    palette = services.ctx.paletteTable;
    buildUi();
}

void TForm2::openForViewer(const QImage& picture, int x, int y, const PaletteTable& viewerPalette, int pictureNumber)
{
    endSession();
    m_keptPalette = palette;
    m_keptCount = paletteCount;
    m_paletteKept = true;
    palette = viewerPalette;
    paletteCount = 256;
    mode = Mode::Viewer;
    bitmap = picture;
    xOffset = x;
    yOffset = y;
    setWindowTitle(QStringLiteral("贴图编辑 - %1").arg(pictureNumber));
    Initial();
    Drawpallet();
    showSizeFields();
}

void TForm2::openForImport(const QImage& picture)
{
    endSession();
    mode = Mode::Import;
    bitmap = picture;
    setWindowTitle(QStringLiteral("贴图编辑"));
    Initial();
    Drawpallet();
}

void TForm2::endSession()
{
    if (!m_paletteKept)
        return;
    palette = m_keptPalette;
    paletteCount = m_keptCount;
    m_paletteKept = false;
}

void TForm2::Initial()
{
    tempindex = 0;
    m_stored = false;
    m_storedPicture.clear();
    if (!bitmap.isNull() && bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    const bool viewer = mode == Mode::Viewer;
    Panel2->setVisible(viewer);
    Label7->setText(viewer ? kViewerHint : QString());
    SpeedButtons[3]->setVisible(viewer);
    if (!viewer)
        SpeedButtons[3]->setChecked(false);
    zoom = 1;
    ComboBox1->setCurrentIndex(0);
    Image1->setBitmap(&bitmap);
    display();
    setCurrentColor(currentColor);
}

void TForm2::display()
{
    Image1->setZoom(zoom);
    Image1->setCross(mode == Mode::Viewer && CheckBox1->isChecked(), xOffset, yOffset);
    Image1->refresh();
}

void TForm2::Drawpallet()
{
    QImage grid(16 * kPaletteCell, 16 * kPaletteCell, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter p(&grid);
    for (int i = 0; i < std::min(paletteCount, 256); ++i)
        p.fillRect((i % 16) * kPaletteCell, (i / 16) * kPaletteCell, kPaletteCell, kPaletteCell, QColor(palette.argb(i)));
    p.end();
    Image2->setPixmap(QPixmap::fromImage(grid));
}

void TForm2::setCurrentColor(QRgb color)
{
    currentColor = 0xFF000000u | color;
    QPixmap swatch(Image3->size().isEmpty() ? QSize(40, 24) : Image3->size());
    swatch.fill(QColor(currentColor));
    Image3->setPixmap(swatch);
}

void TForm2::Image2Click(QPoint at)
{
    if (at.x() < 0 || at.y() < 0)
        return;
    const int column = at.x() / kPaletteCell, row = at.y() / kPaletteCell;
    const int i = row * 16 + column;
    if (column < 16 && row < 16 && i < paletteCount)
        setCurrentColor(palette.argb(i));
}

int TForm2::downTool() const
{
    for (int i = 0; i < 4; ++i)
        if (SpeedButtons[size_t(i)]->isChecked() && !SpeedButtons[size_t(i)]->isHidden())
            return i;
    return -1;
}

void TForm2::toolToggled(int tool, bool down)
{
    if (!down) {
        if (tool == 2)
            Image1->setToolTip(QString());
        return;
    }
    for (int i = 0; i < 4; ++i)  // at most one tool down; clicking it again lifts it
        if (i != tool)
            SpeedButtons[size_t(i)]->setChecked(false);
    Image1->setToolTip(tool == 2 ? QStringLiteral("鼠标左键拾取，右键绘图") : QString());
}

void TForm2::Image1Mouse(QPoint pixel, Qt::MouseButtons buttons)
{
    if (!bitmap.valid(pixel))
        return;
    auto pick = [&] { setCurrentColor(bitmap.pixel(pixel)); };
    auto paint = [&] {
        bitmap.setPixel(pixel, currentColor);
        Image1->update(QRect(pixel * zoom, QSize(zoom, zoom)));
    };
    switch (downTool()) {
    case 0: paint(); break;
    case 1: pick(); break;
    case 2:
        if (buttons & Qt::LeftButton)
            pick();
        else if (buttons & Qt::RightButton)
            paint();
        break;
    case 3:
        replaceColor(bitmap, bitmap.pixel(pixel), TransparentKeyColor);
        display();
        break;
    default: break;
    }
}

void TForm2::Button1Click()
{
    if (!bitmap.isNull())
        QApplication::clipboard()->setImage(bitmap);
}

void TForm2::Button2Click()
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    replaceBitmap(pasted.convertToFormat(QImage::Format_RGB32));
}

void TForm2::Button3Click()
{
    if (mode == Mode::Viewer) {
        m_storedPicture = EncodeRLE8(bitmap, bitmap.rect(), RLE8Transparency::KeyColor, TransparentKeyColor, xOffset,
                                     yOffset, palette, 256);
    }
    m_stored = true;
    accept();
}

void TForm2::Button4Click()
{
    const QString shown = colorHexText(currentColor);
    const std::optional<QString> answer =
        m_services.prompts.inputText(QStringLiteral("自定义颜色"), QStringLiteral("请以十六进制方式输入（RGB）"), shown);
    if (!answer)
        return;
    const std::optional<QRgb> color = colorFromHexText(*answer);
    if (!color) {
        m_services.prompts.message(conversionError(*answer));
        return;
    }
    if ((*color & 0xFFFFFF) != (currentColor & 0xFFFFFF))
        setCurrentColor(*color);
}

bool TForm2::readInt(QLineEdit* edit, int& value)
{
    bool ok = false;
    value = edit->text().trimmed().toInt(&ok);
    if (!ok)
        m_services.prompts.message(conversionError(edit->text()));
    return ok;
}

void TForm2::Button5Click()
{
    int w, h, x, y;
    if (!readInt(Edit1, w) || !readInt(Edit2, h) || !readInt(Edit3, x) || !readInt(Edit4, y))
        return;
    xOffset = x;
    yOffset = y;
    replaceBitmap(resizedBitmap(bitmap, w, h));
}

void TForm2::Button6Click() { replaceBitmap(mirroredLeftRight(bitmap)); }
void TForm2::Button7Click() { replaceBitmap(mirroredTopBottom(bitmap)); }

void TForm2::Button8Click()
{
    std::swap(xOffset, yOffset);  // exchanged, not recomputed
    replaceBitmap(rotatedCounterClockwise(bitmap));
}

void TForm2::Button9Click()
{
    std::swap(xOffset, yOffset);
    replaceBitmap(rotatedClockwise(bitmap));
}

void TForm2::replaceBitmap(const QImage& image)
{
    bitmap = image;
    Image1->setBitmap(&bitmap);
    showSizeFields();
    display();
}

void TForm2::showSizeFields()
{
    Edit1->setText(QString::number(bitmap.width()));
    Edit2->setText(QString::number(bitmap.height()));
    Edit3->setText(QString::number(xOffset));
    Edit4->setText(QString::number(yOffset));
}

void TForm2::setZoom(int z)
{
    const int at = ComboBox1->findText(QString::number(z));
    if (at >= 0 && at != ComboBox1->currentIndex())
        ComboBox1->setCurrentIndex(at);  // runs display through the combo's signal
    zoom = ComboBox1->currentText().toInt();
    display();
}

void TForm2::wheelZoom(int steps)
{
    // Wheel up steps to the previous item, wheel down to the next, as in the list.
    const int at = std::clamp(ComboBox1->currentIndex() - steps, 0, ComboBox1->count() - 1);
    setZoom(ComboBox1->itemText(at).toInt());
}

void TForm2::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        wheelZoom(steps);
    event->accept();
}
