/*
 * Draws the damaged-picture mark: a square of at most kMarkSide pixels centred in the given box,
 * crossed corner to corner, with the word from damagedMarkText on a paper-coloured patch.
 */
#include "core/pictures/damagedmark.h"

#include <QPainter>
#include <algorithm>

namespace {

// Large enough to read, small enough to sit in the smallest thumbnail cell.
constexpr int kMarkSide = 90;

} // namespace

QString damagedMarkText()
{
    return QStringLiteral("损坏");
}

void drawDamagedMark(QPainter& painter, const QRect& box, const QColor& ink, const QColor& paper)
{
    // The smallest of the three decides, so a 40 x 200 cell gets a 40-pixel mark; under 2 pixels
    // nothing is drawn.
    const int side = std::min({kMarkSide, box.width(), box.height()});
    if (side < 2)
        return;
    const QRect mark(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    painter.save();
    painter.setPen(QPen(ink, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark.adjusted(0, 0, -1, -1));
    painter.drawLine(mark.topLeft(), mark.bottomRight());
    painter.drawLine(mark.topRight(), mark.bottomLeft());
    const QRect word = painter.fontMetrics().boundingRect(damagedMarkText()).adjusted(-2, -1, 2, 1);
    const QRect patch(mark.center() - QPoint(word.width() / 2, word.height() / 2), word.size());
    // The patch is clipped to the square's inside, so a word wider than the mark does not paint
    // over its frame.
    painter.fillRect(patch & mark.adjusted(1, 1, -1, -1), paper);
    painter.drawText(patch, Qt::AlignCenter, damagedMarkText());
    painter.restore();
}
