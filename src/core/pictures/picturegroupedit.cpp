/*
 * Edits a picture group in memory: inserting, deleting and appending pictures, and rewriting the
 * anchor offsets stored in RLE8 headers over a clamped range through applyOperator's 16-bit
 * arithmetic.
 */
#include "core/pictures/picturegroupedit.h"
#include "core/pictures/pictureinfo.h"

#include <algorithm>

void insertEmptyPicture(PictureGroup& group, int at)
{
    // An index outside the group inserts at the front or the end instead of failing.
    at = std::clamp(at, 0, int(group.size()));
    group.insert(group.begin() + at, Tgrppic{});
}

bool deletePicture(PictureGroup& group, int at)
{
    if (group.size() <= 1 || at < 0 || at >= int(group.size()))
        return false;
    group.erase(group.begin() + at);
    return true;
}

void appendBlankPicture(PictureGroup& group)
{
    group.push_back(makePicture(QByteArray(8, '\0')));
}

std::optional<OffsetOperator> offsetOperatorFromText(const QString& text)
{
    static const QString symbols[] = {QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
                                      QStringLiteral("*"), QStringLiteral("/")};
    for (int i = 0; i < 5; ++i)
        if (text == symbols[i])
            return OffsetOperator(i);
    return std::nullopt;
}

namespace {

int applyOperator(int current, OffsetOperator op, int value)
{
    qint64 result = current;
    switch (op) {
    case OffsetOperator::Set: result = value; break;
    case OffsetOperator::Add: result = qint64(current) + value; break;
    case OffsetOperator::Subtract: result = qint64(current) - value; break;
    case OffsetOperator::Multiply: result = qint64(current) * value; break;
    case OffsetOperator::Divide: result = qint64(current) / value; break;  // C++ truncates toward zero
    }
    // Only the low 16 bits are kept, read as signed: 30000 + 10000 = 40000 becomes -25536, and -7
    // / 2 gives -3.
    return int(int16_t(uint16_t(result & 0xFFFF)));
}

} // namespace

bool applyOffsets(PictureGroup& group, int from, int to, OffsetOperator op, std::optional<int> x, std::optional<int> y,
                  QString* error)
{
    // Only an axis that is being changed is checked, so a zero for an absent axis never blocks a
    // division.
    if (op == OffsetOperator::Divide && ((x && *x == 0) || (y && *y == 0))) {
        if (error)
            *error = QStringLiteral("Division by zero");
        return false;
    }
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, int(group.size()) - 1);
    for (int i = from; i <= to; ++i) {
        Tgrppic& p = group[size_t(i)];
        RLE8Header h;
        // Empty, short, PNG and unreadable-header pictures are left as they are.
        if (p.data.size() < 8 || isPngPicture(p.data) || !readRLE8Header(p.data, h))
            continue;
        setPictureOffsets(p.data, x ? applyOperator(h.xOffset, op, *x) : h.xOffset,
                          y ? applyOperator(h.yOffset, op, *y) : h.yOffset);
    }
    return true;
}
