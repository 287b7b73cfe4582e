#pragma once
// The steps of a save, and a process-wide hook that may refuse any of them.
// Compiled in always and inert until a test installs a hook: the fault tests
// make the n-th step fail as a broken disk would, and the crash test stops a
// process between two renames.

#include <QString>
#include <functional>

enum class SaveStep {
    Open,    // creating the temporary file beside the target
    Write,   // writing the bytes into it
    Flush,   // pushing them to the disk
    Rename,  // putting the temporary file in the target's place
};

/// Answers whether the step may go ahead; false makes it fail.
using SaveStepHook = std::function<bool(SaveStep step, const QString& path)>;

/// Installs `hook` for the whole process (an empty hook removes it) and
/// returns the one it replaces.
SaveStepHook setSaveStepHook(SaveStepHook hook);

/// True unless an installed hook refuses the step.
bool saveStepAllowed(SaveStep step, const QString& path);
