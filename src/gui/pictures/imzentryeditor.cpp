/*
 * Edits a private copy of one pack entry: its anchor offsets and its frames. The constructor
 * copies the entry and builds the controls, and initial() has to run before the dialog is shown,
 * because it sets the current frame, the strip start and which buttons work. Each frame command
 * picks a PNG, changes m_entry.framedata through changeFrames, then adjusts m_frame and
 * m_stripStart and calls afterFrameChange. afterFrameChange refreshes the spin box, the large view
 * (drawPNG) and the five-slot strip (drawPrePNG). Frame numbers are 1-based and -1 when there are
 * none. Saving only marks the copy saved; the opener reads it back through entry().
 */
#include "gui/pictures/imzentryeditor.h"
#include "gui/common/dialogfolders.h"
#include "gui/common/saveshortcut.h"
#include "core/model/fileio.h"
#include "core/pictures/damagedmark.h"
#include "core/pictures/imzdecode.h"
#include "core/pictures/imzeditops.h"
#include "core/pictures/picturehealth.h"
#include "gui/common/editorundo.h"
#include "gui/pictures/imzclickimage.h"
#include "gui/common/undobuttons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The strip shows five frames side by side. For example, a 500-pixel-wide strip gives 100-pixel
// slots.
constexpr int kSlots = 5;

} // namespace

ImzEntryEditor::ImzEntryEditor(AppServices& services, const TimzPng& entry, QWidget* parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("ImzEntryEditor"));
    // The dialog works on m_entry only; the caller's entry is never written from here.
    copyImzPNG(m_entry, entry);
    buildUi();
    // Has to follow buildUi, because both Button1 and m_undo are created there.
    placeUndoButtonsAfter(findChild<QPushButton*>(QStringLiteral("Button1")), *m_undo);
}

QPushButton* ImzEntryEditor::button(const QString& text, const QString& name, void (ImzEntryEditor::*slot)())
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void ImzEntryEditor::buildUi()
{
    setWindowTitle(QStringLiteral("图片编辑"));
    // The undo helper is created first, and its save action is saveQuietly, so saving from a close
    // prompt works like the save button.
    m_undo = new EditorUndo(this, m_services.prompts, [this] { return saveQuietly(); });
    m_xEdit = new QLineEdit(this);
    m_xEdit->setObjectName(QStringLiteral("Edit1"));
    m_yEdit = new QLineEdit(this);
    m_yEdit->setObjectName(QStringLiteral("Edit2"));
    m_frameChoice = new QSpinBox(this);
    m_frameChoice->setObjectName(QStringLiteral("SpinEdit1"));
    m_strip = new ImzClickImage(this);
    m_strip->setObjectName(QStringLiteral("Image1"));
    m_strip->setFixedSize(500, 100);
    // Created without a parent; setWidget hands it to the scroll area, which then owns it.
    m_view = new ImzClickImage;
    m_view->setObjectName(QStringLiteral("Image2"));
    m_view->fitImage = true;
    m_viewScroll = new QScrollArea(this);
    m_viewScroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_viewScroll->setWidget(m_view);
    m_viewScroll->setMinimumSize(420, 300);
    m_replaceButton = button(QStringLiteral("替换当前帧"), QStringLiteral("Button8"), &ImzEntryEditor::replaceFrame);
    m_insertButton = button(QStringLiteral("插入帧"), QStringLiteral("Button5"), &ImzEntryEditor::insertFrame);
    m_appendButton = button(QStringLiteral("添加帧到最后"), QStringLiteral("Button6"), &ImzEntryEditor::appendFrame);
    m_deleteButton = button(QStringLiteral("删除当前帧"), QStringLiteral("Button7"), &ImzEntryEditor::deleteFrame);

    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("x偏移"), this), 0, 0);
    side->addWidget(m_xEdit, 0, 1);
    side->addWidget(new QLabel(QStringLiteral("y偏移"), this), 1, 0);
    side->addWidget(m_yEdit, 1, 1);
    side->addWidget(button(QStringLiteral("确认偏移"), QStringLiteral("Button2"), &ImzEntryEditor::confirmOffsets), 2, 0, 1, 2);
    side->addWidget(new QLabel(QStringLiteral("当前帧"), this), 3, 0);
    side->addWidget(m_frameChoice, 3, 1);
    int row = 4;
    QPushButton* save = button(QStringLiteral("保存"), QStringLiteral("Button1"), &ImzEntryEditor::save);
    addSaveShortcut(this, save);
    // The four frame buttons and the save button fill rows 4 to 8, spanning both columns.
    for (QPushButton* b : {m_replaceButton, m_insertButton, m_appendButton, m_deleteButton, save})
        side->addWidget(b, row++, 0, 1, 2);
    // row is 9 here; stretching it keeps the side controls packed at the top.
    side->setRowStretch(row, 1);

    auto* strip = new QHBoxLayout;
    strip->addWidget(button(QStringLiteral("<<"), QStringLiteral("Button3"), &ImzEntryEditor::stripBack));
    strip->addWidget(m_strip);
    strip->addWidget(button(QStringLiteral(">>"), QStringLiteral("Button4"), &ImzEntryEditor::stripForward));
    strip->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_viewScroll, 1);
    body->addLayout(side);
    auto* root = new QVBoxLayout(this);
    root->addLayout(strip);
    root->addLayout(body, 1);
    resize(760, 520);

    connect(m_xEdit, &QLineEdit::returnPressed, this, &ImzEntryEditor::confirmOffsets);
    connect(m_yEdit, &QLineEdit::returnPressed, this, &ImzEntryEditor::confirmOffsets);
    connect(m_strip, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { clickStrip(pos); });
    connect(m_view, &ImzClickImage::pressed, this, [this](QPoint pos, Qt::MouseButton) { clickFrame(pos); });
    // Every setRange or setValue can emit valueChanged; chooseFrame ignores those while m_filling
    // is set.
    connect(m_frameChoice, &QSpinBox::valueChanged, this, &ImzEntryEditor::chooseFrame);
}

