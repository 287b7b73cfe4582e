/*
 * Publishes the dragged picture's number and its pack flag in the shared services, then runs the
 * drag through the replaceable run callback. The pack flag is cleared once run returns.
 */
#include "gui/pictures/picturedrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

PictureDrag::PictureDrag(AppServices& services, QWidget* source, bool fromPack)
    : m_services(services), m_fromPack(fromPack)
{
    run = [source](int picture) {
        auto* drag = new QDrag(source);
        auto* mime = new QMimeData;
        mime->setText(QString::number(picture));
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
    };
}

void PictureDrag::start(int picture)
{
    m_services.draggedPicture = picture;
    m_services.draggedFromImz = m_fromPack;
    run(picture);
    m_services.draggedFromImz = false;
}
