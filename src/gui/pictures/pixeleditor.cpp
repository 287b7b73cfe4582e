/*
 * Dialog that edits one bitmap in one of two modes. Viewer mode takes a group picture with its
 * offsets and the viewer's palette, shows the size panel, the offset cross and the transparency
 * tool, and on store encodes the bitmap as RLE8 into m_storedPicture; Import mode edits a picture
 * without these. openForViewer keeps the editor's own palette aside, and endSession puts it back
 * at the next opening. Pixel edits are grouped into strokes by beginStroke and endStroke,
 * whole-bitmap edits go through changeBitmap, and EditorUndo saves through storeQuietly.
 */
#include "gui/pictures/pixeleditor.h"
#include "core/model/integertext.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/pixeledit.h"
#include "core/pictures/rle8.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/clicklabel.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/common/undobuttons.h"

#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QTransform>
#include <QWheelEvent>

namespace {

const QString kViewerHint = QStringLiteral("为与游戏调色板颜色区分，透明色仍使用墨绿色背景。");
constexpr int kPaletteCell = 12;

} // namespace

PixelEditor::PixelEditor(AppServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("PixelEditor"));
    setWindowTitle(QStringLiteral("贴图编辑"));
    // Saving from the undo helper goes through storeQuietly, which stores without closing the
    // dialog.
    m_undo = new EditorUndo(this, services.prompts, [this] { return storeQuietly(); });
    m_palette = services.ctx.pictures.paletteTable;
    buildUi();
    // Looks up the button named Button3 that buildUi made, so this must run after buildUi.
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("Button3")), *m_undo);
}

void PixelEditor::openForViewer(const QImage& picture, int x, int y, const PaletteTable& viewerPalette, int pictureNumber,
                           bool faithful)
{
    // Restores a palette kept by an earlier viewer session first, so what is kept next is the
    // editor's own palette and not the previous viewer's.
    endSession();
    m_keptPalette = m_palette;
    m_keptCount = m_paletteCount;
    m_paletteKept = true;
    m_palette = viewerPalette;
    m_paletteCount = 256;
    m_mode = Mode::Viewer;
    m_bitmap = picture;
    m_xOffset = x;
    m_yOffset = y;
    // faithful becomes the load state that allowSave consults when storing.
    m_loadState.setLoaded(faithful);
    setWindowTitle(QStringLiteral("贴图编辑 - %1").arg(pictureNumber));
    initial();
    drawPallet();
    showSizeFields();
}

void PixelEditor::openForImport(const QImage& picture)
{
    endSession();
    m_mode = Mode::Import;
    m_bitmap = picture;
    m_loadState.setLoaded(true);
    setWindowTitle(QStringLiteral("贴图编辑"));
    initial();
    drawPallet();
}

void PixelEditor::setImportPalette(const PaletteTable& palette, int count)
{
    m_palette = palette;
    m_paletteCount = count;
    drawPallet();
}

void PixelEditor::endSession()
{
    if (!m_paletteKept)
        return;
    m_palette = m_keptPalette;
    m_paletteCount = m_keptCount;
    m_paletteKept = false;
}

void PixelEditor::initial()
{
    m_stroking = false;
    m_strokeBefore = QImage();
    m_undo->resetAfterLoad();
    m_tempindex = 0;
    m_stored = false;
    m_storedPicture.clear();
    // Kept in RGB32 so pixel reads and setPixel work in opaque QRgb values, matching the colours
    // setCurrentColour produces.
    if (!m_bitmap.isNull() && m_bitmap.format() != QImage::Format_RGB32)
        m_bitmap = m_bitmap.convertToFormat(QImage::Format_RGB32);
    const bool viewer = m_mode == Mode::Viewer;
    m_sizePanel->setVisible(viewer);
    m_hint->setText(viewer ? kViewerHint : QString());
    holdHintHeights();
    // The transparency tool exists only in Viewer mode; in Import mode it is also unchecked so it
    // cannot stay down while hidden.
    m_tools[MakeTransparent]->setVisible(viewer);
    if (!viewer)
        m_tools[MakeTransparent]->setChecked(false);
    m_zoom = 1;
    m_zoomChoice->setCurrentIndex(0);
    m_canvas->setBitmap(&m_bitmap);
    display();
    setCurrentColour(m_currentColour);
}

void PixelEditor::display()
{
    m_canvas->setZoom(m_zoom);
    m_canvas->setCross(m_mode == Mode::Viewer && m_showOffset->isChecked(), m_xOffset, m_yOffset);
    m_canvas->refresh();
}

