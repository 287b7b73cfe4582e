#pragma once
// Finding where one thing (or a run of numbers of one kind) is used, as the
// editors ask before removing it and for their "查找引用" commands.

#include "core/refs/referencetypes.h"

#include <QString>
#include <functional>
#include <vector>

struct GameContext;
struct RefGame;

/// Every reference naming `target` with a value in [first, last).
struct UsageQuery {
    RefTarget target;
    int first = 0;
    int last = 1;
    QString what;  // what is looked for, for titles and questions ("对话 3051")
    /// Lays the asking editor's own data, saved or not, over the game read from disk.
    std::function<void(RefGame&)> overlay;
};

/// Reads the game as the editors do, lays the query's overlay over it and
/// returns the references the query asks for, in walk order.
std::vector<Reference> findQueryUsages(const GameContext& ctx, const UsageQuery& query);
