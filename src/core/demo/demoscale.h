#pragma once
// Growing the demo game N times over. Copy k of a thing comes after every
// thing of copies 0..k-1, so thing i of copy k has the number i + k × count;
// a copy's references are shifted the same way and land on the copy's own
// characters, items, dialogue and events, so the big game resolves every
// number just as the demo does.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QByteArray>
#include <vector>

namespace demoscale {

/// How many of each thing one copy of the demo holds.
struct Counts {
    int people = 0, things = 0, scenes = 0, arts = 0;  // R categories 1..4
    int battles = 0, events = 0, talks = 0, speakers = 0, portraits = 0;
};

/// The event script `event` of copy `copy`: each instruction word that names a
/// character, item, scene, martial art, battle, dialogue line, speaker name,
/// head portrait or event is shifted by `copy` counts; "none" and "current"
/// values (negative words, event 0) stay. Unknown codes end the walk.
QByteArray shiftedEvent(const QByteArray& event, int copy, const Counts& n);

/// Appends copies 1..scale-1 of every character, item, scene and martial art of
/// `file`; each copy's number and its fields that name an item of those
/// categories point into the copy (counts taken from `file` itself).
void growRecords(const std::vector<TRini>& layout, TRFile& file, int scale);

/// `value` of copy `copy` for a thing counted `count` times per copy; values
/// below `first` mean "none" and stay.
inline int shifted(int value, int copy, int count, int first = 0)
{
    return value >= first ? value + copy * count : value;
}

} // namespace demoscale
