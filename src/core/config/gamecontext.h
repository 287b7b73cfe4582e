#pragma once
// The one application context: the configuration and every subsystem's shared
// state for the whole run. The application owns one instance; tests make
// their own. A window or function takes only the groups it uses.

#include "core/events/eventsstate.h"
#include "core/maps/mapsstate.h"
#include "core/model/gameconfig.h"
#include "core/pictures/picturesstate.h"
#include "core/records/recordsstate.h"

struct GameContext {
    GameConfig config;
    RecordsState records;
    EventsState events;
    PicturesState pictures;
    MapsState maps;
};
