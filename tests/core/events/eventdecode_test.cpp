#include "eventfixtures.h"
#include "jumporacle.h"
#include "core/events/attribtext.h"
#include "core/events/eventedit.h"
#include "core/events/shownevent.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Copies the words into a vector so EXPECT_EQ can compare them with a brace list.
std::vector<int> par(const Tattrib& a)
{
    return std::vector<int>(a.par.begin(), a.par.end());
}

} // namespace

// Ending: -1 is one word long. Odd byte: two one-word code-0 entries plus a stray byte, which is
// not parsed and which the rebuild leaves out.
TEST(parseEventData, EndMarkerOddByteAndShortInstruction)
{
    const TKDEFini table = smallTable();
    const Tevent end = parseEventData(bytesOf({-1}), table);
    ASSERT_EQ(end.attrib.size(), 1u);
    EXPECT_EQ(end.attrib[0].attribnum, -1);
    EXPECT_EQ(end.attrib[0].par.size(), 1u);

    TEventData odd = bytesOf({0, 0});
    odd.data.append('\x07');
    const Tevent two = parseEventData(odd, table);
    EXPECT_EQ(two.attrib.size(), 2u);
    EXPECT_EQ(buildEventData(two).data, bytesOf({0, 0}).data);  // the odd byte is dropped

    const Tevent cut = parseEventData(bytesOf({2, 5}), table);  // code 2 takes four words
    ASSERT_EQ(cut.attrib.size(), 1u);
    EXPECT_EQ(par(cut.attrib[0]), (std::vector<int>{2, 5, 0, 0}));

    // Codes 77 and -5 have no table row, so each becomes a one-word entry and parsing goes on with
    // code 1; the event needs no -1 at its end.
    const Tevent outside = parseEventData(bytesOf({77, -5, 1, 9}), table);
    ASSERT_EQ(outside.attrib.size(), 3u);
    EXPECT_EQ(outside.attrib[0].par.size(), 1u);
    EXPECT_EQ(outside.attrib[1].par.size(), 1u);
    EXPECT_EQ(par(outside.attrib[2]), (std::vector<int>{1, 9}));
}

// A word count of 0 or -3 still counts as one word, so four words give four entries and the bytes
// come back unchanged.
TEST(parseEventData, EntriesOfZeroOrNegativeWordCountStillAdvance)
{
    TKDEFini table = smallTable();
    table.KDEFterm[0].paramount = 0;
    table.KDEFterm[1].paramount = -3;
    const Tevent ev = parseEventData(bytesOf({0, 1, 0, -1}), table);
    ASSERT_EQ(ev.attrib.size(), 4u);
    EXPECT_EQ(ev.attrib[1].par.size(), 1u);
    EXPECT_EQ(buildEventData(ev).data, bytesOf({0, 1, 0, -1}).data);
}

TEST(Calevent, PlacesLabelsByOffset)
{
    const TKDEFini table = smallTable();
    struct Case {
        const char* what;
        std::initializer_list<int> words;
        std::string shape;
        int offset;  // active offset of the first jump afterwards
    };
    // Offsets count words from the end of the jump. Third case: the jump ends at word 4, and
    // offset 3 points at word 7, inside the second code-1 entry (words 6 and 7), so the label goes
    // to word 8 and the active offset becomes 4.
    const Case cases[] = {
        {"zero offsets: label right after", {3, 0, 0, 0, -1}, "JLI", 0},
        {"reaches itself", {3, 0, -4, 0, -1}, "LJI", -4},
        {"inside an instruction: next boundary", {3, 0, 3, 0, 1, 0, 1, 0, -1}, "JIILI", 4},
        {"past the start: cut to the start", {1, 0, 3, 0, -100, 0}, "LIJ", -6},
        {"past the end: cut to the end", {3, 0, 50, 0, 1, 0}, "JIL", 2},
        {"no offset only", {3, 0, 0, 2, 1, 0, -1}, "JILI", 2},
    };
    // Each case has one code-3 entry, so the first J is its jump. In the clipped cases the offset
    // becomes the distance to the event's start (-6 from word 6) or to its end (2 from word 4).
    for (const Case& c : cases) {
        const Tevent ev = labelled(c.words, table);
        EXPECT_EQ(shape(ev), c.shape) << c.what;
        const int jump = int(shape(ev).find('J'));
        EXPECT_EQ(activeOffset(ev.attrib[size_t(jump)], table), c.offset) << c.what;
        EXPECT_EQ(oracle::jumpInvariantProblem(ev, table), QString()) << c.what;
    }
}

