/*
 * Moves one event between EventList and ShownEvent. showEvent parses and labels it, and
 * storeShownEvent rebuilds its bytes from the labelled form. commitEvent does both, in that order,
 * so the screen shows exactly what was stored.
 */
#include "core/events/shownevent.h"
#include "core/events/eventdecode.h"

bool showEvent(const EventList& events, int n, const TKDEFini& table, ShownEvent& shown)
{
    if (n < 0 || n >= int(events.size()))
        return false;
    shown.current = n;
    // Parsing must come first, since calEvent labels noworievent into nowevent and returns the
    // counter.
    shown.noworievent = parseEventData(events[size_t(n)], table);
    shown.LabelCounter = calEvent(shown.noworievent, shown.nowevent, table);
    return true;
}

void storeShownEvent(EventList& events, const ShownEvent& shown)
{
    if (shown.current >= 0 && shown.current < int(events.size()))
        events[size_t(shown.current)] = buildEventData(shown.nowevent);
}

void commitEvent(EventList& events, ShownEvent& shown, const TKDEFini& table)
{
    storeShownEvent(events, shown);
    // Re-reads the event at the same number. With current at -1, showEvent returns false and
    // leaves `shown` as it is.
    showEvent(events, shown.current, table, shown);
}

void replaceShownEvent(ShownEvent& shown, const Tevent& parsed, const TKDEFini& table)
{
    copyEvent(parsed, shown.noworievent);
    shown.LabelCounter = calEvent(shown.noworievent, shown.nowevent, table);
}
