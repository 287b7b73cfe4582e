#pragma once
// Asking where a thing is used: by the "查找引用" commands, and before a step
// that removes things other data may still point at.

#include "core/refs/referencetypes.h"

#include <QString>
#include <functional>
#include <vector>

struct AppServices;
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

/// Asks before a step that removes what `query` names. Without references the
/// step asks `plainQuestion` as an OK/Cancel question (nothing when empty);
/// with references the question says how many and offers "查找引用", which
/// lists them and cancels the step. True when the step may go ahead.
bool confirmRemovalWithUsages(AppServices& services, const UsageQuery& query, const QString& plainQuestion,
                              const QString& caption);
