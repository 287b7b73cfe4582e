#pragma once
// What the map window tests share: mouse events and a picture drop sent to a
// map image, as the user's hand would make them, and the close question's rows.

#include "gui/closinganswerrows.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

/// A press, release or move at `at` (the image's coordinates) on the map image.
inline void sendMouse(QWidget* image, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, image->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(image, &event);
}

/// A picture dragged out of a chooser and dropped on the map image.
inline void dropPicture(QWidget* image)
{
    QMimeData data;
    data.setText(QStringLiteral("picture"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &drop);
}
