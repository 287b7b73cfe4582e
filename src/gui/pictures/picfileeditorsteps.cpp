// PicFileEditor's undo steps: a command keeps only the pictures it replaced; the
// offset boxes and the black-background flag keep the one picture they
// change, typing into one box merging into one step.

#include "gui/common/editorundo.h"
#include "gui/pictures/picfileeditor.h"

#include <QCheckBox>
#include <QSpinBox>

namespace {

bool samePicture(const TPicdata& a, const TPicdata& b)
{
    return a.pictype == b.pictype && a.xs == b.xs && a.ys == b.ys && a.blackground == b.blackground
        && (a.data.constData() == b.data.constData() || a.data == b.data);
}

} // namespace

// The pictures are changed as before; a copy of the list shares their bytes.
void PicFileEditor::changePictures(const QString& step, const std::function<void()>& change)
{
    const std::vector<TPicdata> before = m_pics;
    change();
    RangeChange<std::vector<TPicdata>> changed = changedRange(before, m_pics, samePicture);
    if (changed.empty())
        return;
    m_undo->push(new RangeStep<std::vector<TPicdata>>(
        step, [this]() -> std::vector<TPicdata>& { return m_pics; }, std::move(changed),
        [this] { afterPicturesRestored(); }));
}

void PicFileEditor::afterPicturesRestored()
{
    const int last = std::max(0, int(m_pics.size()) - 1);
    m_current = std::min(m_current, last);
    m_stripStart = std::min(m_stripStart, last);
    showCurrent();
}

void PicFileEditor::changeField(Field field, int value)
{
    if (m_filling || !hasCurrent())
        return;
    const int n = m_current;
    const TPicdata before = m_pics[size_t(n)];
    TPicdata after = before;
    int& target = field == Field::XOffset ? after.xs : field == Field::YOffset ? after.ys : after.blackground;
    if (target == value)
        return;
    target = value;
    auto* step = new ReplaceStep<TPicdata>(QStringLiteral("偏移"), before, after,
                                           [this, n](const TPicdata& p) {
                                               m_pics[size_t(n)] = p;
                                               showChangedPicture(n);
                                           });
    step->setMergeKey(int(field), n);
    m_undo->push(step);
}

// Undo and redo show the picture they changed; typing shows it already.
void PicFileEditor::showChangedPicture(int n)
{
    if (n == m_current && !m_filling) {
        m_filling = true;
        m_xOffset->setValue(m_pics[size_t(n)].xs);
        m_yOffset->setValue(m_pics[size_t(n)].ys);
        m_blackBackground->setChecked(m_pics[size_t(n)].blackground == 1);
        m_filling = false;
        bmpToImage();
        return;
    }
    m_current = n;
    showCurrent();
}
