/*
 * Applies one operator and operand to chosen lines of an item. applyRBulk walks the requested
 * indices, finds each value through rLineValue and passes it to applyOne. applyOne either assigns
 * text through setValueText or, for numbers only, parses the operand and runs compute in unsigned
 * 64-bit arithmetic. The first failure ends the walk and leaves earlier lines changed. rRangeLines
 * builds the index list for a From/To range.
 */
#include "core/records/rbulk.h"
#include "core/model/integertext.h"
#include "core/records/values.h"
#include "core/records/rlines.h"

#include <limits>

namespace {

// Two's-complement wrapping, so no operand can overflow into undefined behaviour.
int64_t wrap(uint64_t u)
{
    return int64_t(u);
}

bool compute(RBulkOp op, int64_t v, int64_t x, int64_t& out, QString& error)
{
    switch (op) {
    // Unsigned arithmetic wraps modulo 2^64, so INT64_MAX + 1 comes back as INT64_MIN.
    case RBulkOp::Add: out = wrap(uint64_t(v) + uint64_t(x)); return true;
    case RBulkOp::Subtract: out = wrap(uint64_t(v) - uint64_t(x)); return true;
    case RBulkOp::Multiply: out = wrap(uint64_t(v) * uint64_t(x)); return true;
    case RBulkOp::Divide:
        if (x == 0) {
            error = QStringLiteral("Division by zero");
            return false;
        }
        // INT64_MIN / -1 would overflow, so it yields INT64_MIN, which is the wrapped result.
        // Otherwise C++ division truncates toward zero, so -7 / 2 gives -3.
        out = (v == std::numeric_limits<int64_t>::min() && x == -1) ? v : v / x;
        return true;
    case RBulkOp::Assign: break;
    }
    return false;
}

bool applyOne(TRdatasingle& v, RBulkOp op, const QString& operand, int datacode, QString& error)
{
    // The error is shown to the user as it stands: a typed operand that is no number is told in Chinese.
    if (op == RBulkOp::Assign) {
        if (setValueText(v, operand, datacode, &error))
            return true;
        // For a number, whatever reason setValueText gave is replaced by the not-an-integer
        // message; strings keep setValueText's reason.
        if (v.datatype == 0)
            error = notAnIntegerMessage(operand);
        return false;
    }
    if (v.datatype != 0)
        return true;  // arithmetic leaves strings alone
    int32_t x = 0;
    if (!parseValueInteger(operand, x)) {
        error = notAnIntegerMessage(operand);
        return false;
    }
    int64_t result = 0;
    if (!compute(op, getValueNumber(v), x, result, error))
        return false;
    setValueNumber(v, result);
    return true;
}

} // namespace

std::optional<RBulkOp> parseRBulkOp(const QString& text)
{
    static const std::pair<const char*, RBulkOp> ops[] = {
        {"=", RBulkOp::Assign}, {"+", RBulkOp::Add}, {"-", RBulkOp::Subtract},
        {"*", RBulkOp::Multiply}, {"/", RBulkOp::Divide}};
    for (const auto& [t, op] : ops)
        if (text == QLatin1String(t))
            return op;
    return std::nullopt;
}

RBulkResult applyRBulk(TRdata& item, const std::vector<Tselect>& lines, const std::vector<int>& which,
                       RBulkOp op, const QString& operand, int datacode)
{
    RBulkResult result;
    for (int index : which) {
        if (index < 0 || index >= int(lines.size()))
            continue;
        TRdatasingle* v = rLineValue(item, lines[size_t(index)]);
        if (!v)
            continue;
        const QByteArray before = v->data;
        if (!applyOne(*v, op, operand, datacode, result.error))
            return result;
        // A change is counted by comparing bytes, so an operation that leaves the value equal,
        // such as adding 0 or multiplying by 1, is not counted.
        if (v->data != before)
            ++result.changed;
    }
    return result;
}

std::vector<int> rRangeLines(int from, int to, int lineCount)
{
    if (to < from)
        std::swap(from, to);
    std::vector<int> lines;
    // Example: from 5, to 2, lineCount 4 swaps to 2..5 and clips to {2, 3}. A lineCount of 0 gives
    // an empty list.
    for (int i = std::max(from, 0); i <= std::min(to, lineCount - 1); ++i)
        lines.push_back(i);
    return lines;
}
