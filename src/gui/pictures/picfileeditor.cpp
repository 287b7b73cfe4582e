/*
 * Implements the .pic editor's display and picture commands: opening a file, tracking the current
 * picture and the strip window, drawing the large view and the six-slot thumbnail strip, and the
 * offset, transparent-colour, clipboard, range-offset and delete commands. Each command that
 * alters m_pics runs its change through changePictures, so it becomes one undo step, and then
 * calls showCurrent. showCurrent refills the controls under m_filling, redraws the strip and
 * rebuilds m_view before bmpToImage paints it. openFile must pass m_undo->settleBeforeReplacing
 * before anything is replaced, and it bumps m_generation so an add still waiting can tell that the
 * file changed.
 */
#include "gui/pictures/picfileeditor.h"
#include "core/maps/mapoverlays.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/pictures/damagedmark.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/picfile.h"
#include "core/pictures/picops.h"
#include "core/pictures/picturehealth.h"
#include "gui/common/dialogfolders.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/common/undobuttons.h"

#include <QPushButton>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

namespace {

// drawSmallimg and hoverStrip both divide the strip width by this count, so slot k shows picture
// m_stripStart + k.
constexpr int kStripSlots = 6;

} // namespace

PicFileEditor::PicFileEditor(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("PicFileEditor"));
    buildUi();
    // The undo stack's save callback is writeFile, so the close question's save follows the same
    // path as the save button.
    m_undo = new EditorUndo(this, services.prompts, [this] { return writeFile(); });
    // Button9 is the save button made in buildCommandButtons, so buildUi has to run first for
    // findChild to find it.
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("Button9")), *m_undo);
    // Shows the empty state: with no pictures hasCurrent is false, the view is a white 200x200
    // image and the number box's range is 0..0.
    showCurrent();
}

void PicFileEditor::openRoutedFile(const QString& path)
{
    openFile(path);
    // Set after openFile, so the dialog starts at the routed file even when reading it failed.
    m_dialogPath = path;
}

