/*
 * Shows a bitmap it does not own, scaled up by an integer zoom, and sizes itself to exactly the
 * zoomed bitmap. Painting copies only the exposed part, with a red cross row and column on top
 * when enabled. Mouse presses and drags become bitmap pixel coordinates framed by strokeStarted
 * and strokeEnded, and wheel notches become steps.
 */
#include "gui/pictures/pixelcanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

PixelCanvas::PixelCanvas(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Painting takes the focus from the size boxes, so Ctrl+Z then reaches the window's undo.
    setFocusPolicy(Qt::ClickFocus);
}

void PixelCanvas::setBitmap(const QImage* bitmap)
{
    m_bitmap = bitmap;
    refresh();
}

void PixelCanvas::setZoom(int zoom)
{
    // 0 becomes 1 and 20 becomes 16.
    m_zoom = std::clamp(zoom, 1, 16);
    refresh();
}

void PixelCanvas::setCross(bool shown, int x, int y)
{
    m_cross = shown;
    m_crossX = x;
    m_crossY = y;
    update();
}

void PixelCanvas::refresh()
{
    const QSize size = m_bitmap && !m_bitmap->isNull() ? m_bitmap->size() * m_zoom : QSize(0, 0);
    setFixedSize(size);
    update();
}

void PixelCanvas::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (!m_bitmap || m_bitmap->isNull())
        return;
    // Only the exposed part is scaled, so a large picture at zoom 16 costs no
    // more than the window shows. Nearest-pixel scaling keeps the blocks.
    const QRect area = event->rect();
    // The +2 covers pixels cut at both edges: at zoom 8, x 25 and width 10 give source x 3 and
    // width 3, i.e. screen pixels 24 to 47.
    const QRect source(area.left() / m_zoom, area.top() / m_zoom, area.width() / m_zoom + 2, area.height() / m_zoom + 2);
    const QRect clipped = source.intersected(m_bitmap->rect());
    p.drawImage(QRect(clipped.topLeft() * m_zoom, clipped.size() * m_zoom), *m_bitmap, clipped);
    if (m_cross) {
        if (m_crossY >= 0 && m_crossY < m_bitmap->height())
            p.fillRect(0, m_crossY * m_zoom, width(), m_zoom, Qt::red);
        if (m_crossX >= 0 && m_crossX < m_bitmap->width())
            p.fillRect(m_crossX * m_zoom, 0, m_zoom, height(), Qt::red);
    }
}

void PixelCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // buttons() already includes the pressed button, so equality means no other button was down.
    if (event->buttons() == event->button())  // the first button of a stroke
        emit strokeStarted();
    emit pixelPressed(QPoint(at.x() / m_zoom, at.y() / m_zoom), event->buttons() | event->button());
}

void PixelCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        emit strokeEnded();
}

void PixelCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint at = event->position().toPoint();
    // While a button is held, moves keep arriving outside the widget; those are dropped.
    if (rect().contains(at))
        emit pixelPressed(QPoint(at.x() / m_zoom, at.y() / m_zoom), event->buttons());
}

void PixelCanvas::wheelEvent(QWheelEvent* event)
{
    // One step per 120 units, one standard notch; smaller touchpad deltas round to 0 and are
    // ignored.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit wheelStep(steps);
    event->accept();
}
