/*
 * Keeps a list of pictures read from a .pic file and shows one at a time. The number box, the
 * offset boxes and the black-background check follow the current picture. The strip draws six
 * thumbnails from a movable start, and the large view draws the current picture with its damage
 * mark and offset marker. Edits run inside changePictures under a named step, and then showCurrent
 * redraws everything. m_filling is raised while the controls are filled, so their change handlers
 * do not write back. A new file replaces the list only after the undo helper has settled the
 * unsaved edits.
 */
#include "gui/pictures/picform.h"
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

// Number of thumbnail slots in the strip; each slot is the strip width divided by this.
constexpr int kStripSlots = 6;

} // namespace

TForm4::TForm4(AppServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("TForm4"));
    buildUi();
    // Made after buildUi so that the Button9 lookup below finds the save button; the helper is
    // given a callback that saves through writeFile.
    m_undo = new EditorUndo(this, services.prompts, [this] { return writeFile(); });
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("Button9")), *m_undo);
    // With no pictures this shows the empty state: the number range is 0 to 0 and the view is a
    // blank white image.
    showCurrent();
}

void TForm4::openRoutedFile(const QString& path)
{
    openfile(path);
    // Kept even when opening fails, so the next file dialog starts from this path.
    m_dialogPath = path;
}

void TForm4::openfile(const QString& filename)
{
    // Stops when the undo helper does not settle the unsaved edits, which leaves the current list
    // untouched.
    if (!m_undo->settleBeforeReplacing())
        return;
    std::vector<TPicdata> read;
    QString reason;
    if (!ReadPicFile(localPath(filename), read, &reason)) {
        // The pictures shown stay, and so does whether they came from a file.
        qCWarning(lcPictures).noquote() << "opening" << filename << ":" << reason;
        m_services.prompts.message(QStringLiteral("读取失败！"));
        return;
    }
    m_pics = std::move(read);
    m_filePath = localPath(filename);
    ++m_generation;
    m_loadState.setLoaded(true);
    // The damage check gets the file's bytes as rebuilt from the parsed pictures, keyed by its
    // local path.
    FileBatch save;
    save.add(localPath(filename), PicFileBytes(m_pics));
    m_loadState.checkDamage(save, m_services.ctx.config.run.gamepath, m_services.prompts);
    m_undo->resetAfterLoad();
    // Both go back to 0 because the old indexes may lie past the end of the new list.
    m_current = 0;
    m_stripStart = 0;
    showCurrent();
}

void TForm4::chooseFile()
{
    const QString path = folders().openFile(QStringLiteral("pic"), QString(),
                                            QStringLiteral("Pic files (*.Pic)|*.Pic|All files (*.*)|*.*"), m_dialogPath);
    if (path.isEmpty())
        return;
    m_dialogPath = path;
    openfile(path);
}

QImage TForm4::shownView() const
{
    return m_viewImage->image();
}

QImage TForm4::shownStrip() const
{
    return m_strip->image();
}

// Spin boxes, flag, strip and view follow the current picture.
void TForm4::showCurrent()
{
    m_filling = true;
    const int count = int(m_pics.size());
    // With an empty list the range is 0 to 0 rather than 0 to -1.
    m_number->setRange(0, std::max(0, count - 1));
    m_number->setValue(m_current);
    // When there is no current picture, the boxes and the flag take the values of a
    // default-constructed TPicdata.
    const TPicdata none;
    const TPicdata& p = hasCurrent() ? m_pics[size_t(m_current)] : none;
    m_xOffset->setValue(p.xs);
    m_yOffset->setValue(p.ys);
    m_blackBackground->setChecked(p.blackground == 1);
    // Cleared before drawing, so that edits the user makes later in the boxes are written back
    // again.
    m_filling = false;
    drawSmallimg();
    Readnowpictobmp();
}

void TForm4::selectPicture(int n)
{
    // Ignores the valueChanged that the number box sends while showCurrent fills it, and any
    // number outside the list.
    if (m_filling || n < 0 || n >= int(m_pics.size()))
        return;
    m_current = n;
    showCurrent();
}

void TForm4::Readnowpictobmp()
{
    m_view = hasCurrent() ? PicOverWhite(m_pics[size_t(m_current)]) : QImage();
    bmptoimage();
}

