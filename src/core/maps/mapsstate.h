#pragma once
// What the map editors share for the whole run: the names of a scene event's
// attributes.

#include "core/maps/maptypes.h"

struct MapsState {
    TDini SceneEventNames;
};
