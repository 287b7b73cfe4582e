// The event scripts' references, by what each instruction's words name.
#include "demoreferences.h"
#include "core/events/eventdecode.h"

#include <initializer_list>

namespace {

// What an instruction word may refer to; countOf gives each kind its valid range.
enum class Kind { Person, Thing, Scene, Art, Battle, Talk, Speaker, Portrait, Picture2, SceneEvent, Event, Cell };

// Word `param` of instruction `code` names a `kind`; `also` are the special
// values the instruction gives a meaning of its own (-2 current, -1 none).
struct Ref {
    int code;
    std::initializer_list<int> params;
    Kind kind;
    // Values outside the range that still count as resolved for this row.
    std::initializer_list<int> also = {};
};

// A code may have several rows, one per kind; for example code 3 checks word 1 as a Scene that
// also accepts -2, and words 5 to 7 as Events that also accept -2 and -1.
const Ref kRefs[] = {
    {1, {1}, Kind::Talk},        {1, {2}, Kind::Person},           {2, {1}, Kind::Thing},
    {3, {1}, Kind::Scene, {-2}}, {3, {2}, Kind::SceneEvent, {-2}}, {3, {5, 6, 7}, Kind::Event, {-2, -1}},
    {3, {8, 9, 10}, Kind::Picture2, {-2}},
    {4, {1}, Kind::Thing},       {6, {1}, Kind::Battle},           {10, {1}, Kind::Person},
    {16, {1}, Kind::Person},     {17, {1}, Kind::Scene},           {17, {3, 4}, Kind::Cell},
    {18, {1}, Kind::Thing},      {19, {1, 2}, Kind::Cell},         {21, {1}, Kind::Person},
    {23, {1}, Kind::Person},     {25, {1, 2, 3, 4}, Kind::Cell},
    {26, {1}, Kind::Scene, {-2, -1}}, {26, {2}, Kind::SceneEvent}, {26, {3, 4, 5}, Kind::Event, {-1}},
    {27, {1}, Kind::SceneEvent, {-1}}, {27, {2, 3}, Kind::Picture2},
    {28, {1}, Kind::Person},     {29, {1}, Kind::Person},          {30, {1, 2, 3, 4}, Kind::Cell},
    {32, {1}, Kind::Thing},      {33, {1}, Kind::Person},          {33, {2}, Kind::Art},
    {34, {1}, Kind::Person},     {35, {1}, Kind::Person},          {35, {3}, Kind::Art},
    {38, {1}, Kind::Scene},      {38, {3, 4}, Kind::Picture2},     {39, {1}, Kind::Scene},
    {41, {1}, Kind::Person},     {41, {2}, Kind::Thing},           {43, {1}, Kind::Thing},
    {44, {1, 4}, Kind::SceneEvent, {-1}}, {44, {2, 3, 5, 6}, Kind::Picture2},
    {45, {1}, Kind::Person},     {46, {1}, Kind::Person},          {47, {1}, Kind::Person},
    {48, {1}, Kind::Person},     {49, {1}, Kind::Person},
    {60, {1}, Kind::Scene},      {60, {2}, Kind::SceneEvent},      {60, {3}, Kind::Picture2},
    {63, {1}, Kind::Person},     {68, {1}, Kind::Portrait},        {68, {2}, Kind::Talk},
    {68, {3}, Kind::Speaker, {-2}}, {69, {3}, Kind::Speaker},      {70, {1}, Kind::Talk},
    {71, {1}, Kind::Scene},      {71, {2, 3}, Kind::Cell},
};

// Valid values are 0 up to but not including this count. SceneEvent is fixed at 200 and Cell at
// 64, and Picture2 is twice scenePictures; with 10 scene pictures, 0 to 19 resolve.
int countOf(Kind kind, const DemoCounts& n)
{
    switch (kind) {
    case Kind::Person: return n.people;
    case Kind::Thing: return n.things;
    case Kind::Scene: return n.scenes;
    case Kind::Art: return n.arts;
    case Kind::Battle: return n.battles;
    case Kind::Talk: return n.talks;
    case Kind::Speaker: return n.speakers;
    case Kind::Portrait: return n.headPics;
    case Kind::Picture2: return 2 * n.scenePictures;
    case Kind::SceneEvent: return 200;
    case Kind::Event: return n.events;
    case Kind::Cell: return 64;
    }
    // A value outside the enum gets 0, so only its `also` values can resolve.
    return 0;
}

// For example, for Cell, 63 resolves and 64 does not; -1 resolves only where `also` lists it.
bool resolves(int v, Kind kind, std::initializer_list<int> also, const DemoCounts& n)
{
    return (v >= 0 && v < countOf(kind, n)) || std::find(also.begin(), also.end(), v) != also.end();
}

// The word of instruction 17 names a picture on the picture layers and an
// event on the event layer; 69 names an item of the category its kind word
// picks; instruction 50 names things only through constant operands.
std::vector<std::pair<int, Kind>> specialRefs(const Tattrib& a)
{
    // A word past the end of the instruction reads as 0.
    const auto p = [&](int k) { return k < int(a.par.size()) ? int(a.par[size_t(k)]) : 0; };
    // Callers check that the picking word is within 0 to 3 before indexing this.
    const Kind byKind[] = {Kind::Person, Kind::Thing, Kind::Scene, Kind::Art};
    switch (a.attribnum) {
    case 17:
        // For code 17, word 2 decides: 0 to 2 make word 5 a Picture2, 3 makes it a SceneEvent, and
        // any other value checks nothing.
        if (p(2) >= 0 && p(2) <= 2)
            return {{5, Kind::Picture2}};
        return p(2) == 3 ? std::vector<std::pair<int, Kind>>{{5, Kind::SceneEvent}} : std::vector<std::pair<int, Kind>>{};
    case 69:
        // Word 1 from 0 to 3 picks Person, Thing, Scene or Art for word 2.
        return p(1) >= 0 && p(1) <= 3 ? std::vector<std::pair<int, Kind>>{{2, byKind[p(1)]}} : std::vector<std::pair<int, Kind>>{};
    case 50:
        // For code 50, word 1 picks the sub-instruction. A word is checked only when the flags in
        // word 2 are clear for it: the whole word for 8 and 20, bit 0 for 16, 17 and 27, and bit 1
        // for 18.
        switch (p(1)) {
        case 8: return p(2) == 0 ? std::vector<std::pair<int, Kind>>{{3, Kind::Talk}} : std::vector<std::pair<int, Kind>>{};
        case 16:
        case 17:
            if ((p(2) & 1) == 0 && p(3) >= 0 && p(3) <= 3)
                return {{4, byKind[p(3)]}};
            return {};
        case 18: return (p(2) & 2) == 0 ? std::vector<std::pair<int, Kind>>{{4, Kind::Person}} : std::vector<std::pair<int, Kind>>{};
        case 20: return p(2) == 0 ? std::vector<std::pair<int, Kind>>{{3, Kind::Thing}} : std::vector<std::pair<int, Kind>>{};
        case 27:
            if ((p(2) & 1) == 0 && p(3) >= 0 && p(3) <= 3)
                return {{4, byKind[p(3)]}};
            return {};
        }
    }
    return {};
}

} // namespace

