#pragma once
// Asking before a step that removes things other data may still point at.

#include "core/refs/usagesearch.h"

#include <QString>

struct AppServices;

/// Asks before a step that removes what `query` names. Without references the
/// step asks `plainQuestion` as an OK/Cancel question (nothing when empty);
/// with references the question says how many and offers "查找引用", which
/// lists them and cancels the step. True when the step may go ahead.
bool confirmRemovalWithUsages(AppServices& services, const UsageQuery& query, const QString& plainQuestion,
                              const QString& caption);
