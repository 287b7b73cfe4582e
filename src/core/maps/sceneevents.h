#pragma once
// The 200 events of a scene: 11 int16 words each in a 4400-byte table.

#include "core/maps/maptypes.h"

namespace eventword {
constexpr int Passable = 0, Number = 1, Event1 = 2, Event2 = 3, Event3 = 4,
              StartPicture = 5, EndPicture = 6, StartPicture2 = 7, Delay = 8, X = 9, Y = 10;
}

/// Word `word` of event `event`; 0 for a position outside the table.
int16_t eventWord(const Tmapevent& table, int event, int word);
void setEventWord(Tmapevent& table, int event, int word, int16_t value);
/// Word 0 = 0, words 1..4 = -1, words 5..10 = 0, for every event.
void resetEventTable(Tmapevent& table);
/// A new event on a cell: number, no scripts, no pictures, the cell's position.
void initNewEvent(Tmapevent& table, int event, int column, int row);
/// The smallest index 0..199 that no cell of the event layer holds; -1 when all are used.
int smallestFreeEventIndex(const Tmap& scene);
