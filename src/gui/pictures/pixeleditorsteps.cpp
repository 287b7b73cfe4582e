// PixelEditor's undo steps: a stroke keeps the rectangle it painted, before and
// after; a change of every pixel keeps the bitmap and offsets it replaced.
// Closing with unsaved changes asks whether to store the picture.

#include "gui/common/editorundo.h"
#include "gui/pictures/pixelcanvas.h"
#include "gui/pictures/pixeleditor.h"

#include <QCloseEvent>
#include <QPainter>

void PixelEditor::beginStroke()
{
    if (m_stroking)
        endStroke();  // a release the window never saw
    m_stroking = true;
    m_strokeBefore = m_bitmap;  // shared until the first pixel is painted
    m_strokeRect = QRect();
}

void PixelEditor::endStroke()
{
    if (!m_stroking)
        return;
    m_stroking = false;
    const QImage before = std::exchange(m_strokeBefore, QImage());
    const QRect rect = m_strokeRect & m_bitmap.rect();
    if (rect.isEmpty() || before.size() != m_bitmap.size())
        return;
    PixelPatch was{rect.topLeft(), before.copy(rect)};
    PixelPatch now{rect.topLeft(), m_bitmap.copy(rect)};
    if (was.pixels == now.pixels)
        return;
    m_undo->record<PixelPatch>(QStringLiteral("绘图"), std::move(was), std::move(now),
                               [this](const PixelPatch& p) { putPatch(p); });
}

void PixelEditor::putPatch(const PixelPatch& patch)
{
    QPainter painter(&m_bitmap);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(patch.at, patch.pixels);
    painter.end();
    m_canvas->update(QRect(patch.at * m_zoom, patch.pixels.size() * m_zoom));
}

void PixelEditor::changeBitmap(const QString& step, const QImage& image, int xOffset, int yOffset)
{
    if (image == m_bitmap && xOffset == m_xOffset && yOffset == m_yOffset)
        return;
    m_undo->change<BitmapState>(step, {m_bitmap, m_xOffset, m_yOffset}, {image, xOffset, yOffset},
                                [this](const BitmapState& s) {
                                    m_xOffset = s.xOffset;
                                    m_yOffset = s.yOffset;
                                    replaceBitmap(s.bitmap);
                                });
}

void PixelEditor::closeEvent(QCloseEvent* event)
{
    // The question was asked on the way in; QDialog's closing rejects next.
    m_closeAsked = true;
    QDialog::closeEvent(event);
    m_closeAsked = false;
}

void PixelEditor::reject()
{
    endStroke();
    if (!m_closeAsked && !m_undo->settleBeforeReplacing())
        return;
    QDialog::reject();
}
