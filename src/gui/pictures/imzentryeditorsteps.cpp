// ImzEntryEditor's undo steps: offsets keep the two numbers, frame edits
// keep only the frames they replaced. Closing with changes not saved asks
// whether to save the entry into the pack.

#include "gui/common/editorundo.h"
#include "gui/pictures/imzentryeditor.h"

#include <QCloseEvent>
#include <QLineEdit>

namespace {

bool sameFrame(const TPNGdata& a, const TPNGdata& b)
{
    return a.data.constData() == b.data.constData() || a.data == b.data;
}

} // namespace

void ImzEntryEditor::changeOffsets(QPoint offsets)
{
    const QPoint was(m_entry.x, m_entry.y);
    if (offsets == was) {
        showOffsets(offsets);  // the boxes show what the entry holds
        return;
    }
    m_undo->change<QPoint>(QStringLiteral("偏移"), was, offsets, [this](const QPoint& p) { showOffsets(p); });
}

void ImzEntryEditor::showOffsets(QPoint offsets)
{
    m_entry.x = qint16(offsets.x());
    m_entry.y = qint16(offsets.y());
    m_xEdit->setText(QString::number(m_entry.x));
    m_yEdit->setText(QString::number(m_entry.y));
    drawPNG(m_frame);
}

void ImzEntryEditor::changeFrames(const QString& step, const std::function<void()>& change)
{
    const std::vector<TPNGdata> before = m_entry.framedata;
    change();
    RangeChange<std::vector<TPNGdata>> changed = changedRange(before, m_entry.framedata, sameFrame);
    if (changed.empty())
        return;
    m_undo->push(new RangeStep<std::vector<TPNGdata>>(
        step, [this]() -> std::vector<TPNGdata>& { return m_entry.framedata; }, std::move(changed),
        [this] { afterFramesRestored(); }));
}

// The decoded pictures no longer match the restored frames.
void ImzEntryEditor::afterFramesRestored()
{
    m_entry.PNG.clear();
    const int count = frameCount();
    m_frame = count > 0 ? std::clamp(m_frame, 1, count) : -1;
    m_stripStart = count > 0 ? std::clamp(m_stripStart, 1, count) : -1;
    afterFrameChange();
}

void ImzEntryEditor::closeEvent(QCloseEvent* event)
{
    // The question was asked on the way in; QDialog's closing rejects next.
    m_closeAsked = true;
    QDialog::closeEvent(event);
    m_closeAsked = false;
}

void ImzEntryEditor::reject()
{
    if (!m_closeAsked && !m_undo->settleBeforeReplacing())
        return;
    QDialog::reject();
}
