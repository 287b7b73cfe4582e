/*
 * Paints a QImage from the control's top-left corner and turns Qt's mouse, wheel, leave and resize
 * events into signals with widget-pixel positions. With fitImage set, setImage resizes the control
 * to the image, so those positions are image pixels.
 */
#include "gui/pictures/imzclickimage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ImzClickImage::ImzClickImage(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // A click takes the focus from the text boxes, so Ctrl+Z then reaches the window's undo.
    setFocusPolicy(Qt::ClickFocus);
}

void ImzClickImage::setImage(const QImage& image)
{
    m_image = image;
    // Without fitImage the control keeps its size and the image is drawn unscaled, clipped or with
    // empty space.
    if (fitImage)
        setFixedSize(image.size());
    update();
}

void ImzClickImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void ImzClickImage::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
}

void ImzClickImage::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint(), event->button());
}

void ImzClickImage::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->position().toPoint(), event->button());
}

void ImzClickImage::leaveEvent(QEvent*)
{
    emit left();
}

void ImzClickImage::wheelEvent(QWheelEvent* event)
{
    // 120 angle units are one wheel notch: 240 gives 2 steps; high-resolution deltas under 120
    // give 0 steps and no signal.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit wheel(steps);
    event->accept();
}

void ImzClickImage::resizeEvent(QResizeEvent* event)
{
    emit resized(event->size());
}