TEST(Calevent, BothOffsetsKeepOnlyMetAndZeroJumpListsAsMet)
{
    const TKDEFini table = smallTable();
    // Code 5 keeps its met offset in word 1 and its not-met offset in word 2; with both set, the
    // not-met one is cleared and labelway 1 marks the met side.
    const Tevent ev = labelled({5, 2, 7, 1, 0, -1}, table);
    EXPECT_EQ(par(ev.attrib[0]), (std::vector<int>{5, 2, 0}));
    EXPECT_EQ(ev.attrib[0].labelway, 1);

    // With both offsets zero the jump is listed as a met jump to a label directly after it.
    const Tevent zero = labelled({5, 0, 0, -1}, table);
    const ListingNames names;
    EXPECT_EQ(attribText(zero.attrib[0], names), QStringLiteral("   5(5):是否选择战斗？是则跳转Label0"));
    EXPECT_EQ(attribText(zero.attrib[1], names), QStringLiteral(";Label0"));
}

TEST(Calevent, UntouchedEventsRebuildByteForByte)
{
    const TKDEFini table = smallTable();
    // Labelling without any edit must keep every word, including the not-met offset -7 of the
    // code-5 entry and the unknown code 77.
    const TEventData raw = bytesOf({1, 7, 3, 9, 4, 0, 2, 1, 2, 3, 5, 0, -7, 77, -1});
    Tevent ev;
    calEvent(parseEventData(raw, table), ev, table);
    EXPECT_EQ(buildEventData(ev).data, raw.data);
}

TEST(insertAttrib, InstructionBetweenJumpAndLabelChangesTheOffset)
{
    const TKDEFini table = smallTable();
    Tevent ev = labelled({3, 0, 2, 0, 1, 0, -1}, table);  // J I L I
    ASSERT_EQ(shape(ev), "JILI");
    const Tattrib four = makeInstruction(2, table);

    Tevent between = ev;
    // Inserting the 4-word code-2 entry between jump and label adds 4 to the offset, and deleting
    // it takes 4 away again; inserting before the jump moves both, so the offset stays.
    insertAttrib(between, four, 1, table);
    EXPECT_EQ(activeOffset(between.attrib[0], table), 6);
    deleteAttrib(between, 1, table);
    EXPECT_EQ(activeOffset(between.attrib[0], table), 2);

    Tevent before = ev;
    insertAttrib(before, four, 0, table);
    EXPECT_EQ(activeOffset(before.attrib[1], table), 2);

    // A backward jump crossed by the new instruction reaches further back.
    Tevent back = labelled({1, 0, 3, 0, -6, 0}, table);  // L I J
    // Index 1 lies between the label and the code-1 entry, so the jump, now at index 3, reaches
    // back 4 more words: -6 - 4 = -10.
    insertAttrib(back, four, 1, table);
    EXPECT_EQ(activeOffset(back.attrib[3], table), -10);
    EXPECT_EQ(oracle::jumpInvariantProblem(back, table), QString());
}

TEST(insertAttrib, JumpGetsItsLabelAndAFreshNumber)
{
    const TKDEFini table = smallTable();
    Tevent ev = labelled({3, 0, 0, 0, 1, 0, -1}, table);  // J L I I
    // An upward "not met" jump reaches itself: its label stands right above it.
    const Tattrib up = makeInstruction(3, table, 1, false, true);
    EXPECT_EQ(par(up), (std::vector<int>{3, 0, 0, -4}));
    // The jump's label goes in first at index 2, so the jump lands at 3, and the new label takes
    // labelfrom 1, after the existing jump's 0.
    const int at = insertAttrib(ev, up, 2, table);
    EXPECT_EQ(at, 3);
    EXPECT_EQ(shape(ev), "JLLJII");
    EXPECT_EQ(ev.attrib[2].labelfrom, 1);

    // Pasting a copy of jump 0 must not share label 0.
    const int copy = insertAttrib(ev, ev.attrib[0], 0, table);
    EXPECT_EQ(ev.attrib[size_t(copy)].labelstatus, 2);
    EXPECT_EQ(oracle::jumpInvariantProblem(ev, table), QString());
}

TEST(deleteAttrib, LabelsAndNumbering)
{
    const TKDEFini table = smallTable();
    // X L Y J: J jumps back to the label before Y.
    Tevent ev = labelled({1, 0, 1, 0, 3, 0, -6, 0}, table);
    ASSERT_EQ(shape(ev), "ILIJ");
    // The removed entry lies before the label, not between label and jump, so the offset stays -6.
    deleteAttrib(ev, 0, table);  // the instruction directly before the label
    EXPECT_EQ(activeOffset(ev.attrib[2], table), -6);

    // Deleting J0 removes its label too; the remaining pair is renumbered to 0, and the counter
    // passed by pointer drops from 1 to 0.
    Tevent two = labelled({3, 0, 0, 0, 3, 0, 0, 0, -1}, table);  // J0 L0 J1 L1 I
    int counter = 1;
    deleteAttrib(two, 0, table, &counter);
    EXPECT_EQ(shape(two), "JLI");
    EXPECT_EQ(two.attrib[0].labelstatus, 0);
    EXPECT_EQ(two.attrib[1].labelfrom, 0);
    EXPECT_EQ(counter, 0);
}

