#pragma once
// The lines of one battle as the battle data editor lists them: one per value,
// line by line, repetition by repetition, member by member, each with its
// member's columns and its place among the values of the same position label.

#include "core/model/records.h"

#include <QString>
#include <functional>
#include <vector>

/// The entries of a battle. `name` holds the line's label (the member's name,
/// with the repetition counted from 1 on lines of two or more repetitions);
/// `labelcount` is the running count of the entry's `labelnum` in the battle
/// (0 for values without one).
std::vector<TWselect> warItemLines(const TWini& layout, const TRdata& battle);

/// The value an entry shows; nullptr when the battle has no such value.
TRdatasingle* warEntryValue(TRdata& battle, const TWselect& entry);
const TRdatasingle* warEntryValue(const TRdata& battle, const TWselect& entry);

/// Blanks after a label `labelPixels` wide: two for every step from
/// w = pixels div 6 (div 7 for a numbered label) up to 15.
QString warLinePadding(int labelPixels, bool numbered);

/// The value's text: a string's text; a number referring (quote > 0) to an
/// existing item of that category of `base`: the number followed directly by
/// the item's name; any other number: its decimal.
QString warValueText(const TRFile& base, const TRdatasingle& value, int quote, int datacode);

/// The whole line: label, padding (measured with `pixelWidth`), value text.
QString warLineText(const TRFile& base, const TRdata& battle, const TWselect& entry, int datacode,
                    const std::function<int(const QString&)>& pixelWidth);
