#pragma once
// Opening the editor that holds a reference, at the reference's place.

#include "core/refs/referencetypes.h"

struct AppServices;

/// Opens (or brings forward) the editor of `place`'s kind and shows the place there.
void openReferencePlace(AppServices& services, const RefPlace& place);
