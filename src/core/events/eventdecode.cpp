/*
 * Converts an event between its stored little-endian words and a list of instruction entries, and
 * keeps each conditional jump's offset in step with a label entry placed where the jump lands.
 * parseEventData and buildEventData move between words and entries. calEvent numbers the jumps and
 * inserts labels with walkToLabel. The offset writers pick the yes word when it is non-zero, or
 * when both are zero and labelway is not negative.
 */
#include "core/events/eventdecode.h"
#include "core/events/instructiontable.h"

#include <QtEndian>
#include <limits>

namespace {

// Offsets are stored in 16-bit words; distances are computed wider and only
// cut to 16 bits when they are written.
int16_t toWord(int v)
{
    return int16_t(v);
}

} // namespace

Tattrib makeLabelEntry(int owner, int way)
{
    Tattrib l;
    l.labelstatus = -1;
    l.labelway = int16_t(way);
    l.labelfrom = int16_t(owner);
    return l;
}

LabelPlace walkToLabel(const Tevent& ev, int from, int offset)
{
    const int last = int(ev.attrib.size()) - 1;
    // The walk starts at the entry after `from`, so distances are measured from the jump's end;
    // offset 0 puts the label right after it.
    int c = from + 1, sum = 0;
    if (offset >= 0) {
        // If entries 3 and 4 after a jump at 2 hold 3 and 4 words, offset 5 stops at c = 5 with 7
        // reached, the first boundary past 5.
        while (sum < offset && c <= last) {
            sum += entryWords(ev.attrib[size_t(c)]);
            ++c;
        }
        return {c, sum};
    }
    while (sum > offset) {
        // Going back, the jump's own words are subtracted first, so a 3-word jump with offset -3
        // puts its label right before itself.
        --c;
        if (c < 0)
            return {0, sum};
        sum -= entryWords(ev.attrib[size_t(c)]);
    }
    return {c, sum};
}

int entryWords(const Tattrib& a)
{
    return isLabelEntry(a) ? 0 : int(a.par.size());
}

Tevent parseEventData(const TEventData& raw, const TKDEFini& table)
{
    Tevent ev;
    const uchar* p = reinterpret_cast<const uchar*>(raw.data.constData());
    const qsizetype words = raw.data.size() / 2;  // a final odd byte belongs to no instruction
    qsizetype pos = 0;
    while (pos < words) {
        const int16_t code = qFromLittleEndian<int16_t>(p + 2 * pos);
        // par[0] receives the code word itself, because the copy starts at pos.
        const int count = kdefEntry(table, code) ? instructionWords(table, code) : 1;
        Tattrib a;
        a.attribnum = code;
        a.par.assign(size_t(count), 0);
        const qsizetype available = std::min<qsizetype>(count, words - pos);
        for (qsizetype k = 0; k < available; ++k)
            a.par[size_t(k)] = qFromLittleEndian<int16_t>(p + 2 * (pos + k));
        ev.attrib.push_back(std::move(a));
        // Advancing by the full count ends the loop when an instruction is cut short by the end of
        // data.
        pos += count;
    }
    return ev;
}

TEventData buildEventData(const Tevent& ev)
{
    TEventData raw;
    qsizetype total = 0;
    for (const Tattrib& a : ev.attrib)
        total += entryWords(a);
    // The size is summed first so that every word is written into one allocation.
    raw.data.resize(total * 2);
    char* out = raw.data.data();
    for (const Tattrib& a : ev.attrib) {
        const int n = entryWords(a);
        for (int k = 0; k < n; ++k) {
            const int16_t w = k < int(a.par.size()) ? a.par[size_t(k)] : 0;
            qToLittleEndian<int16_t>(w, out);
            out += 2;
        }
    }
    return raw;
}

void copyEvent(const Tevent& from, Tevent& to)
{
    to = from;
}

