/*
 * Keeps one process-wide hook behind a mutex and asks it about each save step.
 */
#include "core/model/savesteps.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& hookMutex()
{
    static std::mutex m;
    return m;
}

SaveStepHook& installedHook()
{
    static SaveStepHook hook;
    return hook;
}

} // namespace

SaveStepHook setSaveStepHook(SaveStepHook hook)
{
    std::lock_guard lock(hookMutex());
    return std::exchange(installedHook(), std::move(hook));
}

bool saveStepAllowed(SaveStep step, const QString& path)
{
    SaveStepHook hook;
    {
        std::lock_guard lock(hookMutex());
        // Copied under the lock and called outside it, so a hook may replace itself without
        // deadlock.
        hook = installedHook();
    }
    return !hook || hook(step, path);
}