void PixelEditor::drawPallet()
{
    // 16 by 16 cells of 12 pixels make a 192x192 image; entries at or past m_paletteCount stay
    // white.
    QImage grid(16 * kPaletteCell, 16 * kPaletteCell, QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter p(&grid);
    for (int i = 0; i < std::min(m_paletteCount, 256); ++i)
        p.fillRect((i % 16) * kPaletteCell, (i / 16) * kPaletteCell, kPaletteCell, kPaletteCell,
                   QColor(m_palette.argb(i)));
    p.end();
    m_paletteGrid->setPixmap(QPixmap::fromImage(grid));
}

void PixelEditor::setCurrentColour(QRgb color)
{
    // Alpha is forced to FF, so a colour from hex text or the palette compares equal to RGB32
    // pixels.
    m_currentColour = 0xFF000000u | color;
    // Before layout the swatch may have no size yet, so a 40x24 pixmap is used.
    QPixmap swatch(m_swatch->size().isEmpty() ? QSize(40, 24) : m_swatch->size());
    swatch.fill(QColor(m_currentColour));
    m_swatch->setPixmap(swatch);
}

void PixelEditor::clickPalette(QPoint at)
{
    if (at.x() < 0 || at.y() < 0)
        return;
    const int column = at.x() / kPaletteCell, row = at.y() / kPaletteCell;
    // Example: a click at (30, 15) gives column 2, row 1, entry 18.
    const int i = row * 16 + column;
    if (column < 16 && row < 16 && i < m_paletteCount)
        setCurrentColour(m_palette.argb(i));
}

int PixelEditor::downTool() const
{
    // The first checked tool that is also visible; -1 when none is down.
    for (int i = 0; i < 4; ++i)
        if (m_tools[size_t(i)]->isChecked() && !m_tools[size_t(i)]->isHidden())
            return i;
    return -1;
}

void PixelEditor::chooseTool(Tool tool, bool down)
{
    m_tools[size_t(tool)]->setChecked(down);
}

void PixelEditor::toolToggled(int tool, bool down)
{
    if (!down) {
        if (tool == PickOrPaint)
            m_canvas->setToolTip(QString());
        return;
    }
    for (int i = 0; i < 4; ++i)  // at most one tool down; clicking it again lifts it
        if (i != tool)
            m_tools[size_t(i)]->setChecked(false);
    m_canvas->setToolTip(tool == PickOrPaint ? QStringLiteral("鼠标左键拾取，右键绘图") : QString());
}

void PixelEditor::pressPicture(QPoint pixel, Qt::MouseButtons buttons)
{
    if (!m_bitmap.valid(pixel))
        return;
    auto pick = [&] { setCurrentColour(m_bitmap.pixel(pixel)); };
    // When the canvas signalled strokeStarted a stroke is already open; a bare call to this slot
    // opens and closes its own one-pixel stroke.
    const bool ownStroke = !m_stroking;  // a press without the canvas's stroke signals
    if (ownStroke)
        beginStroke();
    auto paint = [&] {
        m_bitmap.setPixel(pixel, m_currentColour);
        // m_strokeRect gathers the pixels changed in the stroke, and only the touched zoom x zoom
        // block is repainted.
        m_strokeRect |= QRect(pixel, QSize(1, 1));
        m_canvas->update(QRect(pixel * m_zoom, QSize(m_zoom, m_zoom)));
    };
    switch (downTool()) {
    case Paint: paint(); break;
    case Pick: pick(); break;
    case PickOrPaint:
        if (buttons & Qt::LeftButton)
            pick();
        else if (buttons & Qt::RightButton)
            paint();
        break;
    case MakeTransparent:
        // Every pixel of the clicked colour becomes the key colour, so the whole bitmap counts as
        // changed.
        replaceColor(m_bitmap, m_bitmap.pixel(pixel), TransparentKeyColor);
        m_strokeRect = m_bitmap.rect();
        display();
        break;
    default: break;
    }
    if (ownStroke)
        endStroke();
}

void PixelEditor::copyToClipboard()
{
    if (!m_bitmap.isNull())
        QApplication::clipboard()->setImage(m_bitmap);
}

void PixelEditor::pasteFromClipboard()
{
    const QImage pasted = QApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    changeBitmap(QStringLiteral("从剪切板复制"), pasted.convertToFormat(QImage::Format_RGB32), m_xOffset, m_yOffset);
}

void PixelEditor::storePicture()
{
    if (storeQuietly())
        accept();
}

// Also the close question's "保存": the opener takes the picture as from the button.
bool PixelEditor::storeQuietly()
{
    // Closes an open stroke so its pixels are part of what gets stored and marked saved.
    endStroke();
    if (!m_loadState.allowSave(m_services.prompts))
        return false;
    if (m_mode == Mode::Viewer) {
        // Transparency is written as the key colour, together with both offsets and all 256 viewer
        // palette entries.
        m_storedPicture = encodeRLE8(m_bitmap, m_bitmap.rect(), RLE8Transparency::KeyColor, TransparentKeyColor,
                                     m_xOffset, m_yOffset, m_palette, 256);
    }
    // Import mode leaves m_storedPicture empty and only sets m_stored.
    m_stored = true;
    m_undo->markSaved();
    return true;
}

void PixelEditor::enterCustomColour()
{
    const QString shown = colorHexText(m_currentColour);
    const std::optional<QString> answer =
        m_services.prompts.inputText(QStringLiteral("自定义颜色"), QStringLiteral("请以十六进制方式输入（RGB）"), shown);
    if (!answer)
        return;
    const std::optional<QRgb> color = colorFromHexText(*answer);
    if (!color) {
        m_services.prompts.message(notAnIntegerMessage(*answer));
        return;
    }
    // Only the RGB part is compared, so re-entering the shown value changes nothing.
    if ((*color & 0xFFFFFF) != (m_currentColour & 0xFFFFFF))
        setCurrentColour(*color);
}

bool PixelEditor::readInt(QLineEdit* edit, int& value)
{
    int32_t n = 0;
    if (!readTypedInteger(edit->text().trimmed(), n, m_services.prompts))
        return false;
    value = n;
    return true;
}

void PixelEditor::applySize()
{
    int w, h, x, y;
    // Short-circuit: the first field that fails stops the rest from being read.
    if (!readInt(m_widthEdit, w) || !readInt(m_heightEdit, h) || !readInt(m_xOffsetEdit, x) || !readInt(m_yOffsetEdit, y))
        return;
    changeBitmap(QStringLiteral("确认宽高"), resizedBitmap(m_bitmap, w, h), x, y);
}

void PixelEditor::mirrorLeftRight()
{
    changeBitmap(QStringLiteral("水平翻转"), m_bitmap.mirrored(true, false), m_xOffset, m_yOffset);
}

void PixelEditor::mirrorTopBottom()
{
    changeBitmap(QStringLiteral("上下翻转"), m_bitmap.mirrored(false, true), m_xOffset, m_yOffset);
}

// The offsets are exchanged, not recomputed.
void PixelEditor::rotateCounterClockwise()
{
    changeBitmap(QStringLiteral("逆时针转90"), m_bitmap.transformed(QTransform().rotate(-90)), m_yOffset, m_xOffset);
}

void PixelEditor::rotateClockwise()
{
    changeBitmap(QStringLiteral("顺时针转90"), m_bitmap.transformed(QTransform().rotate(90)), m_yOffset, m_xOffset);
}

void PixelEditor::replaceBitmap(const QImage& image)
{
    m_bitmap = image;
    // Pointed at the member again after assignment, and the size fields follow the new bitmap.
    m_canvas->setBitmap(&m_bitmap);
    showSizeFields();
    display();
}

void PixelEditor::showSizeFields()
{
    m_widthEdit->setText(QString::number(m_bitmap.width()));
    m_heightEdit->setText(QString::number(m_bitmap.height()));
    m_xOffsetEdit->setText(QString::number(m_xOffset));
    m_yOffsetEdit->setText(QString::number(m_yOffset));
}

void PixelEditor::setZoom(int z)
{
    // A zoom missing from the list leaves the current entry, and m_zoom then comes from that entry
    // rather than from z.
    const int at = m_zoomChoice->findText(QString::number(z));
    if (at >= 0 && at != m_zoomChoice->currentIndex())
        m_zoomChoice->setCurrentIndex(at);  // runs display through the list's signal
    m_zoom = m_zoomChoice->currentText().toInt();
    display();
}

void PixelEditor::wheelZoom(int steps)
{
    // Wheel up steps to the previous item, wheel down to the next, as in the list.
    const int at = std::clamp(m_zoomChoice->currentIndex() - steps, 0, m_zoomChoice->count() - 1);
    setZoom(m_zoomChoice->itemText(at).toInt());
}

void PixelEditor::wheelEvent(QWheelEvent* event)
{
    // Wheeling over the dialog outside the canvas zooms too; the canvas accepts its own wheel
    // events and reports them through wheelStep instead.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        wheelZoom(steps);
    event->accept();
}
