/*
 * Gives the MDI area a slate background and scroll bars only when needed, and paints a faint
 * emblem with the caption base centred over it.
 */
#include "gui/app/vastormdiarea.h"
#include "gui/app/shellartwork.h"
#include "gui/app/shellconstants.h"

#include <QPainter>

VastorMdiArea::VastorMdiArea(QWidget* parent) : QMdiArea(parent)
{
    setBackground(QColor(118, 124, 140));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void VastorMdiArea::paintEvent(QPaintEvent* event)
{
    // The base class paints the background first, so the emblem and caption go on top of it.
    QMdiArea::paintEvent(event);
    QPainter p(viewport());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(0.22);
    const QPixmap emblem = applicationIcon().pixmap(128, 128);
    const QPoint centre = viewport()->rect().center();
    // With a 128-pixel emblem, it runs from centre−88 to centre+40, 8 pixels above the caption's
    // box at centre+48.
    p.drawPixmap(centre.x() - emblem.width() / 2, centre.y() - emblem.height() / 2 - 24, emblem);
    QFont f = font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, centre.y() + 48, viewport()->width(), 32), Qt::AlignHCenter, shell::captionBase());
}