void PicFileEditor::openFile(const QString& filename)
{
    // With unsaved changes the user is asked first; a refusal leaves the open file and its history
    // untouched.
    if (!m_undo->settleBeforeReplacing())
        return;
    // Reading into a local vector keeps m_pics unchanged when the read fails.
    std::vector<TPicdata> read;
    QString reason;
    if (!readPicFile(localPath(filename), read, &reason)) {
        // The pictures shown stay, and so does whether they came from a file.
        qCWarning(lcPictures).noquote() << "opening" << filename << ":" << reason;
        m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    m_pics = std::move(read);
    m_filePath = localPath(filename);
    // An addPictures still waiting on its dialog compares this counter and drops its pictures when
    // it has changed.
    ++m_generation;
    m_loadState.setLoaded(true);
    // checkDamage receives the pictures re-encoded by picFileBytes under the file's path, together
    // with the configured game path.
    FileBatch save;
    save.add(localPath(filename), picFileBytes(m_pics));
    m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
    // The history is reset only once the new pictures are in place.
    m_undo->resetAfterLoad();
    // Back to picture 0 and the strip's start, since indices from the previous file may exceed the
    // new count.
    m_current = 0;
    m_stripStart = 0;
    showCurrent();
}

void PicFileEditor::chooseFile()
{
    // m_dialogPath seeds the dialog, so it reopens at the last file chosen or routed.
    const QString path = folders().openFile(QStringLiteral("pic"), QString(),
                                            QStringLiteral("Pic files (*.Pic)|*.Pic|All files (*.*)|*.*"), m_dialogPath);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    m_dialogPath = path;
    openFile(path);
}

QImage PicFileEditor::shownView() const
{
    return m_viewImage->image();
}

QImage PicFileEditor::shownStrip() const
{
    return m_strip->image();
}

// Spin boxes, flag, strip and view follow the current picture.
void PicFileEditor::showCurrent()
{
    // m_filling makes selectPicture and changeField ignore the valueChanged and toggled signals
    // these setters raise, so refreshing the controls records no undo step and does not re-enter.
    m_filling = true;
    const int count = int(m_pics.size());
    // With no pictures the range is 0..0: a count of 0 gives max(0, -1) = 0.
    m_number->setRange(0, std::max(0, count - 1));
    m_number->setValue(m_current);
    // A default picture fills the controls when m_current is out of range, as after every picture
    // was deleted.
    const TPicdata none;
    const TPicdata& p = hasCurrent() ? m_pics[size_t(m_current)] : none;
    m_xOffset->setValue(p.xs);
    m_yOffset->setValue(p.ys);
    // Only the stored value 1 shows as checked; any other value shows unchecked.
    m_blackBackground->setChecked(p.blackground == 1);
    m_filling = false;
    // Both the strip and the view read m_pics directly, not the controls.
    drawSmallimg();
    readNowPicToBmp();
}

void PicFileEditor::selectPicture(int n)
{
    // Out-of-range numbers, and signals raised while showCurrent fills the controls, are ignored.
    if (m_filling || n < 0 || n >= int(m_pics.size()))
        return;
    m_current = n;
    showCurrent();
}

void PicFileEditor::readNowPicToBmp()
{
    // m_view is null without a current picture; bmpToImage then shows a white placeholder.
    m_view = hasCurrent() ? picOverWhite(m_pics[size_t(m_current)]) : QImage();
    bmpToImage();
}

// The view with the offset marker: the map editors' tile diamond whose bottom
// corner is the anchor, so a modder sees where the picture stands on a tile.
void PicFileEditor::bmpToImage()
{
    // The marks are painted onto an RGB32 copy, so m_view, used for copying and colour picking,
    // stays unmarked.
    QImage shown = m_view.isNull() ? QImage(200, 200, QImage::Format_RGB32) : m_view.convertToFormat(QImage::Format_RGB32);
    if (m_view.isNull())
        shown.fill(Qt::white);
    // Data that picDataHealth reports as damaged gets the red mark over the whole view, beneath
    // the offset marker.
    if (hasCurrent() && picDataHealth(m_pics[size_t(m_current)].data).damaged()) {
        QPainter p(&shown);
        drawDamagedMark(p, shown.rect(), Qt::red, Qt::white);
    }
    // The stored offsets are used as image pixel coordinates: xs=40, ys=80 anchors the marker at
    // (40,80).
    if (hasCurrent())
        drawSquare(shown, QPoint(m_pics[size_t(m_current)].xs, m_pics[size_t(m_current)].ys), CursorColour);
    m_viewImage->setImage(shown);
}

void PicFileEditor::drawSmallimg()
{
    // The strip image is rebuilt at the widget's current size on every draw, which is why a resize
    // of the strip redraws it.
    m_stripImage = QImage(m_strip->size(), QImage::Format_RGB32);
    m_stripImage.fill(Qt::white);
    QPainter p(&m_stripImage);
    // Slots have equal integer widths: 400 pixels give 66-pixel slots and 4 unused pixels at the
    // right.
    const int slot = m_stripImage.width() / kStripSlots;
    for (int k = 0; k < kStripSlots; ++k) {
        const int n = m_stripStart + k;
        // The loop stops after the last picture, so the strip may show fewer than six.
        if (n >= int(m_pics.size()))
            break;
        const QImage img = picOverWhite(m_pics[size_t(n)]);
        if (picDataHealth(m_pics[size_t(n)].data).damaged()) {
            // Damaged data gets the mark, inset 2 pixels within its slot, instead of a thumbnail.
            drawDamagedMark(p, QRect(k * slot + 2, 2, slot - 4, m_stripImage.height() - 4), Qt::red, Qt::white);
        } else if (!img.isNull()) {
            // The thumbnail fits the slot less a 2-pixel margin per side, centred across and
            // aligned to the top.
            const QSize size = fitImzThumbnail(img.size(), QSize(slot - 4, m_stripImage.height() - 4));
            p.drawImage(QRect(QPoint(k * slot + 2 + (slot - 4 - size.width()) / 2, 2), size), img);
        }
        // The number on a white tag, readable over any picture.
        const QString number = QString::number(n);
        const QRect tag(k * slot + 2, 2, p.fontMetrics().horizontalAdvance(number) + 4, p.fontMetrics().height());
        p.fillRect(tag, Qt::white);
        p.setPen(Qt::darkGray);
        p.drawText(tag, Qt::AlignCenter, number);
    }
    // The hovered slot is framed whether or not a picture fills it.
    if (m_hoverSlot >= 0) {
        p.setPen(Qt::red);
        p.drawRect(m_hoverSlot * slot, 0, slot - 1, m_stripImage.height() - 1);
    }
    p.end();
    m_strip->setImage(m_stripImage);
}

void PicFileEditor::hoverStrip(QPoint pos)
{
    // max(1, ...) avoids a division by zero when the strip is narrower than six pixels.
    const int slot = std::max(1, m_strip->width() / kStripSlots);
    // Positions past the last whole slot, and the (-1,-1) sent on leaving, give -1: with width 400
    // and 66-pixel slots, x=397 lies past 396 and clears the hover.
    const int k = pos.x() >= 0 && pos.x() < slot * kStripSlots ? pos.x() / slot : -1;
    // Redraws only when the slot changes, so moves within one slot cost nothing.
    if (k != m_hoverSlot) {
        m_hoverSlot = k;
        drawSmallimg();
    }
}

void PicFileEditor::clickStrip(QPoint pos)
{
    // The hover is recomputed first, so a click without a preceding move still picks the right
    // slot; selectPicture's range check rejects a click on an empty slot.
    hoverStrip(pos);
    if (m_hoverSlot >= 0)
        selectPicture(m_stripStart + m_hoverSlot);
}

void PicFileEditor::stripBack()
{
    if (m_stripStart > 0) {
        --m_stripStart;
        drawSmallimg();
    }
}

void PicFileEditor::stripForward()
{
    // The strip scrolls until the last picture sits in the first slot, not only to the last full
    // page.
    if (m_stripStart + 1 < int(m_pics.size())) {
        ++m_stripStart;
        drawSmallimg();
    }
}

void PicFileEditor::hoverView(QPoint pos)
{
    // The swatch previews colours only while the colour tool is on and the point lies inside the
    // picture.
    if (!m_colourTool->isChecked() || m_view.isNull() || !m_view.rect().contains(pos))
        return;
    m_colourSwatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                      .arg(QColor(m_view.pixel(pos)).name()));
}