void ImzEntryEditor::initial(bool folderMode)
{
    // In folder mode all four frame buttons are disabled, while the offsets stay editable.
    for (QPushButton* b : {m_insertButton, m_appendButton, m_deleteButton, m_replaceButton})
        b->setEnabled(!folderMode);
    m_saved = false;
    m_undo->resetAfterLoad();
    m_xEdit->setText(QString::number(m_entry.x));
    m_yEdit->setText(QString::number(m_entry.y));
    // Both become 1 when there are frames and -1 when there are none.
    m_frame = m_stripStart = frameCount() > 0 ? 1 : -1;
    afterFrameChange();
}

QImage ImzEntryEditor::frameView() const
{
    return m_view->image();
}

void ImzEntryEditor::afterFrameChange()
{
    // m_filling keeps chooseFrame from reacting to the spin box being filled from code.
    m_filling = true;
    // With frames the range is 1..count; with none it is -1..-1, so the value -1 is accepted.
    m_frameChoice->setRange(frameCount() > 0 ? 1 : -1, frameCount() > 0 ? frameCount() : -1);
    m_frameChoice->setValue(m_frame);
    m_filling = false;
    drawPNG(m_frame);
    drawPrePNG();
}

void ImzEntryEditor::drawPNG(int count)
{
    // Starts with a 200 x 200 white view, which stays blank when m_frame is out of range.
    QImage view(200, 200, QImage::Format_RGB32);
    view.fill(Qt::white);
    if (count >= 1 && count <= frameCount()) {
        const QByteArray& png = m_entry.framedata[size_t(count - 1)].data;
        const QImage frame = loadPngFrame(png);
        // Damage is checked before decoding success, so damaged data shows the mark on the 200 x
        // 200 view even if some image was decoded.
        if (pngDataHealth(png).damaged()) {
            QPainter p(&view);
            drawDamagedMark(p, view.rect(), Qt::red, Qt::white);
        } else if (!frame.isNull()) {
            // The view grows to fit the frame but is never smaller than 200 on a side. For
            // example, a 300 x 150 frame gives a 300 x 200 view.
            view = QImage(std::max(frame.width(), 200), std::max(frame.height(), 200), QImage::Format_RGB32);
            view.fill(Qt::white);
            QPainter p(&view);
            p.drawImage(0, 0, frame);
        }
    }
    // The offset cross is drawn on every view, including a blank one.
    drawMove(view);
    m_view->setImage(view);
}

