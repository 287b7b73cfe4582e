#pragma once
// The addresses instruction 50 may name, with their notes, from [50memory].

#include "core/events/eventtypes.h"
#include "core/model/gameconfig.h"

#include <QString>

/// Fills `list` from [50memory]. False and a reason at the first address
/// that is not hexadecimal; the entries before it stay.
bool load50MemoryList(const GameConfig& config, T50memorylist& list, QString* error = nullptr);
