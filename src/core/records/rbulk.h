#pragma once
// Changing many values of one item at once: "=", "+", "-", "*" or "/" with
// one operand, line by line.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QString>
#include <optional>
#include <vector>

enum class RBulkOp { Assign, Add, Subtract, Multiply, Divide };

/// "=", "+", "-", "*", "/"; nullopt for anything else.
std::optional<RBulkOp> parseRBulkOp(const QString& text);

struct RBulkResult {
    int changed = 0;  // lines changed before the end or the stop
    QString error;    // empty when every line was done
};

/// Applies the operation to the given lines in order. "=" sets numbers and strings;
/// the arithmetic skips strings, computes in 64 bits (wrapping, division toward
/// zero) and stores by width. Stops at the first line that cannot be done (an
/// operand that is not an integer, a division by zero); earlier lines stay changed.
RBulkResult applyRBulk(TRdata& item, const std::vector<Tselect>& lines, const std::vector<int>& which,
                       RBulkOp op, const QString& operand, int datacode);

/// The lines of a From/To range cut to the list (ends swapped when To < From).
std::vector<int> rRangeLines(int from, int to, int lineCount);
