#include "gui/maps/mapimagewidget.h"

#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapImageWidget::setImage(const QImage& image)
{
    const bool resized = image.size() != m_image.size();
    m_image = image;
    if (resized) {
        setFixedSize(m_image.size());
        updateGeometry();
    }
    update();
}

void MapImageWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_image, event->rect());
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
