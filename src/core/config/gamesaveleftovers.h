#pragma once
// Opening a game puts right what interrupted saves left beside its files
// (core/model/saveleftovers.h), before any of them is read.

#include "core/model/gameconfig.h"

#include <QStringList>

/// The folders that hold the configured game files (the game folder first).
QStringList gameFileFolders(const GameConfig& config);
/// Finishes or undoes interrupted saves and removes their leftovers there.
void removeGameSaveLeftovers(const GameConfig& config);
