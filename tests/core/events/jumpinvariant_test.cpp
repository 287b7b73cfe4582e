// Property test: over many random instruction tables, events and edit
// sequences, every jump's active offset equals the word distance to its
// label after every primitive, and storing the event back reproduces it.

#include "eventfixtures.h"
#include "jumporacle.h"
#include "core/events/eventedit.h"
#include "core/events/instructiontable.h"
#include "core/events/shownevent.h"
#include "core/events/attribtext.h"
#include "core/events/textexport.h"

#include <gtest/gtest.h>
#include <random>

using namespace fixtures;

namespace {

// Random numbers from a seeded mt19937. operator() draws from the closed range lo to hi, and
// chance(p) is true when a draw from 1 to 100 is at most p.
struct Random {
    std::mt19937 gen;
    int operator()(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    bool chance(int percent) { return (*this)(1, 100) <= percent; }
};

// Builds a table of 4 to 12 codes. One entry in ten gets a word count from -2 to 0, and the others
// get 1 to 6 words.
TKDEFini randomTable(Random& r)
{
    TKDEFini t;
    const int count = r(4, 12);
    for (int i = 0; i < count; ++i) {
        const int words = r.chance(10) ? r(-2, 0) : r(1, 6);
        TKDEFterm e = term(words);
        if (words >= 3 && r.chance(50)) {
            e.ifjump = 1;
            // Yes and no lie at distinct positions from 1 to words-1, never on the code word. The
            // do-while needs at least two positions to choose from, which the words >= 3 test
            // ensures; with 2 words it would never end.
            e.yesjump = int16_t(r(1, words - 1));
            do e.nojump = int16_t(r(1, words - 1)); while (e.nojump == e.yesjump);
        } else if (r.chance(5)) {
            e.ifjump = 1;  // positions outside the instruction: not a usable jump
            e.yesjump = int16_t(words + 1);
        }
        e.index = int16_t(i);
        t.KDEFterm.push_back(e);
    }
    return t;
}

// Builds up to 25 instructions. One code in ten is drawn from -3 to codes+3, which covers negative
// codes and codes the table lacks, and each of these is written as a single word.
TEventData randomEvent(Random& r, const TKDEFini& table)
{
    std::vector<int> words;
    const int instructions = r(0, 25);
    for (int n = 0; n < instructions; ++n) {
        const int codes = int(table.KDEFterm.size());
        const int code = r.chance(10) ? r(-3, codes + 3) : r(0, codes - 1);
        words.push_back(code);
        const int count = kdefEntry(table, code) ? instructionWords(table, code) : 1;
        for (int k = 1; k < count; ++k)
            words.push_back(r.chance(60) ? r(-3, 3) : r(-60, 60));
    }
    if (r.chance(30))
        words.push_back(-1);
    if (r.chance(10) && !words.empty())
        words.pop_back();  // may cut the last instruction short
    TEventData e;
    for (int w : words) {
        // Words go in by hand as little-endian byte pairs, the same layout as bytesOf.
        e.data.append(char(w & 0xFF));
        e.data.append(char((w >> 8) & 0xFF));
    }
    if (r.chance(10))
        e.data.append('\x05');  // a final odd byte
    return e;
}

int randomCode(Random& r, const TKDEFini& table)
{
    // Mostly a valid code, but one time in ten -1.
    return r.chance(10) ? -1 : r(0, int(table.KDEFterm.size()) - 1);
}

// One random editing command of the editor, as the window would run it.
void randomEdit(Random& r, EventList& events, ShownEvent& shown, const TKDEFini& table, std::string& log)
{
    // Edits shown.nowevent in place. pos is 0 when the event is empty, and each case that needs an
    // entry tests count first.
    Tevent& ev = shown.nowevent;
    const int count = int(ev.attrib.size());
    const int pos = count ? r(0, count - 1) : 0;
    switch (r(0, 6)) {
    case 0: {
        const int code = randomCode(r, table);
        // The new entry is given label number LabelCounter + 1, and the counter is raised only
        // when the result is a jump, so no two jumps share a number, which the oracle would report
        // as used by two jumps.
        const Tattrib q = makeInstruction(code, table, shown.LabelCounter + 1, r.chance(50), r.chance(50));
        if (isJumpEntry(q))
            ++shown.LabelCounter;
        // The insert index runs from 0 to count, so the entry can also go after the last one.
        insertAttrib(ev, q, r(0, count), table);
        log += "insert " + std::to_string(code) + "; ";
        break;
    }
    case 1:
        // Labels are never copied; a copied jump brings its own label number into insertAttrib.
        if (count && !isLabelEntry(ev.attrib[size_t(pos)])) {
            const Tattrib copy = ev.attrib[size_t(pos)];
            insertAttrib(ev, copy, r(0, count), table);  // paste a copied instruction
            log += "paste; ";
        }
        break;
    case 2:
        if (count > 1) {
            // To remove a label, the jump that owns it is deleted instead, and LabelCounter is
            // passed in so deleteAttrib can update it.
            const int target = isLabelEntry(ev.attrib[size_t(pos)]) ? jumpIndexOf(ev, pos) : pos;
            deleteAttrib(ev, target, table, &shown.LabelCounter);
            log += "delete " + std::to_string(target) + "; ";
        }
        break;
    case 3:
        if (count > 1) {
            // min(pos, count - 2) keeps the neighbour in range: with count 3 and pos 2, entries 1
            // and 2 are swapped.
            swapNeighbours(ev, std::min(pos, count - 2), table);
            log += "swap " + std::to_string(pos) + "; ";
        }
        break;
    case 4:
        if (count) {
            QVector<int> words;
            const int code = randomCode(r, table);
            words << code;
            // Replaces the entry at pos with a code and 0 to 7 further words, a count that need
            // not match the table.
            for (int k = r(0, 7); k > 0; --k)
                words << r(-8, 8);
            applyWords(ev, pos, words, table);
            log += "apply " + std::to_string(code) + "; ";
        }
        break;
    case 5:
        if (count && isJumpEntry(ev.attrib[size_t(pos)])) {
            setJumpCondition(ev.attrib[size_t(pos)], r.chance(50), table);
            log += "condition; ";
        }
        break;
    default:
        // Only draw 6 reaches here, so about one edit in seven is a commit.
        commitEvent(events, shown, table);
        log += "commit; ";
        break;
    }
}

// Instruction words and entry kinds: what a store and reload must keep.
std::string fingerprint(const Tevent& ev)
{
    // Entry kinds followed by every par word, the part of an event that a store and reload must
    // keep.
    std::string s = shape(ev) + "|";
    for (const Tattrib& a : ev.attrib)
        for (int16_t w : a.par)
            s += std::to_string(w) + ",";
    return s;
}

// The table and the entries, for failure messages.
std::string describe(const TKDEFini& table, const Tevent& ev)
{
    // Each table entry shows its word count and, for jumps, the yes and no positions; a label
    // shows L and the number it belongs to.
    std::string s = "table:";
    for (const TKDEFterm& e : table.KDEFterm)
        s += " [" + std::to_string(e.paramount) + (e.ifjump ? " j" + std::to_string(e.yesjump) + "/" + std::to_string(e.nojump) : "") + "]";
    s += "\nentries:";
    for (const Tattrib& a : ev.attrib) {
        s += "\n  ";
        if (isLabelEntry(a)) {
            s += "L" + std::to_string(a.labelfrom);
            continue;
        }
        if (isJumpEntry(a))
            s += "J" + std::to_string(a.labelstatus) + " way " + std::to_string(a.labelway) + ": ";
        for (int16_t w : a.par)
            s += std::to_string(w) + " ";
    }
    return s;
}

// Hand-made labelled entries, built without the decoder.
Tattrib jumpOf(int label, int yes, int no = 0)
{
    // par[0] is the code. The yes offset goes to par[2] and the no offset to par[3], and labelway
    // is -1 once no is set. For example, jumpOf(0, 0, 2) stores 2 in the no word with labelway -1.
    Tattrib a;
    a.attribnum = 3;  // smallTable: 4 words, yes at 2, no at 3
    a.par = {3, 0, int16_t(yes), int16_t(no)};
    a.labelstatus = int16_t(label);
    a.labelway = no != 0 ? -1 : 1;
    return a;
}

Tattrib plainOf(int code, int words)
{
    Tattrib a;
    a.attribnum = int16_t(code);
    a.par.assign(size_t(words), 0);
    a.par[0] = int16_t(code);
    // -2 marks a plain instruction: the oracle treats labelstatus -1 as a label and values from 0
    // up as jumps.
    a.labelstatus = -2;
    return a;
}

Tattrib labelOf(int owner)
{
    Tattrib a;
    a.labelstatus = -1;
    a.labelfrom = int16_t(owner);
    return a;
}

} // namespace

// The oracle itself: sound layouts pass, each kind of broken one is named.
TEST(JumpInvariant, OracleTellsSoundFromBrokenLayouts)
{
    // A worked case: the jump's four words end at position 4, the two-word instruction ends at 6,
    // and the label sits at 6, so the offset is 2. Backward onto itself puts the label at 0 and
    // the jump's end at 4, which gives -4.
    const TKDEFini table = smallTable();
    struct Case {
        const char* what;
        std::vector<Tattrib> entries;
        const char* problem;  // empty: sound
    };
    const Case cases[] = {
        {"forward over two words", {jumpOf(0, 2), plainOf(1, 2), labelOf(0), plainOf(0, 1)}, ""},
        {"forward on the no word", {jumpOf(0, 0, 2), plainOf(1, 2), labelOf(0)}, ""},
        {"backward onto itself", {labelOf(0), jumpOf(0, -4)}, ""},
        {"backward over an instruction", {labelOf(0), plainOf(1, 2), jumpOf(0, -6)}, ""},
        {"zero offset, label right after", {jumpOf(0, 0), labelOf(0), plainOf(4, 3)}, ""},
        {"offset one word short", {jumpOf(0, 1), plainOf(1, 2), labelOf(0)}, "offset 1, its label lies 2"},
        {"backward offset off by one", {labelOf(0), plainOf(1, 2), jumpOf(0, -5)}, "offset -5, its label lies -6"},
        {"jump without label", {jumpOf(0, 0), plainOf(0, 1)}, "0 labels for 1 jumps"},
        {"label of another jump", {jumpOf(0, 0), labelOf(1)}, "jump 0 has no label"},
        {"two labels for one jump", {jumpOf(0, 0), labelOf(0), labelOf(0)}, "two labels for jump 0"},
        {"two jumps with one number", {jumpOf(0, 0), labelOf(0), jumpOf(0, 0)}, "used by two jumps"},
    };
    for (const Case& c : cases) {
        Tevent ev;
        ev.attrib = c.entries;
        const QString problem = oracle::jumpInvariantProblem(ev, table);
        // An empty problem marks a case expected to be sound; otherwise the oracle's message must
        // contain the expected text.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, QString()) << c.what;
        else
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << c.what << ": " << problem.toStdString();
    }
}

TEST(JumpInvariant, HoldsAfterEveryPrimitiveOnRandomEvents)
{
    // The fixed seed makes each failure repeatable, and log lists the edits that led to it.
    Random r{std::mt19937(20240611)};
    int edits = 0;
    for (int round = 0; round < 400; ++round) {
        const TKDEFini table = randomTable(r);
        EventList events = {randomEvent(r, table)};
        ShownEvent shown;
        // showEvent labels the event, and the oracle must accept that layout before any edit is
        // made.
        ASSERT_TRUE(showEvent(events, 0, table, shown));
        ASSERT_EQ(oracle::jumpInvariantProblem(shown.nowevent, table), QString()) << "round " << round;

        // Labelling is stable: storing an event just labelled changes nothing.
        const std::string first = fingerprint(shown.nowevent);
        commitEvent(events, shown, table);
        ASSERT_EQ(fingerprint(shown.nowevent), first) << "round " << round;

        std::string log;
        for (int step = 0; step < 40; ++step, ++edits) {
            // Taken before the edit so that a failure message shows both states.
            const std::string previous = describe(table, shown.nowevent);
            randomEdit(r, events, shown, table, log);
            ASSERT_EQ(oracle::jumpInvariantProblem(shown.nowevent, table), QString())
                << "round " << round << ": " << log << "\n" << previous << "\nafter: " << describe(table, shown.nowevent);
            const std::string before = fingerprint(shown.nowevent);
            // On about one step in four the event is stored and shown again, and the fingerprint
            // must not change.
            if (r.chance(25)) {
                commitEvent(events, shown, table);
                ASSERT_EQ(fingerprint(shown.nowevent), before)
                    << "round " << round << ": " << log << "\n" << describe(table, shown.nowevent);
            }
        }
    }
    // edits grows on every step, including steps that change nothing, so a full run counts 400
    // times 40, which is 16000.
    EXPECT_GT(edits, 10000);
}

TEST(JumpInvariant, ArbitraryBytesDecodeListAndRebuild)
{
    Random r{std::mt19937(77)};
    const GameContext ctx = namedContext();
    const Tkdef50 names50;
    const TalkList talk = talks({QStringLiteral("对白")});
    for (int round = 0; round < 3000; ++round) {
        TKDEFini table = randomTable(r);
        if (r.chance(20))
            table.KDEFterm[0].paramount = 30000;  // longer than any event
        // Built again every round, because the table changes each round.
        const ListingNames names(ctx.config, ctx.records, ctx.events, table, names50, talk, talk);
        TEventData raw;
        for (int n = r(0, 120); n > 0; --n)
            raw.data.append(char(r.chance(30) ? r(0, 3) : r(0, 255)));
        Tevent ev;
        calEvent(parseEventData(raw, table), ev, table);
        ASSERT_EQ(oracle::jumpInvariantProblem(ev, table), QString()) << "round " << round;
        // Every entry, labels and unknown codes included, must produce some listing text.
        for (const Tattrib& a : ev.attrib)
            ASSERT_FALSE(attribText(a, names).isEmpty());
        Tevent pasted;
        // The clipboard text of the event is parsed back, and rebuilding both events must give the
        // same bytes.
        ASSERT_TRUE(parseEventClipboardText(eventClipboardText(ev, 0, names), table, pasted));
        EXPECT_EQ(buildEventData(pasted).data, buildEventData(ev).data);
    }
}
