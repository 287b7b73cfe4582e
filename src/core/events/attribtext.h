#pragma once
// One listing line per entry of a labelled event.

#include "core/events/listingnames.h"
#include "core/events/eventtypes.h"
#include <QString>
#include <QStringList>

/// attribText: ";Label<n>" for a label; for an instruction three spaces, the
/// code in decimal, "(" code as unsigned 16-bit hex "):" and the body.
QString attribText(const Tattrib& entry, const ListingNames& names);

/// The body of an instruction line (without the prefix).
QString attribBody(const Tattrib& entry, const ListingNames& names);
/// The body of an instruction-50 line, by its sub-command p1.
QString attribBody50(const Tattrib& entry, const ListingNames& names);
/// attribBody50 written at the end of `line`.
void writeBody50(ListingLine& line, const Tattrib& entry, const ListingNames& names);

/// `displayEvent`'s lines: attribText of every entry.
QStringList eventListing(const Tevent& ev, const ListingNames& names);