int calEvent(const Tevent& noworievent, Tevent& nowevent, const TKDEFini& table)
{
    copyEvent(noworievent, nowevent);
    // Labels are derived, never stored: a stray label entry would count as code 0.
    std::erase_if(nowevent.attrib, [](const Tattrib& a) { return isLabelEntry(a); });
    int n = 0;
    for (Tattrib& a : nowevent.attrib) {
        a.labelfrom = 0;
        if (!isJumpCode(table, a.attribnum)) {
            a.labelstatus = -2;
            a.labelway = 0;
            a.labelto = 0;
            continue;
        }
        // Jumps are numbered 0, 1, ... in entry order.
        a.labelstatus = int16_t(n++);
        a.labelto = -1;
        if (yesOffset(a, table) != 0) {
            // A jump with a yes offset loses its no word, leaving one live offset; labelway -1
            // marks a live no word.
            a.par[size_t(kdefEntry(table, a.attribnum)->nojump)] = 0;
            a.labelway = 1;
        } else {
            a.labelway = noOffset(a, table) != 0 ? -1 : 1;
        }
    }
    for (size_t j = 0; j < nowevent.attrib.size(); ++j) {
        Tattrib& jump = nowevent.attrib[j];
        if (jump.labelstatus < 0 || jump.labelto >= 0)
            continue;
        // Setting labelto first marks the jump as done: a backward label inserted before it shifts
        // it to the next index, where the check above skips it.
        jump.labelto = jump.labelstatus;
        const int b = activeOffset(jump, table);
        const auto [c, sum] = walkToLabel(nowevent, int(j), b);
        // An offset landing inside an instruction or past an end is rewritten to the distance
        // actually reached, so offset and label agree.
        if (sum != b)
            setActiveOffset(jump, sum, table);
        const int owner = jump.labelstatus;
        nowevent.attrib.insert(nowevent.attrib.begin() + c, makeLabelEntry(owner, 0));
    }
    // Without jumps n stays 0, so -1 is returned.
    return n - 1;
}

int yesOffset(const Tattrib& j, const TKDEFini& table)
{
    if (!isJumpCode(table, j.attribnum))
        return 0;
    const TKDEFterm* e = kdefEntry(table, j.attribnum);
    return e->yesjump >= 0 && e->yesjump < int(j.par.size()) ? j.par[size_t(e->yesjump)] : 0;
}

int noOffset(const Tattrib& j, const TKDEFini& table)
{
    if (!isJumpCode(table, j.attribnum))
        return 0;
    const TKDEFterm* e = kdefEntry(table, j.attribnum);
    return e->nojump >= 0 && e->nojump < int(j.par.size()) ? j.par[size_t(e->nojump)] : 0;
}

int activeOffset(const Tattrib& j, const TKDEFini& table)
{
    const int yes = yesOffset(j, table);
    if (yes != 0)
        return yes;
    const int no = noOffset(j, table);
    if (no != 0)
        return no;
    return 0;
}

void addToActiveOffset(Tattrib& j, int delta, const TKDEFini& table)
{
    if (!isJumpCode(table, j.attribnum) || delta == 0)
        return;
    const TKDEFterm* e = kdefEntry(table, j.attribnum);
    int position = e->nojump;
    // Example: with yes 0, no 6 and delta -2, the no word becomes 4.
    if (yesOffset(j, table) != 0 || (noOffset(j, table) == 0 && j.labelway >= 0))
        position = e->yesjump;
    if (position >= int(j.par.size()))
        return;
    int16_t& word = j.par[size_t(position)];
    word = toWord(word + delta);
}

void setActiveOffset(Tattrib& j, int value, const TKDEFini& table)
{
    if (!isJumpCode(table, j.attribnum))
        return;
    const TKDEFterm* e = kdefEntry(table, j.attribnum);
    const bool onYes = yesOffset(j, table) != 0 || (noOffset(j, table) == 0 && j.labelway >= 0);
    // Both words are written, so the word not chosen is cleared.
    j.par[size_t(e->yesjump)] = onYes ? toWord(value) : 0;
    j.par[size_t(e->nojump)] = onYes ? 0 : toWord(value);
}

int labelIndexOf(const Tevent& ev, int jumpIndex)
{
    if (jumpIndex < 0 || jumpIndex >= int(ev.attrib.size()) || !isJumpEntry(ev.attrib[size_t(jumpIndex)]))
        return -1;
    const int number = ev.attrib[size_t(jumpIndex)].labelstatus;
    // Labels hold their owner's number in labelfrom and jumps hold their own in labelstatus; both
    // searches match these numbers linearly.
    for (size_t i = 0; i < ev.attrib.size(); ++i)
        if (isLabelEntry(ev.attrib[i]) && ev.attrib[i].labelfrom == number)
            return int(i);
    return -1;
}

int jumpIndexOf(const Tevent& ev, int labelIndex)
{
    if (labelIndex < 0 || labelIndex >= int(ev.attrib.size()) || !isLabelEntry(ev.attrib[size_t(labelIndex)]))
        return -1;
    const int number = ev.attrib[size_t(labelIndex)].labelfrom;
    for (size_t i = 0; i < ev.attrib.size(); ++i)
        if (isJumpEntry(ev.attrib[i]) && ev.attrib[i].labelstatus == number)
            return int(i);
    return -1;
}
