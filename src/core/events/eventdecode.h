#pragma once
// Decoding an event: raw words -> instruction entries, and placing a label
// entry before the instruction every conditional jump reaches.
//
// An entry is an instruction (labelstatus -2 ordinary, >= 0 jump with that
// label number) or a label (labelstatus -1, labelfrom = the owning jump's
// number, no words). Word distances count instructions only.
// The invariant kept by calEvent and every editing primitive: each jump's
// active offset equals the word distance from its end to its label.

#include "core/events/eventtypes.h"

/// Bytes -> entries without labels (label fields 0). A code outside the table
/// takes one word; an instruction cut short by the end gets its missing words
/// as 0; a final odd byte is dropped.
Tevent parseEventData(const TEventData& raw, const TKDEFini& table);

/// Entries -> bytes: the words of every instruction entry (labels skipped).
TEventData buildEventData(const Tevent& ev);

/// `nowevent` = copy of `noworievent`, jumps marked and numbered from 0,
/// labels placed. Offsets that fall inside an instruction or beyond the event
/// are moved to the next boundary / the event's end. Returns LabelCounter
/// (highest label number, -1 without jumps).
int calEvent(const Tevent& noworievent, Tevent& nowevent, const TKDEFini& table);

/// Deep copy (entries and their words).
void copyEvent(const Tevent& from, Tevent& to);

// ---- Entry kinds and offsets ------------------------------------------------

inline bool isLabelEntry(const Tattrib& a) { return a.labelstatus == -1; }
inline bool isJumpEntry(const Tattrib& a) { return a.labelstatus >= 0; }
inline bool isInstructionEntry(const Tattrib& a) { return a.labelstatus != -1; }
/// Words an entry counts for distances: an instruction's words, 0 for labels.
int entryWords(const Tattrib& a);

/// yes(J) / no(J): the words at the code's yesjump / nojump positions (0 when absent).
int yesOffset(const Tattrib& j, const TKDEFini& table);
int noOffset(const Tattrib& j, const TKDEFini& table);
/// The active offset: yes if non-zero, else no if non-zero, else by labelway.
int activeOffset(const Tattrib& j, const TKDEFini& table);
/// Adds `delta` to the word that holds the active offset.
void addToActiveOffset(Tattrib& j, int delta, const TKDEFini& table);
/// Makes `value` the jump's only offset, on the word that holds the active
/// offset (by labelway when both are 0); the other word becomes 0.
void setActiveOffset(Tattrib& j, int value, const TKDEFini& table);

/// A label entry owned by the jump numbered `owner`; `way` is its direction.
Tattrib makeLabelEntry(int owner, int way);

/// Index of the label owned by the jump at `jumpIndex`, -1 when none.
int labelIndexOf(const Tevent& ev, int jumpIndex);
/// Index of the jump that owns the label at `labelIndex`, -1 when none.
int jumpIndexOf(const Tevent& ev, int labelIndex);

/// Where a jump's label goes: before entry `index`, `reached` words away.
struct LabelPlace {
    int index = 0;
    int reached = 0;
};
/// Walks `offset` words from the end of entry `from` (forward, or back for a
/// negative offset), counting instruction entries only. The walk stops at the
/// first instruction boundary at or past the offset, or at either end of the
/// event; `reached` then differs from `offset`. Labelling and every editing
/// primitive place labels with this one walk.
LabelPlace walkToLabel(const Tevent& ev, int from, int offset);
