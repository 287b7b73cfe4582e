#pragma once
// Finding where one thing (or a run of numbers of one kind) is used, as the
// editors ask before removing it and for their "查找引用" commands.

#include "core/refs/referencetypes.h"

#include <QString>
#include <functional>
#include <vector>

#include "core/refs/refgame.h"

class JobControl;

/// Every reference naming `target` with a value in [first, last).
struct UsageQuery {
    RefTarget target;
    int first = 0;
    int last = 1;
    QString what;  // what is looked for, for titles and questions ("对话 3051")
    /// Lays the asking editor's own data, saved or not, over the game read from disk.
    std::function<void(RefGame&)> overlay;
    /// The parts the overlay fills in whole (the event scripts with their
    /// instruction table; the R file of the target's slot): not read from disk.
    RefSources overlaid;
};

/// What a search for `query` walks: only the parts of the game that can name
/// its target, and of the R files only its save slot's when it names one.
RefGameScope usageScope(const UsageQuery& query);
/// What it reads from disk: that less the query's overlaid parts.
RefGameScope usageReadScope(const UsageQuery& query);

/// Reads those parts as the editors do, lays the query's overlay over them and
/// returns the references the query asks for, in walk order. With a
/// `control`, it reports the parts read and stops early when asked (what it
/// returns then is incomplete).
std::vector<Reference> findQueryUsages(const GameContext& ctx, const UsageQuery& query, JobControl* control = nullptr);
