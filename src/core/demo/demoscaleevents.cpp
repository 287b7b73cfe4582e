// Shifting the demo's event scripts into a copy: which instruction words name
// which kind of thing, and a walk over the words of one event.
#include "core/demo/demoevents.h"
#include "core/demo/demoscale.h"

#include <QtEndian>
#include <initializer_list>

namespace demoscale {
namespace {

// The kinds of thing an event word can name. countOf maps each kind to its per-copy count in
// Counts.
enum class Kind { Person, Thing, Scene, Art, Battle, Talk, Speaker, Portrait, Event };

// Words p1.. of instruction `code` (word 0 is the code) that name a `kind`.
struct Ref {
    int code;
    // Offsets are counted from the instruction's code word. An instruction naming several kinds
    // has one row per kind; for example, code 3 has a Scene row and an Event row.
    std::initializer_list<int> words;
    Kind kind;
};

// clang-format off
const Ref kRefs[] = {
    {1, {1}, Kind::Talk},     {1, {2}, Kind::Person},   {2, {1}, Kind::Thing},
    {3, {1}, Kind::Scene},    {3, {5, 6, 7}, Kind::Event},
    {4, {1}, Kind::Thing},    {6, {1}, Kind::Battle},   {10, {1}, Kind::Person},
    {16, {1}, Kind::Person},  {17, {1}, Kind::Scene},   {18, {1}, Kind::Thing},
    {21, {1}, Kind::Person},  {23, {1}, Kind::Person},
    {26, {1}, Kind::Scene},   {26, {3, 4, 5}, Kind::Event},
    {28, {1}, Kind::Person},  {29, {1}, Kind::Person},  {32, {1}, Kind::Thing},
    {33, {1}, Kind::Person},  {33, {2}, Kind::Art},     {34, {1}, Kind::Person},
    {35, {1}, Kind::Person},  {35, {3}, Kind::Art},     {38, {1}, Kind::Scene},
    {39, {1}, Kind::Scene},   {41, {1}, Kind::Person},  {41, {2}, Kind::Thing},
    {43, {1}, Kind::Thing},   {45, {1}, Kind::Person},  {46, {1}, Kind::Person},
    {47, {1}, Kind::Person},  {48, {1}, Kind::Person},  {49, {1}, Kind::Person},
    {60, {1}, Kind::Scene},   {63, {1}, Kind::Person},
    {68, {1}, Kind::Portrait}, {68, {2}, Kind::Talk},   {68, {3}, Kind::Speaker},
    {69, {3}, Kind::Speaker}, {70, {1}, Kind::Talk},    {71, {1}, Kind::Scene},
};
// clang-format on

int countOf(Kind kind, const Counts& n)
{
    switch (kind) {
    case Kind::Person: return n.people;
    case Kind::Thing: return n.things;
    case Kind::Scene: return n.scenes;
    case Kind::Art: return n.arts;
    case Kind::Battle: return n.battles;
    case Kind::Talk: return n.talks;
    case Kind::Speaker: return n.speakers;
    case Kind::Portrait: return n.portraits;
    case Kind::Event: return n.events;
    }
    // Reached only for a value outside the enum. A count of 0 makes shifted return the word
    // unchanged.
    return 0;
}

// Event 0 in an event word means "no event" to the game.
int firstOf(Kind kind) { return kind == Kind::Event ? 1 : 0; }

class Words {
public:
    explicit Words(QByteArray& bytes) : m_bytes(bytes) {}
    int size() const { return int(m_bytes.size() / 2); }
    // Words are little-endian signed 16-bit values. A trailing odd byte is not counted as a word.
    int get(int i) const { return qFromLittleEndian<int16_t>(m_bytes.constData() + 2 * i); }
    void set(int i, int v) { qToLittleEndian<int16_t>(int16_t(v), m_bytes.data() + 2 * i); }

private:
    QByteArray& m_bytes;
};

void shiftWord(Words& w, int at, Kind kind, int copy, const Counts& n)
{
    // Offsets past the end of a short event are skipped, so nothing is written beyond the buffer.
    if (at < w.size())
        w.set(at, shifted(w.get(at), copy, countOf(kind, n), firstOf(kind)));
}

// Instruction 69 renames an item of the category its first word picks.
void shiftInstruction(Words& w, int at, int code, int copy, const Counts& n)
{
    // Every row for this code is applied, so one instruction can shift several words of different
    // kinds.
    for (const Ref& r : kRefs)
        if (r.code == code)
            for (int k : r.words)
                shiftWord(w, at + k, r.kind, copy, n);
    // Word 1 of code 69 picks a category, and word 2 is shifted by that category's count. With
    // category 1 (items), 10 items per copy and copy 2, item 4 becomes 24. Categories outside 0..3
    // leave word 2 as it is.
    if (code == 69 && at + 2 < w.size()) {
        const Kind byCategory[] = {Kind::Person, Kind::Thing, Kind::Scene, Kind::Art};
        const int category = w.get(at + 1);
        if (category >= 0 && category <= 3)
            shiftWord(w, at + 2, byCategory[category], copy, n);
    }
}

} // namespace

QByteArray shiftedEvent(const QByteArray& event, int copy, const Counts& n)
{
    QByteArray out = event;
    Words w(out);
    // The instruction table gives each code's length in words, which is how far the walk steps.
    const auto& table = demoevents::instructions();
    for (int at = 0; at < w.size();) {
        const int code = w.get(at);
        // A -1 word is skipped on its own rather than read as an instruction.
        if (code == -1) {
            ++at;
            continue;
        }
        // Other negative codes, and codes past the table, stop the walk. Words from that point on
        // are returned unshifted.
        if (code < 0 || code >= int(table.size()))
            break;
        shiftInstruction(w, at, code, copy, n);
        // The step assumes each instruction, code word included, takes exactly the table's word
        // count.
        at += table[size_t(code)].words;
    }
    return out;
}

} // namespace demoscale
