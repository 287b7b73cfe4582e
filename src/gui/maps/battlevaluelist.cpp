#include "gui/maps/battlevaluelist.h"

#include <QResizeEvent>

BattleValueList::BattleValueList(QWidget* parent) : QListWidget(parent)
{
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPixelSize(15);
    setFont(listFont);
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);  // lines run down a column, then into the next
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void BattleValueList::setLines(const QStringList& texts)
{
    const int row = currentRow();
    setUpdatesEnabled(false);
    clear();
    addItems(texts);
    m_widest = 0;
    for (const QString& t : texts)
        m_widest = std::max(m_widest, fontMetrics().horizontalAdvance(t) + 12);
    layoutColumns();
    if (row >= 0 && row < count())
        setCurrentRow(row);
    setUpdatesEnabled(true);
}

void BattleValueList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    layoutColumns();
}

void BattleValueList::layoutColumns()
{
    m_columns = width() / 300 + 1;
    // Eighteen pixels a line, or what the font needs when its glyphs are taller.
    const int rowHeight = std::max(18, fontMetrics().height() + 2);
    const int shared = viewport()->width() / m_columns;
    const int natural = std::max(80, m_widest);
    // When the lines are wider than the share, show as many whole columns as
    // fit and give them the spare width, rather than half of the next one.
    const int whole = std::max(1, viewport()->width() / natural);
    const int columnWidth = shared >= natural ? shared : std::max(natural, viewport()->width() / whole);
    setGridSize(QSize(columnWidth, rowHeight));
}
