#pragma once
// Judging references: the ones whose target does not exist, and the places
// that name a given target, as lines of text or JSON objects.

#include "core/refs/referencewalk.h"

#include <QJsonObject>
#include <QStringList>
#include <vector>

struct DanglingReference {
    Reference ref;
    int count = 0;  // how many of the target's kind exist
};

/// Every reference whose target does not exist, in walk order.
std::vector<DanglingReference> findDanglingReferences(const RefGame& game);

/// True when a reference names `target` number `value`: the same kind, the
/// same R category or picture set (R items of any slot, scene events of any scene).
bool referenceNames(const Reference& ref, const RefTarget& target, int value);
/// Every reference that names `target` number `value`, in walk order.
std::vector<Reference> findUsages(const RefGame& game, const RefTarget& target, int value);

/// "event 12 line 7 (新对话)", "slot 1 scene 4 layer 建筑 (31,17)", ...
QString placeText(const RefGame& game, const RefPlace& place);
/// "dialogue 3051", "武功 item 300", "picture 812", ...
QString targetText(const RefGame& game, const RefTarget& target, int value);
/// "<place>: <target> does not exist (<count> <things>)".
QString danglingText(const RefGame& game, const DanglingReference& d);

QJsonObject placeJson(const RefGame& game, const RefPlace& place);
QJsonObject targetJson(const RefGame& game, const RefTarget& target, int value);

/// The whole check as printed lines: first the files that could not be
/// read, then the dangling references. `json`: one compact object per line.
QStringList checkLines(const RefGame& game, bool json);
