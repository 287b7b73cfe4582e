#pragma once
// Runs a reader of outside bytes in a child process of its own, so that a
// library reader that crashes, or corrupts memory, on a damaged file costs
// only the child: the caller gets a failure with a reason instead.

#include <QByteArray>
#include <QString>
#include <functional>

/// What the child does: fills `result` and returns true, or fills `reason`.
using ForkedWork = std::function<bool(QByteArray& result, QString& reason)>;

/// Runs `work` in a forked child and hands back its `result`. False with a
/// reason when the work failed, the child died (by a signal or an abort) or
/// its answer was cut short. Where processes cannot be forked the work runs
/// in this process.
bool runForked(const ForkedWork& work, QByteArray& result, QString* error = nullptr);
