#pragma once
// Round trips of the PNG packs, the pack folders' index files and the
// ".pic" files the configuration names.

#include "core/config/roundtrip.h"

void collectImzRoundtrips(const GameContext& ctx, RoundtripList& out);
