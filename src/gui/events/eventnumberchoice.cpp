/*
 * A combo box of event numbers whose model produces each row's text on request, so thousands of
 * numbers cost no stored strings. setNumberCount, appendNumber and removeLastNumber forward to the
 * model, which emits reset, insert and remove signals so the view stays in step. sizeHint and
 * minimumSizeHint first ask numbersFitMinimum whether any listed number could be wider than the
 * minimum contents length; if none can, and emptyTwin offers a hidden empty combo box set up
 * alike, that box's hints are used, otherwise the normal QComboBox measurement is.
 */
#include "gui/events/eventnumberchoice.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

class EventNumberChoice::Numbers : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // A flat list: a valid parent has no child rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_count || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // The text is the row itself, so row 5 shows "5" for both display and edit roles.
        return QString::number(index.row());
    }
    void reset(int count)
    {
        beginResetModel();
        // A negative count is clamped to 0.
        m_count = std::max(count, 0);
        endResetModel();
    }
    void append()
    {
        // The new row is index m_count, one past the current last row.
        beginInsertRows(QModelIndex(), m_count, m_count);
        ++m_count;
        endInsertRows();
    }
    void removeLast()
    {
        // An empty model has no last row, so no removal is signalled.
        if (m_count == 0)
            return;
        beginRemoveRows(QModelIndex(), m_count - 1, m_count - 1);
        --m_count;
        endRemoveRows();
    }

private:
    int m_count = 0;
};

EventNumberChoice::EventNumberChoice(QWidget* parent)
    : QComboBox(parent)
    , m_numbers(new Numbers(this))
{
    // The model is parented to this combo box, so it is deleted with it.
    setModel(m_numbers);
}

EventNumberChoice::~EventNumberChoice() = default;

void EventNumberChoice::setNumberCount(int count)
{
    m_numbers->reset(count);
}

void EventNumberChoice::appendNumber()
{
    m_numbers->append();
}

void EventNumberChoice::removeLastNumber()
{
    m_numbers->removeLast();
}

QSize EventNumberChoice::sizeHint() const
{
    const QComboBox* twin = numbersFitMinimum() ? emptyTwin() : nullptr;
    return twin ? twin->sizeHint() : QComboBox::sizeHint();
}

QSize EventNumberChoice::minimumSizeHint() const
{
    const QComboBox* twin = numbersFitMinimum() ? emptyTwin() : nullptr;
    return twin ? twin->minimumSizeHint() : QComboBox::minimumSizeHint();
}

// The ink of a run of digits lies within its advances widened by the largest
// overhangs; a digit's advance more leaves room for kerning and rounding. An
// empty combo box is as wide as seven 'x', so they must fit too.
bool EventNumberChoice::numbersFitMinimum() const
{
    // Under that policy, or with no minimum length, no twin is used and the combo box's own hint
    // applies.
    if (sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon || minimumContentsLength() <= 0)
        return false;
    const QFontMetrics metrics = fontMetrics();
    int advance = 0, leftOverhang = 0, rightOverhang = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        advance = std::max(advance, metrics.horizontalAdvance(QChar(digit)));
        leftOverhang = std::max(leftOverhang, -metrics.leftBearing(QChar(digit)));
        rightOverhang = std::max(rightOverhang, -metrics.rightBearing(QChar(digit)));
    }
    // Digits of the largest listed number: count 1000 gives 999 and 3 digits; an empty list counts
    // as "0", 1 digit.
    const int digits = int(QString::number(std::max(count() - 1, 0)).size());
    // With advance 8, overhangs 1 and 0 and 3 digits, the widest run is 4 × 8 + 1 + 0 + 2 = 35
    // pixels.
    const int widest = (digits + 1) * advance + leftOverhang + rightOverhang + 2;
    // With minimum contents length 10 and an 'X' advance of 9 this is 90 pixels, so the 35-pixel
    // numbers fit.
    const int minimum = minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X'));
    return widest <= minimum && 7 * metrics.horizontalAdvance(QLatin1Char('x')) <= minimum;
}

const QComboBox* EventNumberChoice::emptyTwin() const
{
    // A style set on this widget alone could size it differently from the twin, which uses the
    // application style.
    if (style() != QApplication::style())
        return nullptr;
    // Made once, on first use; it is mutable because the const size hints create it, and it is
    // owned through the unique_ptr rather than by a parent.
    if (!m_twin)
        m_twin = std::make_unique<QComboBox>();
    // Setters that change nothing keep the twin's own remembered size.
    if (m_twin->font() != font())
        m_twin->setFont(font());
    // The remaining settings are copied on every call, so the twin follows changes made since the
    // last hint.
    m_twin->setIconSize(iconSize());
    m_twin->setSizeAdjustPolicy(sizeAdjustPolicy());
    m_twin->setMinimumContentsLength(minimumContentsLength());
    m_twin->setFrame(hasFrame());
    return m_twin.get();
}
