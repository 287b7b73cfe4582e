#pragma once
// Creating, copying and removing items of an R category.

#include "core/records/recordtree.h"
#include "core/records/rlayout.h"

#include <vector>

/// An item of the layout with every value present and zeroed.
TRdata rZeroedItem(const TRini& layout);
/// Appends one zeroed item shaped by the layout; copies `source` over it when given
/// (`source` may be an item of the same category).
void appendRItem(const TRini& layout, TRtype& type, const TRdata* source = nullptr);
void appendRItem(const std::vector<TRini>& layout, TRFile& file, int category,
                 const TRdata* source = nullptr);
/// Deep copy, resizing the destination to the source's shape.
void copyRItem(const TRdata& source, TRdata& destination);
/// Drops the last item; false when the category has one item or none.
bool removeLastRItem(TRtype& type);
/// Marks a category's items as the user's own: a display placeholder becomes real data.
void markRTypeEdited(TRtype& type);
