/*
 * Keeps the import rectangle in picture coordinates and paints its outline. reset must come first,
 * since every other change is bounded by the stored picture size. moveBy keeps the whole rectangle
 * inside, while the step and position setters only bound its corner.
 */
#include "core/pictures/importselection.h"

#include <QPainter>
#include <algorithm>

void ImportSelection::reset(QSize picture)
{
    m_picture = picture;
    m_left = m_top = 0;
    m_width = picture.width();
    m_height = picture.height();
}

void ImportSelection::moveBy(int dx, int dy)
{
    m_left += dx;
    m_top += dy;
    // Picture 100 wide, width 30, left 60, dx 20: left becomes 80, then 70 so the right edges
    // meet; a rectangle wider than the picture ends at 0.
    if (m_left + m_width > m_picture.width())
        m_left = m_picture.width() - m_width;
    if (m_top + m_height > m_picture.height())
        m_top = m_picture.height() - m_height;
    m_left = std::max(m_left, 0);
    m_top = std::max(m_top, 0);
}

void ImportSelection::stepLeft(int delta)
{
    m_left = std::clamp(m_left + delta, 0, std::max(m_picture.width() - 1, 0));
}

void ImportSelection::stepTop(int delta)
{
    m_top = std::clamp(m_top + delta, 0, std::max(m_picture.height() - 1, 0));
}

void ImportSelection::setPosition(int left, int top)
{
    m_left = std::clamp(left, 0, std::max(m_picture.width() - 1, 0));
    m_top = std::clamp(top, 0, std::max(m_picture.height() - 1, 0));
}

void ImportSelection::setSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // Top 10 and height 100 in a 50-high picture: the height is cut to 40.
    if (m_top + m_height - 1 >= m_picture.height())
        m_height = m_picture.height() - m_top;
    if (m_left + m_width - 1 >= m_picture.width())
        m_width = m_picture.width() - m_left;
}

QImage withSelectionOutline(const QImage& bitmap, const QRect& rect)
{
    QImage shown = bitmap.convertToFormat(QImage::Format_RGB32);
    if (rect.width() < 1 || rect.height() < 1)
        return shown;
    QPainter painter(&shown);
    const QColor outline = QColor::fromRgb(kSelectionOutline);
    const int right = rect.left() + rect.width() - 1, bottom = rect.top() + rect.height() - 1;
    // Four one-pixel strips, top, bottom, left and right; any part outside the bitmap is clipped
    // by the painter.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), outline);
    painter.fillRect(QRect(rect.left(), bottom, rect.width(), 1), outline);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), outline);
    painter.fillRect(QRect(right, rect.top(), 1, rect.height()), outline);
    return shown;
}
