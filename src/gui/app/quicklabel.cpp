/*
 * A clickable label in bold 18-pixel text. It takes the hover colour under the mouse while
 * enabled, goes back to black on leave, and emits clicked on a left release inside it.
 */
#include "gui/app/quicklabel.h"
#include "gui/app/shellconstants.h"

#include <QMouseEvent>

QuickLabel::QuickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    setFont(f);
    setTextColour(Qt::black);
}

// Only the active and inactive groups change, so hover and leave never alter the disabled look.
void QuickLabel::setTextColour(const QColor& colour)
{
    QPalette p = palette();
    // The disabled group keeps its grey, so a label without its editor looks unavailable.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

void QuickLabel::enterEvent(QEnterEvent* event)
{
    if (isEnabled())
        setTextColour(shell::hoverColour());
    QLabel::enterEvent(event);
}

void QuickLabel::leaveEvent(QEvent* event)
{
    setTextColour(Qt::black);
    QLabel::leaveEvent(event);
}

void QuickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Pressing on the label and releasing outside it emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void QuickLabel::changeEvent(QEvent* event)
{
    // A disabled label shows the plain arrow, so the hand cursor appears only where a click can
    // happen.
    if (event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::changeEvent(event);
}
