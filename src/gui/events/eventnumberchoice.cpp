#include "gui/events/eventnumberchoice.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>

EventNumberChoice::EventNumberChoice(QWidget* parent)
    : QComboBox(parent)
{
}

EventNumberChoice::~EventNumberChoice() = default;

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
    if (sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon || minimumContentsLength() <= 0)
        return false;
    const QFontMetrics metrics = fontMetrics();
    int advance = 0, leftOverhang = 0, rightOverhang = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        advance = std::max(advance, metrics.horizontalAdvance(QChar(digit)));
        leftOverhang = std::max(leftOverhang, -metrics.leftBearing(QChar(digit)));
        rightOverhang = std::max(rightOverhang, -metrics.rightBearing(QChar(digit)));
    }
    const int digits = int(QString::number(std::max(count() - 1, 0)).size());
    const int widest = (digits + 1) * advance + leftOverhang + rightOverhang + 2;
    const int minimum = minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X'));
    return widest <= minimum && 7 * metrics.horizontalAdvance(QLatin1Char('x')) <= minimum;
}

const QComboBox* EventNumberChoice::emptyTwin() const
{
    if (style() != QApplication::style())
        return nullptr;
    if (!m_twin)
        m_twin = std::make_unique<QComboBox>();
    // Setters that change nothing keep the twin's own remembered size.
    if (m_twin->font() != font())
        m_twin->setFont(font());
    m_twin->setIconSize(iconSize());
    m_twin->setSizeAdjustPolicy(sizeAdjustPolicy());
    m_twin->setMinimumContentsLength(minimumContentsLength());
    m_twin->setFrame(hasFrame());
    return m_twin.get();
}
