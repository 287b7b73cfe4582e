/*
 * Prepares a picture for import into a picture group. A picked image, or each frame of a GIF, is
 * read into m_working with a key colour. It is shown with the selection rectangle outlined. The
 * selection changes through the typed boxes, stepping, or left-button dragging, and dragging is
 * redrawn by a timer. A left click with both the transparency and pick boxes checked takes the key
 * colour from the picture. The pixel editor edits a copy of the selected part and paints it back.
 * The palette comes from the configured file or a chosen col file. The import job runs on a
 * JobThread whose progress and finish signals come back to this window.
 */
#include "gui/pictures/imageimportwindow.h"
#include "gui/common/dialogfolders.h"
#include "core/model/jobthread.h"
#include "core/model/logging.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/palettematch.h"
#include "core/pictures/picturelist.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/pictures/picturefilespicker.h"
#include "gui/pictures/pixeleditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Left and top accept 0..32767 and width and height 1..32767. Offsets accept -32768..32767.
constexpr int kMaxCoordinate = 32767;  // the picture header stores 16-bit values

} // namespace

// buildUi must come first, since loadConfiguredPalette reads m_files and showSelectionFields fills
// the boxes it creates.
ImageImportWindow::ImageImportWindow(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("ImageImportWindow"));
    setWindowTitle(QStringLiteral("图片导入"));
    // The default runs the pixel editor modally and returns its result; tests can replace it.
    execEditor = [](PixelEditor& editor) { return editor.exec(); };
    buildUi();
    loadConfiguredPalette();
    showSelectionFields();
    m_import = new JobThread(this);
    // The reported count goes straight into the bar, whose range startImport sets to the number of
    // frames.
    connect(m_import, &JobThread::progressed, this, [this](qint64 done) { m_progress->setValue(int(done)); });
    connect(m_import, &JobThread::finished, this, &ImageImportWindow::importDone);
}

// The game's palette, which the palette box starts with.
void ImageImportWindow::loadConfiguredPalette()
{
    const QString path = m_files->palettePath();
    // With no configured palette, or one that cannot be read, the current palette is kept. A read
    // failure is only logged, without a message.
    if (path.isEmpty())
        return;
    QString reason;
    PaletteTable read;
    if (!readPaletteFile(path, read, &reason)) {
        qCWarning(lcPictures).noquote() << "reading palette" << path << ":" << reason;
        return;
    }
    m_palette = read;
    m_paletteCount = read.count;  // a short palette offers only the colours it holds
}

void ImageImportWindow::openRoutedFile(const QString& path)
{
    picDisplay(path);
}

// A palette chosen with "读取col文件" that cannot be read leaves the one in use.
bool ImageImportWindow::takePalette(const QString& path)
{
    PaletteTable read;
    QString reason;
    if (!readPaletteFile(path, read, &reason)) {
        qCWarning(lcPictures).noquote() << "reading palette" << path << ":" << reason;
        m_services.prompts.message(QStringLiteral("读取失败！"));
        return false;
    }
    m_palette = read;
    // A chosen palette always offers all 256 entries, unlike the configured one, which is limited
    // to its own count.
    m_paletteCount = 256;
    return true;
}

void ImageImportWindow::chooseConfiguredGroup(int index)
{
    m_files->chooseConfiguredGroup(index);
}

void ImageImportWindow::choosePicture()
{
    const QString path = DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("image"), QString(), QStringLiteral("JPG,PNG,BMP,GIF|*.Jpeg;*.Jpg;*.bmp;*.PNG;*.gif|All files (*.*)|*.*"), m_picturePath);
    if (!path.isEmpty())
        picDisplay(path);
}

void ImageImportWindow::picDisplay(const QString& path)
{
    ImportSource source;
    QString reason;
    if (!readImportSource(localPath(path), source, &reason)) {
        // The picture shown and its settings stay as they were.
        qCWarning(lcPictures).noquote() << "opening picture" << path << ":" << reason;
        m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    // The path is remembered only after a successful read, and the next open dialog is given it.
    m_picturePath = path;
    takeSource(std::move(source));
    showPictureState();
    // The note appears only for a GIF with more than one frame.
    if (m_gifLoaded && m_gifFrames.size() > 1)
        m_services.prompts.message(QStringLiteral("GIF图片只显示第一帧，所有帧设置同第一帧，都可导入！"));
}

// The working bitmap and key colour by the file's kind; a GIF keeps its frames.
void ImageImportWindow::takeSource(ImportSource&& source)
{
    // A GIF's frames move into m_gifFrames, each with the source key. For other kinds, both lists
    // are left empty and the import uses m_working alone.
    m_gifLoaded = source.kind == ImportFileKind::Gif;
    m_gifFrames.clear();
    m_frameKeys.clear();
    if (m_gifLoaded) {
        m_gifFrames = std::move(source.frames);
        m_frameKeys.assign(m_gifFrames.size(), source.keyColour);
    }
    // For a GIF the first frame must be read from m_gifFrames, because source.frames has been
    // moved from. Either list must hold at least one frame for front().
    const QImage& first = m_gifLoaded ? m_gifFrames.front() : source.frames.front();
    m_working = frameOverKey(first, source.keyColour);
    // PNG and GIF turn transparency on; other kinds leave the box as the user set it.
    if (source.kind == ImportFileKind::Png || m_gifLoaded)
        m_transparent->setChecked(true);
    setKeyColour(source.keyColour);
}

void ImageImportWindow::showPictureState()
{
    // A new picture resets the selection against its size and zeroes the offsets.
    m_selection.reset(m_working.size());
    m_xOffset = m_yOffset = 0;
    showSelectionFields();
    drawSquare();
}

void ImageImportWindow::showSelectionFields()
{
    m_leftEdit->setText(QString::number(m_selection.left()));
    m_topEdit->setText(QString::number(m_selection.top()));
    m_widthEdit->setText(QString::number(m_selection.width()));
    m_heightEdit->setText(QString::number(m_selection.height()));
    m_xOffsetEdit->setText(QString::number(m_xOffset));
    m_yOffsetEdit->setText(QString::number(m_yOffset));
}

QImage ImageImportWindow::shownPicture() const
{
    return m_picture->image();
}

void ImageImportWindow::drawSquare()
{
    // This clears the flag that movePicture sets while dragging, so the redraw it asks for counts
    // as done.
    m_frameStale = false;
    m_picture->setImage(withSelectionOutline(m_working, m_selection.rect()));
}

void ImageImportWindow::setKeyColour(uint32_t value)
{
    // Only the low 24 bits are kept; for example, 0xFF00FF00 becomes 0x00FF00.
    m_keyColour = value & 0xFFFFFF;
    m_keyText->setText(keyColourText(m_keyColour));
}

void ImageImportWindow::stepSelection(int dx, int dy)
{
    if (m_working.isNull())
        return;
    // Only an axis with a non-zero step moves.
    if (dx != 0)
        m_selection.stepLeft(dx);
    if (dy != 0)
        m_selection.stepTop(dy);
    showSelectionFields();
    drawSquare();
}

// A typed integer within low..high; otherwise the user is told and false.
bool ImageImportWindow::readField(QLineEdit* edit, int low, int high, int& value)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 12 " reads as 12. Text that is not a number, or lies
    // outside low..high, gives a message and puts the focus in that box.
    const int read = edit->text().trimmed().toInt(&ok);
    if (ok && read >= low && read <= high) {
        value = read;
        return true;
    }
    m_services.prompts.message(QStringLiteral("“%1”不是有效的数值！").arg(edit->text()));
    edit->setFocus();
    return false;
}

