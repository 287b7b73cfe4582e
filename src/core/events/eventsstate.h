#pragma once
// What the event and battle editors share for the whole run: the battle data
// layout, the base battle data and instruction 50's memory list.

#include "core/events/battletypes.h"
#include "core/events/eventtypes.h"

struct EventsState {
    TWini WarLayout;
    int WarSelectContinue = 0;
    TWfile BaseWarFile;
    bool baseWarFileLoaded = false;
    T50memorylist memoryList;
};
