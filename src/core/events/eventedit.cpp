/*
 * Edits the entries of one labelled event while keeping each jump's active offset equal to the
 * word distance to its label entry. Insertion and deletion walk the entries and shift each jump
 * whose span the moved entry enters or leaves by that entry's word count; inserting or removing a
 * label entry makes no such shift. applyWords rewrites an entry by deleting it and inserting the
 * new version, so every edit goes through the same offset bookkeeping. Label numbers pair a jump
 * with its label; insertion keeps them unique and deleting a jump closes the gap in the numbering.
 */
#include "core/events/eventedit.h"
#include "core/events/eventdecode.h"
#include "core/events/instructiontable.h"

namespace {

// True when a jump points to label `number` or a label entry carries it; insertAttrib uses it so a
// pasted jump never pairs with another jump's label.
bool labelNumberInUse(const Tevent& ev, int number)
{
    for (const Tattrib& a : ev.attrib)
        if ((isJumpEntry(a) && a.labelstatus == number) || (isLabelEntry(a) && a.labelfrom == number))
            return true;
    return false;
}

} // namespace

int highestLabelNumber(const Tevent& ev)
{
    int highest = -1;
    for (const Tattrib& a : ev.attrib) {
        if (isJumpEntry(a))
            highest = std::max<int>(highest, a.labelstatus);
        if (isLabelEntry(a))
            highest = std::max<int>(highest, a.labelfrom);
    }
    return highest;
}

int insertAttrib(Tevent& ev, const Tattrib& q, int a, const TKDEFini& table)
{
    a = std::clamp(a, 0, int(ev.attrib.size()));
    Tattrib item = q;
    const bool jump = isJumpEntry(item) && isJumpCode(table, item.attribnum);
    if (isJumpEntry(item) && !jump)
        item.labelstatus = -2;  // a code that is no jump has no label to keep
    // A copy of an existing jump would pair with the original's label; with labels 0 and 2 in use,
    // a pasted jump numbered 2 becomes 3.
    if (jump && labelNumberInUse(ev, item.labelstatus))
        item.labelstatus = int16_t(highestLabelNumber(ev) + 1);
    if (jump)
        item.labelto = item.labelstatus;
    ev.attrib.insert(ev.attrib.begin() + a, item);
    if (isLabelEntry(item))
        return a;

    // Only entries before `a` need checking: a forward jump there whose label now lies past `a`
    // spans the new words and grows by `w`, and a label there whose jump lies past `a` belongs to
    // a backward jump, whose negative offset grows by -w. Inserting 2 words inside a forward jump
    // of offset 5 makes it 7.
    const int w = entryWords(item);
    for (int i = 0; i < a; ++i) {
        Tattrib& e = ev.attrib[size_t(i)];
        if (isJumpEntry(e) && labelIndexOf(ev, i) > a)
            addToActiveOffset(e, w, table);
        if (isLabelEntry(e)) {
            const int owner = jumpIndexOf(ev, i);
            if (owner > a)
                addToActiveOffset(ev.attrib[size_t(owner)], -w, table);
        }
    }
    if (!jump)
        return a;

    // walkToLabel gives the index `c` for the new jump's label and the distance `sum` it actually
    // reached, which replaces the offset taken from `q` when the two differ.
    Tattrib& placed = ev.attrib[size_t(a)];
    const int f = activeOffset(placed, table);
    const auto [c, sum] = walkToLabel(ev, a, f);
    if (sum != f)
        setActiveOffset(placed, sum, table);
    // The label's direction mark is 1 for a forward or zero offset and -1 for a backward one.
    ev.attrib.insert(ev.attrib.begin() + c, makeLabelEntry(item.labelstatus, sum >= 0 ? 1 : -1));
    // A label placed at or before the jump pushes the jump one index down.
    return c <= a ? a + 1 : a;
}

void deleteAttrib(Tevent& ev, int s, const TKDEFini& table, int* labelCounter)
{
    if (s < 0 || s >= int(ev.attrib.size()))
        return;
    const Tattrib removed = ev.attrib[size_t(s)];
    ev.attrib.erase(ev.attrib.begin() + s);
    // Removing a label entry leaves every jump offset as it was.
    if (isLabelEntry(removed))
        return;

    // After the erase, index `s` holds what followed the removed entry: a jump before `s` whose
    // label is at `s` or later spanned it and shrinks by `w`, and a jump at `s` or later whose
    // label is before `s` jumps backward, so its negative offset moves toward zero by `w`.
    const int w = entryWords(removed);
    for (int i = 0; i < int(ev.attrib.size()); ++i) {
        if (!isJumpEntry(ev.attrib[size_t(i)]))
            continue;
        const int label = labelIndexOf(ev, i);
        if (label < 0)
            continue;
        if (i < s && label >= s)
            addToActiveOffset(ev.attrib[size_t(i)], -w, table);
        else if (i >= s && label < s)
            addToActiveOffset(ev.attrib[size_t(i)], w, table);
    }
    if (!isJumpEntry(removed))
        return;

    // The removed jump's label goes too, then every higher label number drops by one on both the
    // jump and the label side; removing label 1 of 0, 1, 2 renumbers the last pair to 1.
    const int L = removed.labelstatus;
    std::erase_if(ev.attrib, [L](const Tattrib& a) { return isLabelEntry(a) && a.labelfrom == L; });
    for (Tattrib& a : ev.attrib) {
        if (isLabelEntry(a) && a.labelfrom > L)
            --a.labelfrom;
        if (isJumpEntry(a) && a.labelstatus > L) {
            --a.labelstatus;
            --a.labelto;
        }
    }
    if (labelCounter)
        --*labelCounter;
}

