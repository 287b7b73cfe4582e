#pragma once
// Word <-> line of the instruction dialogs' lists.

#include "core/events/instructiondialogspec.h"

#include <optional>

/// The line a word selects in a list of `count` lines, -1 for none.
int lineForWord(ListMap map, int word, int count);

/// The word a chosen line stores; nullopt when nothing is chosen and the
/// word must stay as it was (a word the list could not show is kept).
std::optional<int> wordForLine(ListMap map, int line, int count);
