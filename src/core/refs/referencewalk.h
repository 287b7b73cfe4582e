#pragma once
// One walk over a loaded game that yields every stored number naming
// something, with its place and target. Values that mean "none" are not
// references and are skipped; the walk judges nothing.

#include "core/refs/refgame.h"

#include <functional>

using ReferenceVisitor = std::function<void(const Reference&)>;

/// Calls `visit` for every reference of the `sources` loaded, in a fixed
/// order: instructions (event by event, line by line), R files (slot,
/// category, item, value), battles, then per slot its scene events and scene
/// map cells, the world map and the battle fields (layer, row, column).
void walkReferences(const RefGame& game, const ReferenceVisitor& visit, RefSources sources = allRefSources());

/// The parts of a game whose references can name `target`'s kind (and for
/// pictures, its picture set): a search for it reads and walks only these.
RefSources sourcesNaming(const RefTarget& target);
/// The part of a game that holds places of `kind`.
RefSource sourceOfPlace(PlaceKind kind);

/// The picture a map cell names, or -1 when it names none: cells keep the
/// picture number doubled, and on all but the ground layer 0 is empty.
inline int cellPicture(int16_t cell, bool ground)
{
    const int picture = cell / 2;  // truncates toward zero, as the game reads it
    return picture > 0 || (ground && picture == 0) ? picture : -1;
}