// The offset cross: the anchor's row across the whole view, its column down it.
void ImzEntryEditor::drawMove(QImage& img)
{
    QPainter p(&img);
    p.setPen(Qt::red);
    p.drawLine(0, m_entry.y, img.width() - 1, m_entry.y);
    p.drawLine(m_entry.x, 0, m_entry.x, img.height() - 1);
}

void ImzEntryEditor::drawPrePNG()
{
    QImage strip(m_strip->size(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    const int slot = strip.width() / kSlots;
    // When m_stripStart is below 1 (no frames), nothing is drawn and the strip stays white.
    for (int k = 0; k < kSlots && m_stripStart >= 1; ++k)
        drawPrePNGToImage(p, m_stripStart + k, QRect(k * slot, 0, slot, strip.height()));
    p.end();
    m_strip->setImage(strip);
}

void ImzEntryEditor::drawPrePNGToImage(QPainter& p, int count, QRect Rct)
{
    // Slots past the last frame are left blank.
    if (count < 1 || count > frameCount())
        return;
    const QByteArray& png = m_entry.framedata[size_t(count - 1)].data;
    const QImage frame = loadPngFrame(png);
    if (pngDataHealth(png).damaged()) {
        drawDamagedMark(p, Rct, Qt::red, Qt::white);
    } else if (!frame.isNull()) {
        // The thumbnail is scaled to fit the slot and placed at the slot's top-left corner.
        const QSize size = fitImzThumbnail(frame.size(), Rct.size());
        p.drawImage(QRect(Rct.topLeft(), size), frame);
    }
    p.setPen(Qt::red);
    // The frame number is drawn, 2 pixels in from the left, over every slot that holds a frame.
    p.drawText(Rct.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(count));
    // The current frame's slot is outlined.
    if (count == m_frame)
        p.drawRect(Rct.adjusted(0, 0, -1, -1));
}

void ImzEntryEditor::clickStrip(QPoint pos)
{
    // The slot index is the x position divided by the slot width, with the width kept at least 1.
    // For example, x = 250 on a 500-wide strip gives slot 100 and k = 2, so frame m_stripStart + 2
    // is chosen.
    const int k = pos.x() / std::max(1, m_strip->width() / kSlots);
    // Clicks on empty slots are ignored.
    if (m_stripStart >= 1 && m_stripStart + k <= frameCount()) {
        m_frame = m_stripStart + k;
        afterFrameChange();
    }
}

void ImzEntryEditor::clickFrame(QPoint pos)
{
    // The click point becomes the new offsets, narrowed to qint16 like the stored x and y.
    changeOffsets(QPoint(qint16(pos.x()), qint16(pos.y())));
}

// A box that is not a number keeps its offset.
void ImzEntryEditor::confirmOffsets()
{
    bool ok = false;
    QPoint offsets(m_entry.x, m_entry.y);
    // trimmed().toInt sets ok to false for empty or non-numeric text, and that box's offset is
    // then kept.
    const int x = m_xEdit->text().trimmed().toInt(&ok);
    if (ok)
        offsets.setX(qint16(x));
    const int y = m_yEdit->text().trimmed().toInt(&ok);
    if (ok)
        offsets.setY(qint16(y));
    // Offsets that are unchanged push no undo step; the view is only redrawn.
    if (offsets == QPoint(m_entry.x, m_entry.y))
        drawPNG(m_frame);  // nothing changes; the boxes keep what was typed
    else
        changeOffsets(offsets);
}

void ImzEntryEditor::chooseFrame(int value)
{
    // Ignores values set while the box is being filled, and does nothing when there are no frames.
    if (m_filling || frameCount() == 0)
        return;
    // Keeps the choice inside the frames. For example, a value of 0 becomes 1.
    m_frame = std::clamp(value, 1, frameCount());
    drawPNG(m_frame);
    drawPrePNG();
}

void ImzEntryEditor::stripBack()
{
    // Going back stops at frame 1.
    if (m_stripStart > 1) {
        --m_stripStart;
        drawPrePNG();
    }
}

void ImzEntryEditor::stripForward()
{
    // Going forward stops once the strip starts at the last frame, which then sits alone in the
    // first slot.
    if (m_stripStart >= 1 && m_stripStart < frameCount()) {
        ++m_stripStart;
        drawPrePNG();
    }
}

QByteArray ImzEntryEditor::pickFrame()
{
    const QString path = DialogFolders(m_services.prompts, m_services.ctx.config).openFile(QStringLiteral("image"), QString(), QStringLiteral("*.png|*.png|All files (*.*)|*.*"));
    QByteArray png;
    // An empty result stands for a cancelled dialog or an unreadable file. A zero-byte file also
    // comes back empty, so callers treat it as nothing picked.
    return !path.isEmpty() && readWholeFile(path, png) ? png : QByteArray();
}

void ImzEntryEditor::insertFrame()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    // With no frames m_frame is -1, so it is raised to 1 and the frame is inserted at index 0.
    if (m_frame < 1)
        m_frame = 1;
    changeFrames(QStringLiteral("插入帧"), [&] { insertImzFrame(m_entry, m_frame - 1, png); });
    // After the first frame is added, the strip start moves from -1 to 1 so the strip draws it.
    m_stripStart = std::max(m_stripStart, 1);
    afterFrameChange();
}

void ImzEntryEditor::appendFrame()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    changeFrames(QStringLiteral("添加帧到最后"), [&] { appendImzFrame(m_entry, png); });
    // The appended frame becomes the current one.
    m_frame = frameCount();
    m_stripStart = std::max(m_stripStart, 1);
    afterFrameChange();
}

