/*
 * Drives a save through disk faults: FailNthSaveStep hooks the save steps and refuses one counted
 * step, and sweepSaveFaults reruns the save for each n and compares folder snapshots. The
 * reason-taking overload wraps the plain sweep and also demands a reason from every failed run.
 */
#include "support/savefaults.h"
#include "core/model/savesteps.h"
#include "support/testfiles.h"

FailNthSaveStep::FailNthSaveStep(int n, std::optional<SaveStep> only)
    : m_n(n)
{
    // Steps of another kind pass uncounted, because the short-circuit skips the increment; only
    // the counted n-th step gets false.
    setSaveStepHook([this, only](SaveStep step, const QString&) { return (only && step != *only) || ++m_seen != m_n; });
}

FailNthSaveStep::~FailNthSaveStep()
{
    // Cleared so that later saves run unhindered and the hook never reaches this destroyed object.
    setSaveStepHook({});
}

namespace {

QString firstDifference(const FolderSnapshot& before, const FolderSnapshot& after)
{
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        if (old == before.end())
            return QStringLiteral("%1 appeared").arg(name);
        if (old->second != bytes)
            return QStringLiteral("%1 changed").arg(name);
    }
    for (const auto& [name, bytes] : before)
        if (!after.count(name))
            return QStringLiteral("%1 vanished").arg(name);
    return {};
}

} // namespace

FaultSweep sweepSaveFaults(const QString& dir, const std::function<bool()>& save)
{
    const FolderSnapshot old = folderSnapshot(dir);
    FaultSweep sweep;
    for (int n = 1;; ++n) {
        bool saved = false;
        bool fired = false;
        {
            // The fault lives only for this run, so the snapshot below is taken with no hook
            // installed.
            FailNthSaveStep fault(n);
            saved = save();
            fired = fault.fired();
        }
        // A save of three steps fires at n = 1 to 3 but not at n = 4, which gives steps = 3.
        if (!fired) {
            sweep.steps = n - 1;
            if (!saved)
                sweep.problem = QStringLiteral("the save failed with no fault");
            else if (folderSnapshot(dir) == old)
                sweep.problem = QStringLiteral("the save changed nothing");
            return sweep;
        }
        if (saved)
            sweep.problem = QStringLiteral("step %1 failed but the save reported success").arg(n);
        else if (const QString diff = firstDifference(old, folderSnapshot(dir)); !diff.isEmpty())
            sweep.problem = QStringLiteral("step %1 failed and %2").arg(n).arg(diff);
        if (!sweep.problem.isEmpty())
            return sweep;
    }
}

FaultSweep sweepSaveFaults(const QString& dir, const std::function<bool(QString* reason)>& save)
{
    QString missingReason;
    FaultSweep sweep = sweepSaveFaults(dir, [&] {
        QString reason;
        const bool saved = save(&reason);
        // Only the first silent failure is kept, and it is reported only when the sweep found
        // nothing worse.
        if (!saved && reason.isEmpty() && missingReason.isEmpty())
            missingReason = QStringLiteral("a failed save gave no reason");
        return saved;
    });
    if (sweep.problem.isEmpty())
        sweep.problem = missingReason;
    return sweep;
}