void ImageImportWindow::confirmSizeAndOffsets()
{
    if (m_working.isNull())
        return;
    int left = 0, top = 0, width = 0, height = 0, x = 0, y = 0;
    // Every box is read before anything changes, so a bad entry keeps the last accepted values.
    if (!readField(m_leftEdit, 0, kMaxCoordinate, left) || !readField(m_topEdit, 0, kMaxCoordinate, top)
        || !readField(m_heightEdit, 1, kMaxCoordinate, height) || !readField(m_widthEdit, 1, kMaxCoordinate, width)
        || !readField(m_xOffsetEdit, -kMaxCoordinate - 1, kMaxCoordinate, x)
        || !readField(m_yOffsetEdit, -kMaxCoordinate - 1, kMaxCoordinate, y))
        return;
    m_selection.setPosition(left, top);
    m_selection.setSize(width, height);
    m_xOffset = x;
    m_yOffset = y;
    // The boxes are refilled from the selection, so they show what it holds after being set.
    showSelectionFields();
    drawSquare();
}

void ImageImportWindow::pressPicture(QPoint pos, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || m_working.isNull())
        return;
    // A click outside the picture picks nothing. The new key is copied to every GIF frame; for
    // other kinds m_frameKeys is empty and the fill does nothing.
    if (m_transparent->isChecked() && m_pickKey->isChecked()) {
        if (!m_working.rect().contains(pos))
            return;
        setKeyColour(colorValue(m_working.pixel(pos)));
        std::fill(m_frameKeys.begin(), m_frameKeys.end(), m_keyColour);
        return;
    }
    m_dragging = true;
    m_dragFrom = pos;
    m_frameTimer->start();
}

void ImageImportWindow::movePicture(QPoint pos)
{
    if (!m_dragging)
        return;
    // The selection moves by the step since the last move. For example, going from (10,10) to
    // (13,8) moves it by (3,-2). m_dragFrom is then updated so each step is counted once.
    m_selection.moveBy(pos.x() - m_dragFrom.x(), pos.y() - m_dragFrom.y());
    m_dragFrom = pos;
    // A drag moves the selection without resizing it, so only the left and top boxes change.
    m_leftEdit->setText(QString::number(m_selection.left()));
    m_topEdit->setText(QString::number(m_selection.top()));
    m_frameStale = true;  // frameTimer redraws, so a fast drag does not repaint on every move
}

void ImageImportWindow::releasePicture(QPoint, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    // Stopping the timer and drawing once more makes the outline match the final position.
    m_frameTimer->stop();
    drawSquare();
}

PixelEditor* ImageImportWindow::pixelEditor()
{
    // A kept editor form is preferred. Otherwise one owned by this window is created once and
    // reused.
    if (auto* kept = m_services.keptForm<PixelEditor>())
        return kept;
    if (!m_ownEditor)
        m_ownEditor = std::make_unique<PixelEditor>(m_services, this);
    return m_ownEditor.get();
}

void ImageImportWindow::editSelection()
{
    if (m_working.isNull())
        return;
    // The rectangle is taken before editing, and the result is painted back into that same
    // rectangle.
    const QRect rect = m_selection.rect();
    PixelEditor* editor = pixelEditor();
    editor->setImportPalette(m_palette, m_paletteCount);
    editor->openForImport(m_working.copy(rect));
    execEditor(*editor);
    if (editor->pictureStored() && !editor->bitmap().isNull()) {
        // The edited bitmap's top-left part goes back into the rectangle; the picture keeps its size.
        QPainter painter(&m_working);
        // Clipping keeps a larger bitmap inside the rectangle. A smaller one leaves the rest of
        // the rectangle as it was.
        painter.setClipRect(rect);
        painter.drawImage(rect.topLeft(), editor->bitmap());
    }
    // The redraw runs even when nothing was stored.
    drawSquare();
}
