#pragma once
// The lines of an item as the R editor lists them: one per value, in line,
// repetition and member order, with the field's label, reference and note.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <QString>
#include <vector>

/// The line map of an item (Tselect: line, repetition, member, label, quote, note).
std::vector<Tselect> rItemLines(const TRini& layout, const TRdata& item);
/// The labels of an item shaped by the layout, in the same order as rItemLines.
QStringList rLayoutLabels(const TRini& layout);
/// The value a line shows; nullptr when the item has no such value.
TRdatasingle* rLineValue(TRdata& item, const Tselect& line);
const TRdatasingle* rLineValue(const TRdata& item, const Tselect& line);
/// The value's text: a string's text; a number, followed directly by the referenced
/// item's name when it refers to an existing item of a category with a name line.
QString rLineValueText(const TRFile& file, const TRdata& item, const Tselect& line, int datacode);
