#include "gui/common/columnvaluelist.h"

#include <QResizeEvent>
#include <QStyle>

ColumnValueList::ColumnValueList(Lines lines, QWidget* parent)
    : QListWidget(parent), m_checkable(lines == Lines::Checkable)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);  // lines run down a column, then into the next
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ColumnValueList::setLines(const QStringList& texts)
{
    const int row = currentRow();
    setUpdatesEnabled(false);
    clear();
    for (const QString& t : texts) {
        auto* item = new QListWidgetItem(t, this);
        if (m_checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    layoutColumns();
    if (row >= 0 && row < count())
        setCurrentRow(row);
    setUpdatesEnabled(true);
}

void ColumnValueList::setLineText(int line, const QString& text)
{
    QListWidgetItem* it = item(line);
    if (!it)
        return;
    it->setText(text);
    if (lineWidth(text) > gridSize().width())
        layoutColumns();  // a longer value widens every column
}

int ColumnValueList::lineWidth(const QString& text) const
{
    const int box = m_checkable ? style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                                      style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this)
                                : 0;
    const int margins = 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return box + margins + fontMetrics().horizontalAdvance(text);
}

int ColumnValueList::widestLine() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, lineWidth(item(i)->text()));
    return widest;
}

bool ColumnValueList::isChecked(int line) const
{
    const QListWidgetItem* it = item(line);
    return it && it->checkState() == Qt::Checked;
}

void ColumnValueList::setChecked(int line, bool on)
{
    if (QListWidgetItem* it = m_checkable ? item(line) : nullptr)
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

std::vector<int> ColumnValueList::checkedLines() const
{
    std::vector<int> lines;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            lines.push_back(i);
    return lines;
}

void ColumnValueList::mark(Mark how)
{
    setUpdatesEnabled(false);
    for (int i = 0; i < count(); ++i)
        setChecked(i, how == Mark::All || (how == Mark::Invert && !isChecked(i)));
    setUpdatesEnabled(true);
}

void ColumnValueList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    layoutColumns();
}

// Lines and rows are measured in the list's font.
void ColumnValueList::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutColumns();
}

void ColumnValueList::layoutColumns()
{
    m_columns = width() / 300 + 1;
    // Eighteen pixels a line, or what the font needs when its glyphs are
    // taller; a check box wants two pixels more than bare text.
    const int rowHeight = std::max(18, fontMetrics().height() + (m_checkable ? 4 : 2));
    const int shared = viewport()->width() / m_columns;
    const int natural = std::max(80, widestLine());
    // When the lines are wider than the share, show as many whole columns as
    // fit and give them the spare width, rather than half of the next one.
    const int whole = std::max(1, viewport()->width() / natural);
    const int columnWidth = shared >= natural ? shared : std::max(natural, viewport()->width() / whole);
    setGridSize(QSize(columnWidth, rowHeight));
}