TEST(SwapNeighbours, KeepsEveryJumpOnItsTarget)
{
    const TKDEFini table = smallTable();
    // Moving every line of a mixed event down one place at a time.
    Tevent ev = labelled({1, 0, 3, 0, 3, 0, 4, 0, 0, 5, -3, 0, 3, 0, -12, 0, -1}, table);
    ASSERT_EQ(oracle::jumpInvariantProblem(ev, table), QString());
    // Three rounds of swapping each pair from the top, with the oracle run after every swap; the
    // last entry has nothing below it, so swapping it is refused.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i + 1 < int(ev.attrib.size()); ++i) {
            ASSERT_TRUE(swapNeighbours(ev, i, table));
            ASSERT_EQ(oracle::jumpInvariantProblem(ev, table), QString()) << "round " << round << " line " << i;
        }
    EXPECT_FALSE(swapNeighbours(ev, int(ev.attrib.size()) - 1, table));
}

TEST(ApplyWords, ResizedInstructionMovesCrossingJumps)
{
    const TKDEFini table = smallTable();
    Tevent ev = labelled({3, 0, 2, 0, 1, 0, -1}, table);  // J I(2) L I
    // Entry 1 was a 2-word code-1 inside the jump's range; as a code-2 it is padded to four words,
    // so the offset grows from 2 to 4.
    const int at = applyWords(ev, 1, {2, 8}, table);      // becomes a 4-word instruction
    EXPECT_EQ(par(ev.attrib[size_t(at)]), (std::vector<int>{2, 8, 0, 0}));
    EXPECT_EQ(activeOffset(ev.attrib[0], table), 4);

    // Editing the offset word moves the label.
    const int j = applyWords(ev, 0, {3, 0, 0, 0}, table);
    EXPECT_EQ(shape(ev), "JLII");
    EXPECT_EQ(j, 0);
    EXPECT_EQ(oracle::jumpInvariantProblem(ev, table), QString());
}

TEST(SetJumpCondition, MovesTheOffsetBetweenWords)
{
    const TKDEFini table = smallTable();
    Tevent ev = labelled({3, 0, 2, 0, 1, 0, -1}, table);
    Tattrib& j = ev.attrib[0];
    // True keeps the offset in word 2; false moves it to word 3 and sets labelway to -1.
    setJumpCondition(j, true, table);
    EXPECT_EQ(par(j), (std::vector<int>{3, 0, 2, 0}));
    setJumpCondition(j, false, table);
    EXPECT_EQ(par(j), (std::vector<int>{3, 0, 0, 2}));
    EXPECT_EQ(j.labelway, -1);
    EXPECT_EQ(oracle::jumpInvariantProblem(ev, table), QString());
}

TEST(commitEvent, StoresAndRelabels)
{
    const TKDEFini table = smallTable();
    EventList events = {bytesOf({3, 0, 0, 0, -1}), bytesOf({-1})};
    ShownEvent shown;
    // showEvent copies event 0 into shown.nowevent; commitEvent writes the rebuilt words back,
    // with the jump's offset now 2 to skip the inserted entry.
    ASSERT_TRUE(showEvent(events, 0, table, shown));
    insertAttrib(shown.nowevent, makeInstruction(1, table), 1, table);
    commitEvent(events, shown, table);
    EXPECT_EQ(wordsOf(events[0]), (std::vector<int>{3, 0, 2, 0, 1, 0, -1}));
    EXPECT_EQ(shape(shown.nowevent), "JILI");
    // With two events, number 2 is out of range: showEvent fails and the shown event stays 0.
    EXPECT_FALSE(showEvent(events, 2, table, shown));
    EXPECT_EQ(shown.current, 0);
}

TEST(JumpTables, OffsetPositionsOutsideTheInstructionAreNoJump)
{
    TKDEFini table = smallTable();
    table.KDEFterm[4] = term(3, true, 1, 5);  // no word 5 in a 3-word instruction
    table.KDEFterm[1] = term(2, true, 1, 1);  // both offsets in one word
    // With the table bent this way, no jump or label is made: code 4 reads as three plain words
    // and code 1 as two.
    const Tevent ev = labelled({4, 9, 9, 1, 3, -1}, table);
    EXPECT_EQ(shape(ev), "III");
}