// Each event is decoded with `table`. Every word named by a matching row of kRefs, and every word
// picked by specialRefs, must resolve; each failure adds one line giving the event, instruction,
// code, word, value and count.
QStringList eventReferenceProblems(const EventList& events, const TKDEFini& table, const DemoCounts& n)
{
    QStringList out;
    for (size_t e = 0; e < events.size(); ++e) {
        const Tevent ev = parseEventData(events[e], table);
        for (size_t i = 0; i < ev.attrib.size(); ++i) {
            const Tattrib& a = ev.attrib[i];
            auto check = [&](int k, Kind kind, std::initializer_list<int> also) {
                // A missing word is checked as 0, which matches what specialRefs reads for a short
                // instruction.
                const int v = k < int(a.par.size()) ? a.par[size_t(k)] : 0;
                if (!resolves(v, kind, also, n))
                    out << QStringLiteral("event %1 instruction %2 (code %3) word %4 = %5 of %6")
                               .arg(e).arg(i).arg(a.attribnum).arg(k).arg(v).arg(countOf(kind, n));
            };
            for (const Ref& r : kRefs)
                if (r.code == a.attribnum)
                    for (int k : r.params)
                        check(k, r.kind, r.also);
            for (const auto& [k, kind] : specialRefs(a))
                check(k, kind, {});
        }
    }
    // Empty when every checked word resolves.
    return out;
}