// The view with the offset marker: the map editors' tile diamond whose bottom
// corner is the anchor, so a modder sees where the picture stands on a tile.
void TForm4::bmptoimage()
{
    // Without a picture the view is a 200x200 white canvas; otherwise it is a 32-bit copy, so
    // painting leaves m_view unchanged.
    QImage shown = m_view.isNull() ? QImage(200, 200, QImage::Format_RGB32) : m_view.convertToFormat(QImage::Format_RGB32);
    if (m_view.isNull())
        shown.fill(Qt::white);
    // When the current picture's data is damaged, the red-on-white mark is painted over the whole
    // view.
    if (hasCurrent() && picDataHealth(m_pics[size_t(m_current)].data).damaged()) {
        QPainter p(&shown);
        drawDamagedMark(p, shown.rect(), Qt::red, Qt::white);
    }
    if (hasCurrent())
        drawsquare(shown, QPoint(m_pics[size_t(m_current)].xs, m_pics[size_t(m_current)].ys), CursorColour);
    m_viewImage->setImage(shown);
}

void TForm4::drawSmallimg()
{
    // Rebuilt at the strip widget's current size on every redraw, so a resize takes effect on the
    // next redraw.
    m_stripImage = QImage(m_strip->size(), QImage::Format_RGB32);
    m_stripImage.fill(Qt::white);
    QPainter p(&m_stripImage);
    // A 660-pixel strip gives 110-pixel slots; each thumbnail keeps a 2-pixel margin inside its
    // slot.
    const int slot = m_stripImage.width() / kStripSlots;
    for (int k = 0; k < kStripSlots; ++k) {
        const int n = m_stripStart + k;
        // Slots past the last picture stay white.
        if (n >= int(m_pics.size()))
            break;
        const QImage img = PicOverWhite(m_pics[size_t(n)]);
        if (picDataHealth(m_pics[size_t(n)].data).damaged()) {
            drawDamagedMark(p, QRect(k * slot + 2, 2, slot - 4, m_stripImage.height() - 4), Qt::red, Qt::white);
        } else if (!img.isNull()) {
            // Fitted to the slot less its margins, then centred: a 60-wide thumbnail in a 110 slot
            // starts at k*110 + 2 + (106 - 60)/2 = k*110 + 25.
            const QSize size = FitImzThumbnail(img.size(), QSize(slot - 4, m_stripImage.height() - 4));
            p.drawImage(QRect(QPoint(k * slot + 2 + (slot - 4 - size.width()) / 2, 2), size), img);
        }
        // The number on a white tag, readable over any picture.
        const QString number = QString::number(n);
        const QRect tag(k * slot + 2, 2, p.fontMetrics().horizontalAdvance(number) + 4, p.fontMetrics().height());
        p.fillRect(tag, Qt::white);
        p.setPen(Qt::darkGray);
        p.drawText(tag, Qt::AlignCenter, number);
    }
    // The hovered slot is framed in red even when no picture fills it.
    if (m_hoverSlot >= 0) {
        p.setPen(Qt::red);
        p.drawRect(m_hoverSlot * slot, 0, slot - 1, m_stripImage.height() - 1);
    }
    p.end();
    m_strip->setImage(m_stripImage);
}

void TForm4::hoverStrip(QPoint pos)
{
    // Kept at least 1 so that the division below never divides by zero on a very narrow strip.
    const int slot = std::max(1, m_strip->width() / kStripSlots);
    // A negative x or one past the six slots gives -1; with 110-pixel slots, x = 250 gives slot 2.
    const int k = pos.x() >= 0 && pos.x() < slot * kStripSlots ? pos.x() / slot : -1;
    // Redraws only when the slot changes, not on every mouse move.
    if (k != m_hoverSlot) {
        m_hoverSlot = k;
        drawSmallimg();
    }
}

void TForm4::clickStrip(QPoint pos)
{
    // Updates the hover slot from the click point first, so a click with no earlier move still
    // selects the right slot.
    hoverStrip(pos);
    if (m_hoverSlot >= 0)
        selectPicture(m_stripStart + m_hoverSlot);
}

