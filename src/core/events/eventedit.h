#pragma once
// Editing primitives on a labelled event (`nowevent`). Each keeps the jump
// invariant: every jump's active offset equals the word distance to its label.

#include "core/events/eventtypes.h"
#include <QVector>

/// Inserts a copy of `q` before position `a` (clamped to 0..count), adjusting
/// the jumps it crosses. A jump `q` gets its label placed by its active offset
/// (moved to an instruction boundary when needed). A jump whose label number
/// is already in use in `ev` is given a fresh number (highest + 1), so pasted
/// copies of jumps never share a label. Returns the index `q` ended at.
int insertAttrib(Tevent& ev, const Tattrib& q, int a, const TKDEFini& table);

/// Removes the entry at `s` (nothing when out of range), adjusting the jumps
/// it crossed. Removing a jump removes its label and renumbers later labels
/// down by one; `labelCounter`, when given, goes down by one too.
void deleteAttrib(Tevent& ev, int s, const TKDEFini& table, int* labelCounter = nullptr);

/// Swaps the entries at `i` and `i + 1` with the offset adjustments that keep
/// the invariant (the move commands). False when `i + 1` is out of range.
bool swapNeighbours(Tevent& ev, int i, const TKDEFini& table);

/// A new instruction of `code` for the insert command: code -1 is one word
/// [-1]; any other code has its words (instructionWords) all 0 but the code.
/// For a jump: labelstatus = `labelNumber`; `onMet` chooses the yes word
/// (labelway 1) or the no word (labelway -1); `upward` sets that word to
/// -words (the jump reaches itself), otherwise both offsets stay 0.
Tattrib makeInstruction(int code, const TKDEFini& table, int labelNumber = -1,
                        bool onMet = true, bool upward = false);

/// "应用参数修改": puts `words` into the entry at `pos` (the jump, not its
/// label): code = words[0], word count = instructionWords(code), cut or
/// extended with 0. The entry is deleted and inserted again at its place, so
/// jumps crossing it change by the difference in size and a jump's label
/// follows its (possibly edited) offset; a jump keeps only its "met" offset
/// when both are set, as commitEvent would. Returns the entry's new index.
int applyWords(Tevent& ev, int pos, const QVector<int>& words, const TKDEFini& table);

/// Jump condition control of the dialogs: moves the offset to the yes word
/// (`onMet`) or the no word and sets labelway 1 / -1. The target stays.
void setJumpCondition(Tattrib& j, bool onMet, const TKDEFini& table);

/// The highest label number in use (jumps and labels), -1 when none.
int highestLabelNumber(const Tevent& ev);