void PicFileEditor::clickView(QPoint pos)
{
    if (!hasCurrent())
        return;
    TPicdata& p = m_pics[size_t(m_current)];
    // The offset tool is tested first; with neither tool on, a click does nothing.
    if (m_offsetTool->isChecked()) {
        // The lambda holds p by reference, which stays valid because the change only assigns
        // fields and never resizes m_pics.
        changePictures(QStringLiteral("选择偏移点"), [&] {
            p.xs = pos.x();
            p.ys = pos.y();
        });
        showCurrent();
    } else if (m_colourTool->isChecked() && !m_view.isNull() && m_view.rect().contains(pos)) {
        // The picked colour is flagged as chosen only for the duration of the change; clearing it
        // right after means a later saveToData without a fresh pick sets no transparent colour.
        m_transparentColour = m_view.pixel(pos);
        m_transparentChosen = true;
        // Updates the swatch to show the picked colour.
        hoverView(pos);
        changePictures(QStringLiteral("选择透明色"), [&] { makePicColourTransparent(p, m_transparentColour); });
        m_transparentChosen = false;
        showCurrent();
    }
}

void PicFileEditor::saveToData(const QImage& PBMP)
{
    if (!hasCurrent())
        return;
    TPicdata& p = m_pics[size_t(m_current)];
    // The image is always stored as PNG bytes, with a transparent colour only when one is flagged;
    // pictype 1 is what saveCurrentAs treats as PNG.
    p.data = imageToPngBytes(PBMP, m_transparentChosen ? std::optional<QRgb>(m_transparentColour) : std::nullopt);
    p.pictype = 1;
    m_transparentChosen = false;
}

void PicFileEditor::copyToClipboard()
{
    // Copies the picture over white without the marker.
    if (!m_view.isNull())
        QGuiApplication::clipboard()->setImage(m_view);
}

void PicFileEditor::pasteFromClipboard()
{
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull() || !hasCurrent())
        return;
    // A paste never reuses a colour picked earlier.
    m_transparentChosen = false;
    changePictures(QStringLiteral("从剪切板复制"), [&] { saveToData(img); });
    showCurrent();
}

void PicFileEditor::setRangeOffsets()
{
    bool okFrom = false, okTo = false;
    // Both ends must parse as integers after trimming, or nothing happens; the offsets applied are
    // the spin boxes' current values.
    const int from = m_rangeFrom->text().trimmed().toInt(&okFrom);
    const int to = m_rangeTo->text().trimmed().toInt(&okTo);
    if (!okFrom || !okTo)
        return;
    changePictures(QStringLiteral("批量设置偏移"),
                   [&] { setPicOffsets(m_pics, from, to, m_xOffset->value(), m_yOffset->value()); });
    showCurrent();
}

void PicFileEditor::selectAll()
{
    m_rangeFrom->setText(QStringLiteral("0"));
    // For an empty list the range becomes 0..0.
    m_rangeTo->setText(QString::number(std::max(0, int(m_pics.size()) - 1)));
}

void PicFileEditor::deleteCurrent()
{
    if (!hasCurrent())
        return;
    // The lambda reads m_current when changePictures runs it.
    changePictures(QStringLiteral("删除当前"), [this] { m_pics.erase(m_pics.begin() + m_current); });
    // Clamps into the shorter list: deleting index 4 of 5 leaves 4 pictures and makes index 3
    // current; an emptied list gives 0.
    m_current = std::min(m_current, std::max(0, int(m_pics.size()) - 1));
    m_stripStart = std::min(m_stripStart, std::max(0, int(m_pics.size()) - 1));
    showCurrent();
}
