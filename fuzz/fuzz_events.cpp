// Event files with the instruction table of an ini: every event decoded,
// labelled, listed, edited with the primitives the commands use, and encoded
// again.
#include "core/events/attribtext.h"
#include "core/config/gamecontext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/listingnames.h"
#include "core/events/shownevent.h"
#include "core/events/textexport.h"
#include "fuzzinput.h"

namespace {

// A few edits chosen by the input, as the listing's commands would make them.
void edit(ShownEvent& shown, const TKDEFini& table, InputNumbers& choice)
{
    // The edits change the shown event in place; the loop in LLVMFuzzerTestOneInput commits it
    // later.
    Tevent& ev = shown.nowevent;
    // At most six edits, and fewer when the input's numbers run out first.
    for (int step = 0; step < 6 && !choice.empty(); ++step) {
        const int count = int(ev.attrib.size());
        // Ranges over 0..count, so one past the last attribute is reachable: with 3 attributes, at
        // is 0 to 3. An empty event takes 0 without using a byte.
        const int at = count > 0 ? choice.byte() % (count + 1) : 0;
        switch (choice.byte() % 5) {
        case 0:
            // The new instruction takes the label one above the highest in the event; its two
            // flags come from one byte each.
            insertAttrib(ev, makeInstruction(choice.word(), table, highestLabelNumber(ev) + 1, choice.byte() & 1,
                                             choice.byte() & 1),
                         at, table);
            break;
        case 1:
            // Passes the shown event's label counter, so a deletion can update it.
            deleteAttrib(ev, at, table, &shown.LabelCounter);
            break;
        case 2:
            swapNeighbours(ev, at, table);
            break;
        case 3:
            // This case and the next need an existing attribute, so an at equal to count skips
            // them.
            if (at < count)
                applyWords(ev, at, {choice.word(), choice.word(), choice.word()}, table);
            break;
        default:
            if (at < count && isJumpEntry(ev.attrib[size_t(at)]))
                setJumpCondition(ev.attrib[size_t(at)], choice.byte() & 1, table);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Four parts: the instruction ini, the index file, the data file, and the numbers that drive
    // the edits.
    const auto parts = splitInput(data, size, 4);
    const QString ini = scratchFile(QStringLiteral("kdef.ini"), parts[0]);
    TKDEFini table;
    Tkdef50 names50;
    readKdefIni(ini, table, names50);
    EventList events;
    // An input whose event files cannot be read ends the run here.
    if (!readKdef(scratchFile(QStringLiteral("kdef.idx"), parts[1]), scratchFile(QStringLiteral("kdef.grp"), parts[2]),
                  events))
        return 0;
    // An empty context and talk list, so names come only from the table and names50.
    const GameContext ctx;
    const TalkList talk;
    const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, talk, talk);
    InputNumbers choice(parts[3]);
    // Only the first 64 events, which bounds the time per input.
    for (int n = 0; n < int(events.size()) && n < 64; ++n) {
        ShownEvent shown;
        if (!showEvent(events, n, table, shown))
            continue;
        eventListing(shown.nowevent, names);
        edit(shown, table, choice);
        eventListing(shown.nowevent, names);
        const QString text = eventClipboardText(shown.nowevent, n, names);
        Tevent parsed;
        // Only exercises the clipboard parser; the parsed event is not used.
        parseEventClipboardText(text, table, parsed);
        // Writes the edited event back into the list, so the export and writeKdef below see the
        // edits.
        commitEvent(events, shown, table);
    }
    eventExportLines(events, names);
    writeKdef(scratchDir() + QStringLiteral("again.idx"), scratchDir() + QStringLiteral("again.grp"), events);
    return 0;
}