bool swapNeighbours(Tevent& ev, int i, const TKDEFini& table)
{
    if (i < 0 || i + 1 >= int(ev.attrib.size()))
        return false;
    Tattrib& first = ev.attrib[size_t(i)];
    Tattrib& second = ev.attrib[size_t(i) + 1];
    if (isLabelEntry(first) != isLabelEntry(second)) {
        // An instruction and a label: the label's owner gains the instruction's
        // words when the label moves after it, and loses them the other way.
        const int labelAt = isLabelEntry(first) ? i : i + 1;
        Tattrib& instruction = isLabelEntry(first) ? second : first;
        const int owner = jumpIndexOf(ev, labelAt);
        // A label before a 3-word instruction that moves after it adds 3 to its owner, whether the
        // owner jumps forward (longer span) or backward (its negative offset moves toward zero).
        const int delta = labelAt == i ? entryWords(instruction) : -entryWords(instruction);
        if (owner >= 0)
            addToActiveOffset(ev.attrib[size_t(owner)], delta, table);
    } else if (!isLabelEntry(first)) {
        // Two instructions: a jump loses the words of one that moves before
        // it and gains those of one that moves after it.
        if (isJumpEntry(first))
            addToActiveOffset(first, -entryWords(second), table);
        if (isJumpEntry(second))
            addToActiveOffset(second, entryWords(first), table);
    }
    // Two label entries swap without any offset change.
    std::swap(first, second);
    return true;
}

Tattrib makeInstruction(int code, const TKDEFini& table, int labelNumber, bool onMet, bool upward)
{
    Tattrib q;
    q.attribnum = int16_t(code);
    q.labelstatus = -2;
    // Code -1 gets one word without a table lookup.
    const int words = code == -1 ? 1 : instructionWords(table, code);
    q.par.assign(size_t(words), 0);
    q.par[0] = int16_t(code);
    if (!isJumpCode(table, code))
        return q;
    const TKDEFterm* e = kdefEntry(table, code);
    // A negative label number becomes 0, so the default -1 gives label 0.
    q.labelstatus = int16_t(std::max(labelNumber, 0));
    q.labelto = q.labelstatus;
    q.labelway = onMet ? 1 : -1;
    // A 3-word upward jump gets -3, pointing back to its own first word.
    if (upward)
        q.par[size_t(onMet ? e->yesjump : e->nojump)] = int16_t(-words);
    return q;
}

int applyWords(Tevent& ev, int pos, const QVector<int>& words, const TKDEFini& table)
{
    // A label row stands for its jump, so editing either edits the jump.
    if (pos >= 0 && pos < int(ev.attrib.size()) && isLabelEntry(ev.attrib[size_t(pos)]))
        pos = jumpIndexOf(ev, pos);
    // An out-of-range position or empty `words` changes nothing and returns the position,
    // redirected if it was a label.
    if (pos < 0 || pos >= int(ev.attrib.size()) || words.isEmpty())
        return pos;
    Tattrib updated = ev.attrib[size_t(pos)];
    const bool wasJump = isJumpEntry(updated);
    // The code is narrowed to 16 bits; a code missing from the table gets one word, and words past
    // the count are dropped.
    const int code = int16_t(words[0]);
    const int count = kdefEntry(table, code) ? instructionWords(table, code) : 1;
    updated.par.assign(size_t(count), 0);
    for (int k = 0; k < count && k < words.size(); ++k)
        updated.par[size_t(k)] = int16_t(words[k]);
    updated.attribnum = int16_t(code);
    if (isJumpCode(table, code)) {
        // An entry that becomes a jump takes a fresh label number, highest + 1; when neither
        // offset is set, an existing direction is kept and an unset one becomes "met".
        if (!wasJump)
            updated.labelstatus = int16_t(highestLabelNumber(ev) + 1);
        if (yesOffset(updated, table) != 0) {
            // As when the event is labelled again: "met" wins over "not met".
            updated.par[size_t(kdefEntry(table, code)->nojump)] = 0;
            updated.labelway = 1;
        }
        else if (noOffset(updated, table) != 0)
            updated.labelway = -1;
        else if (updated.labelway == 0)
            updated.labelway = 1;
    } else {
        // A non-jump carries labelstatus -2, the same mark makeInstruction gives.
        updated.labelstatus = -2;
    }
    // Removing and inserting again moves the crossing jumps by the change in
    // size and places the label where the (possibly edited) offset points.
    const int at = wasJump && labelIndexOf(ev, pos) < pos ? pos - 1 : pos;
    // When the jump's label sits above it, deleting also drops that label and shifts the jump up
    // by one, so inserting at pos - 1 lands it where it was.
    deleteAttrib(ev, pos, table);
    return insertAttrib(ev, updated, at, table);
}

void setJumpCondition(Tattrib& j, bool onMet, const TKDEFini& table)
{
    // Nothing changes for a non-jump code or when the jump already uses the requested condition.
    if (!isJumpCode(table, j.attribnum) || onMet == (j.labelway == 1))
        return;
    const TKDEFterm* e = kdefEntry(table, j.attribnum);
    const size_t from = size_t(onMet ? e->nojump : e->yesjump);
    const size_t to = size_t(onMet ? e->yesjump : e->nojump);
    // Only the slot changes, not the value, so no label or other jump needs adjusting.
    j.par[to] = j.par[from];
    j.par[from] = 0;
    j.labelway = onMet ? 1 : -1;
}

