/*
 * Lays items out in rows from left to right, and starts a new row when the next item would pass
 * the right edge. Each item takes its size hint, grown to at least its minimum size. One pass,
 * arrange, places the items for setGeometry and only measures them for heightForWidth. The layout
 * owns its items and deletes them when it is destroyed. flowStrip puts several widgets into one
 * horizontal row, so the flow moves them as a unit.
 */
#include "gui/pictures/flowlayout.h"

#include <QHBoxLayout>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // takeAt returns nullptr once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

// As narrow as the widest item, as high as the items need at that width.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint().expandedTo(item->minimumSize());
        // The x > area.x() test keeps an item that is wider than the area on a line of its own
        // instead of wrapping before it. For example, in an area 100 wide with x at 60, an item 50
        // wide ends at 110 > 100, so it starts a new line.
        if (x > area.x() && x + size.width() > area.right() + 1) {  // start a new line
            x = area.x();
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_spacing;
        lineHeight = std::max(lineHeight, size.height());
    }
    // The height is measured from the top of rect, so heightForWidth can pass a rect at y 0.
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}

QWidget* flowStrip(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget* child : widgets) {
        child->setParent(w);
        h->addWidget(child);
    }
    return w;
}
