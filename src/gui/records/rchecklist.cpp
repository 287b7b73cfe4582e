/*
 * Fills a wrapped, top-to-bottom list view with checkable text lines and sizes its grid so that no
 * cell is narrower than the longest line. setLines, every resize and any setLineText that makes a
 * line wider than the cells end in layoutColumns. The column count comes from the widget width,
 * and the cell width from the viewport width split into those columns, raised to the widest line.
 * Check state is read and set by line index, and indexes past the end are ignored.
 */
#include "gui/records/rchecklist.h"

#include <QResizeEvent>
#include <QStyle>

RCheckList::RCheckList(QWidget* parent) : QListWidget(parent)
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

QString RCheckList::lineText(const QString& label, const QString& value) const
{
    // Two blanks per step of six pixels short of 126 keep the values roughly aligned.
    const int steps = fontMetrics().horizontalAdvance(label) / 6;
    // Example: a 60-pixel label gives 10 steps and 22 blanks, while 126 pixels or more gives 21
    // steps and no blanks.
    const int pad = steps <= 20 ? 2 * (21 - steps) : 0;
    return label + QString(pad, QLatin1Char(' ')) + value;
}

void RCheckList::setLines(const QStringList& texts)
{
    setUpdatesEnabled(false);
    clear();
    for (const QString& t : texts) {
        auto* item = new QListWidgetItem(t, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layoutColumns();
    setUpdatesEnabled(true);
}

void RCheckList::setLineText(int line, const QString& text)
{
    QListWidgetItem* it = item(line);
    if (!it)
        return;
    it->setText(text);
    // Only a line wider than the current cell forces a relayout; a narrower text leaves the cells
    // as they are until the next full layout.
    if (lineWidth(text) > gridSize().width())
        layoutColumns();  // a longer value widens every column
}

int RCheckList::lineWidth(const QString& text) const
{
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    const int margins = 4 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return indicator + margins + fontMetrics().horizontalAdvance(text);
}

int RCheckList::widestLine() const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, lineWidth(item(i)->text()));
    return widest;
}

bool RCheckList::isChecked(int line) const
{
    const QListWidgetItem* it = item(line);
    return it && it->checkState() == Qt::Checked;
}

void RCheckList::setChecked(int line, bool on)
{
    if (QListWidgetItem* it = item(line))
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

std::vector<int> RCheckList::checkedLines() const
{
    std::vector<int> lines;
    for (int i = 0; i < count(); ++i)
        if (isChecked(i))
            lines.push_back(i);
    return lines;
}

void RCheckList::mark(Mark how)
{
    setUpdatesEnabled(false);
    for (int i = 0; i < count(); ++i)
        setChecked(i, how == Mark::All || (how == Mark::Invert && !isChecked(i)));
    setUpdatesEnabled(true);
}

void RCheckList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    layoutColumns();
}

void RCheckList::layoutColumns()
{
    // Example: a width of 650 gives 3 columns, and a 640-pixel viewport then gives cells 213 wide,
    // unless a line needs more, and never under 80.
    m_columns = width() / 300 + 1;
    const int rowHeight = fontMetrics().height() + 4;
    const int columnWidth = std::max({80, viewport()->width() / m_columns, widestLine()});
    setGridSize(QSize(columnWidth, rowHeight));
}