void TForm4::stripBack()
{
    if (m_stripStart > 0) {
        --m_stripStart;
        drawSmallimg();
    }
}

void TForm4::stripForward()
{
    // The strip can scroll until the last picture sits in the first slot, not just until the last
    // slot is filled.
    if (m_stripStart + 1 < int(m_pics.size())) {
        ++m_stripStart;
        drawSmallimg();
    }
}

void TForm4::hoverView(QPoint pos)
{
    // Acts only while the colour tool is down and the point lies inside the picture.
    if (!m_colourTool->isChecked() || m_view.isNull() || !m_view.rect().contains(pos))
        return;
    m_colourSwatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                                      .arg(QColor(m_view.pixel(pos)).name()));
}

void TForm4::clickView(QPoint pos)
{
    if (!hasCurrent())
        return;
    TPicdata& p = m_pics[size_t(m_current)];
    // Checked first, so the offset tool wins when both tools are down.
    if (m_offsetTool->isChecked()) {
        changePictures(QStringLiteral("选择偏移点"), [&] {
            p.xs = pos.x();
            p.ys = pos.y();
        });
        showCurrent();
    } else if (m_colourTool->isChecked() && !m_view.isNull() && m_view.rect().contains(pos)) {
        // The colour is flagged as chosen only for the span of this change, and the flag is
        // cleared just after it.
        m_transparentColour = m_view.pixel(pos);
        m_transparentChosen = true;
        hoverView(pos);
        changePictures(QStringLiteral("选择透明色"), [&] { MakePicColourTransparent(p, m_transparentColour); });
        m_transparentChosen = false;
        showCurrent();
    }
}

void TForm4::savetodata(const QImage& PBMP)
{
    if (!hasCurrent())
        return;
    TPicdata& p = m_pics[size_t(m_current)];
    // The PNG bytes use the chosen colour as transparent only while one is flagged; pictype 1 then
    // marks the data as PNG.
    p.data = ImageToPngBytes(PBMP, m_transparentChosen ? std::optional<QRgb>(m_transparentColour) : std::nullopt);
    p.pictype = 1;
    // Cleared so that a later paste does not reuse an old colour.
    m_transparentChosen = false;
}

void TForm4::copyToClipboard()
{
    if (!m_view.isNull())
        QGuiApplication::clipboard()->setImage(m_view);
}

void TForm4::pasteFromClipboard()
{
    const QImage img = QGuiApplication::clipboard()->image();
    if (img.isNull() || !hasCurrent())
        return;
    // Cleared so that the pasted image is stored with no transparent colour.
    m_transparentChosen = false;
    changePictures(QStringLiteral("从剪切板复制"), [&] { savetodata(img); });
    showCurrent();
}

void TForm4::setRangeOffsets()
{
    bool okFrom = false, okTo = false;
    const int from = m_rangeFrom->text().trimmed().toInt(&okFrom);
    const int to = m_rangeTo->text().trimmed().toInt(&okTo);
    // Both ends of the range must parse as integers, or nothing changes; the offsets applied come
    // from the x and y boxes.
    if (!okFrom || !okTo)
        return;
    changePictures(QStringLiteral("批量设置偏移"),
                   [&] { SetPicOffsets(m_pics, from, to, m_xOffset->value(), m_yOffset->value()); });
    showCurrent();
}

void TForm4::selectAll()
{
    m_rangeFrom->setText(QStringLiteral("0"));
    // With an empty list the range becomes 0 to 0.
    m_rangeTo->setText(QString::number(std::max(0, int(m_pics.size()) - 1)));
}

void TForm4::deleteCurrent()
{
    if (!hasCurrent())
        return;
    changePictures(QStringLiteral("删除当前"), [this] { m_pics.erase(m_pics.begin() + m_current); });
    // Clamped after the erase: deleting the last of 5 pictures (index 4) moves to index 3, and
    // deleting the only one leaves 0 with an empty list.
    m_current = std::min(m_current, std::max(0, int(m_pics.size()) - 1));
    // The strip start is clamped the same way, so the strip never starts past the end.
    m_stripStart = std::min(m_stripStart, std::max(0, int(m_pics.size()) - 1));
    showCurrent();
}