void ImzEntryEditor::replaceFrame()
{
    const QByteArray png = pickFrame();
    if (png.isEmpty())
        return;
    changeFrames(QStringLiteral("替换当前帧"), [&] { replaceImzFrame(m_entry, m_frame - 1, png); });
    // Keeps m_frame at 1 or above once a frame exists.
    m_frame = std::max(m_frame, 1);
    m_stripStart = std::max(m_stripStart, 1);
    afterFrameChange();
}

void ImzEntryEditor::deleteFrame()
{
    // Refuses when one frame or none is left, so a delete never empties the entry.
    if (frameCount() <= 1) {
        m_services.prompts.message(QStringLiteral("最后一帧了"));
        return;
    }
    changeFrames(QStringLiteral("删除当前帧"), [&] { deleteImzFrame(m_entry, m_frame - 1); });
    // Keeps the current frame inside the shorter list. For example, deleting frame 5 of 5 leaves
    // m_frame at 4.
    m_frame = std::min(m_frame, frameCount());
    // The strip start is pulled back to at most the new count.
    m_stripStart = std::min(m_stripStart, frameCount());
    afterFrameChange();
}

void ImzEntryEditor::save()
{
    // saveQuietly always returns true here, so the dialog always closes as accepted.
    if (saveQuietly())
        accept();
}

// Also the close question's "保存": the opener takes the entry as from the button.
bool ImzEntryEditor::saveQuietly()
{
    // The opener reads this flag through saved() to decide whether to take the copy.
    m_saved = true;
    m_undo->markSaved();
    return true;
}
