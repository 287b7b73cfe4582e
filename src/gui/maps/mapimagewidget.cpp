/*
 * Paints a bitmap either at its own fixed size, for a scroll area, or after setWindowed as a view
 * onto the bitmap from a source offset, at whatever size its layout gives. Mouse events become
 * signals carrying the point in widget coordinates, which at fixed size are bitmap coordinates.
 * Every drag is accepted and a drop only emits dropped, leaving the receiver to find out what was
 * dragged. In window use resizes and wheel turns are emitted as well.
 */
#include "gui/maps/mapimagewidget.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent)
{
    // Tracking delivers moves with no button held, which hovering needs.
    setMouseTracking(true);
    setAcceptDrops(true);
    // Each paint covers its whole rectangle (the black fill or the bitmap), so Qt need not clear
    // the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImageWidget::setWindowed(QPoint sourceOffset)
{
    m_windowed = true;
    m_sourceOffset = sourceOffset;
    // Expanding lets the layout give it its size; sizeHint then only asks for 800 x 600.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize MapImageWidget::sizeHint() const
{
    return m_windowed ? QSize(800, 600) : m_image.size();
}

void MapImageWidget::setImage(const QImage& image)
{
    // Only fixed-size use follows the image's size; an image of the same size just repaints.
    const bool resized = image.size() != m_image.size();
    m_image = image;
    if (resized && !m_windowed) {
        setFixedSize(m_image.size());
        updateGeometry();
    }
    update();
}

void MapImageWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    if (m_windowed)
        p.fillRect(event->rect(), Qt::black);  // before the first redraw after a resize
    // The event rectangle is in widget coordinates; shifting it by the offset picks the same-sized
    // area of the bitmap, e.g. an offset of (100, 50) paints bitmap pixel (100, 50) at the
    // top-left.
    p.drawImage(event->rect().topLeft(), m_image, event->rect().translated(m_sourceOffset));
}

void MapImageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_windowed)
        emit resized(size());
}

void MapImageWidget::wheelEvent(QWheelEvent* event)
{
    if (!m_windowed) {
        // Passing it to the base lets the event reach the parent scroll area.
        QWidget::wheelEvent(event);  // the scroll area around scrolls
        return;
    }
    emit wheelTurned(event->angleDelta(), event->modifiers());
    // Accepted so the wheel does not also scroll a parent.
    event->accept();
}

void MapImageWidget::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint(), event->button());
}

void MapImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->position().toPoint(), event->button());
}

void MapImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
}

void MapImageWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepted whatever the drag carries; the drop reads none of its data.
    event->acceptProposedAction();
}

void MapImageWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void MapImageWidget::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    emit dropped();
}

void MapImageWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit left();
}
