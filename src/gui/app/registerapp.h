#pragma once
// The shell's own kept dialogs, and the registry of every window library.

#include "gui/common/windowregistry.h"

void registerAppWindows(WindowRegistry& registry);
/// The shell's windows plus those of the records, pictures, events and maps libraries.
WindowRegistry fullWindowRegistry();
