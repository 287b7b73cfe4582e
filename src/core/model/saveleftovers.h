#pragma once
// What saves that ended without finishing left in a folder, put right when
// a game is opened. A journal whose writer is gone is finished (every
// temporary file it names is whole, so the remaining renames complete the
// save) or, when the save was undoing itself, undone; a temporary file
// (TARGET.vastor-new-PID-XXXXXX) whose writer is gone is removed; a
// TARGET.vastor-old is removed only when it holds the same file as TARGET,
// otherwise it is the only copy of the old file and is kept. Files of a save
// still running (its process is alive) are never touched. Each step is logged.

#include <QStringList>

/// Cleans up after interrupted saves in `folders`; returns how many leftovers remain.
int removeSaveLeftovers(const QStringList& folders);
