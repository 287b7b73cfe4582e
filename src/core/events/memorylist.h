#pragma once
// The addresses instruction 50 may name, with their notes, from [50memory].

#include "core/model/gamecontext.h"

#include <QString>

/// Fills the memory list from [50memory]. False and a reason at the first address
/// that is not hexadecimal; the entries before it stay.
bool Load50MemoryList(GameContext& ctx, QString* error = nullptr);
