#pragma once
// The event shown in the editor: its parsed form, its labelled form and the
// label counter, and the steps that move it between EventList and the screen.

#include "core/events/eventfile.h"
#include "core/events/eventtypes.h"

struct ShownEvent {
    int current = -1;     // event number shown, -1 = none
    Tevent noworievent;   // as parsed, without labels
    Tevent nowevent;      // with labels: what the listing shows and edits change
    int LabelCounter = -1;
};

/// Parses and labels event `n` of `events` into `shown` (current = n).
/// False (nothing changed) when n is out of range.
bool showEvent(const EventList& events, int n, const TKDEFini& table, ShownEvent& shown);

/// Stores the shown event back: EventList[current] = buildEventData(nowevent).
/// Nothing when no event is shown.
void storeShownEvent(EventList& events, const ShownEvent& shown);

/// commitEvent: stores the shown event back, parses it again and relabels it.
/// The caller then refreshes the listing and clears the word list.
void commitEvent(EventList& events, ShownEvent& shown, const TKDEFini& table);

/// Replaces the shown event's entries (for paste): noworievent = `parsed`
/// (instruction entries only) and labels them.
void replaceShownEvent(ShownEvent& shown, const Tevent& parsed, const TKDEFini& table);
