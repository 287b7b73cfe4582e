/*
 * Builds both sides' starting positions from the battle's position-labelled entries and answers
 * which position an entry or a cell refers to. Every lookup takes the k-th entry carrying a label,
 * in the order warItemLines lists them, so position k of a side combines its k-th character, x and
 * y values. positionCellValues repeats countWarPos's x and y lookups to hand out writable values,
 * so a moved marker is written where it was read.
 */
#include "core/events/battlepositions.h"
#include "core/events/battlelist.h"
#include "core/records/values.h"

namespace {

// The k-th entry (from 0) with the label and, when given, the side type.
const TWselect* nthEntry(const std::vector<TWselect>& entries, int labelnum, int labeltype, int k)
{
    for (const TWselect& e : entries)
        if (e.labelnum == labelnum && (labeltype < 0 || e.labeltype == labeltype) && k-- == 0)
            return &e;
    return nullptr;
}

int valueOf(const TRdata& battle, const TWselect* entry)
{
    const TRdatasingle* v = entry ? warEntryValue(battle, *entry) : nullptr;
    // No entry, or no value behind it, reads as 0.
    return v ? int(getValueNumber(*v)) : 0;
}

int longestList(const std::vector<TWselect>& entries, int labelnum)
{
    int length = 0;
    for (const TWselect& e : entries)
        if (e.labelnum == labelnum)
            length = std::max<int>(length, e.labelcount);
    return length;
}

bool anyFixedAlly(const TRdata& battle, const std::vector<TWselect>& entries)
{
    for (const TWselect& e : entries)
        if (e.labelnum == warlabel::FixedAlly && valueOf(battle, &e) >= 0)
            return true;
    return false;
}

// Characters of labelnum `people`, cells of labelnum x and y with side type `type`.
std::vector<TWarpos> sideList(const TRdata& battle, const std::vector<TWselect>& entries, int people,
                              int x, int y, int type)
{
    // The list is as long as the side's character values; with three characters but two x values,
    // the third position gets x = 0.
    std::vector<TWarpos> list(size_t(longestList(entries, people)));
    for (int k = 0; k < int(list.size()); ++k) {
        list[size_t(k)].personnum = valueOf(battle, nthEntry(entries, people, -1, k));
        list[size_t(k)].x = valueOf(battle, nthEntry(entries, x, type, k));
        list[size_t(k)].y = valueOf(battle, nthEntry(entries, y, type, k));
    }
    return list;
}

} // namespace

const TWarpos* WarPositions::find(WarPositionRef p) const
{
    const std::vector<TWarpos>& list = p.side == WarSide::Ally ? allies : enemies;
    return p.index >= 0 && p.index < int(list.size()) ? &list[size_t(p.index)] : nullptr;
}

bool WarPositions::shown(WarPositionRef p) const
{
    const TWarpos* pos = find(p);
    if (!pos)
        return false;
    // While the player chooses, every ally slot is in use even without a character; otherwise a
    // character number of 0 or more is required.
    return (p.side == WarSide::Ally && !fixedList) || pos->personnum >= 0;
}

std::optional<WarPositionRef> WarPositions::at(QPoint cell, std::optional<WarPositionRef> skip) const
{
    // Allies are searched before enemies, so an ally wins a cell that both stand on.
    for (WarSide side : {WarSide::Ally, WarSide::Enemy}) {
        const std::vector<TWarpos>& list = side == WarSide::Ally ? allies : enemies;
        for (int k = 0; k < int(list.size()); ++k) {
            const WarPositionRef p{side, k};
            if (p != skip && shown(p) && list[size_t(k)].x == cell.x() && list[size_t(k)].y == cell.y())
                return p;
        }
    }
    return std::nullopt;
}

WarPositions countWarPos(const TRdata& battle, const std::vector<TWselect>& entries)
{
    using namespace warlabel;
    WarPositions p;
    p.fixedList = anyFixedAlly(battle, entries);
    p.allies = sideList(battle, entries, p.fixedList ? FixedAlly : ChosenAlly, AllyX, AllyY, 1);
    p.enemies = sideList(battle, entries, Enemy, EnemyX, EnemyY, 2);
    return p;
}

std::optional<WarPositionRef> positionOfEntry(const WarPositions& positions, const TRdata& battle,
                                              const TWselect& entry)
{
    using namespace warlabel;
    const int n = entry.labelnum;
    // Character entries count only for the list in use: chosen allies without the fixed list, and
    // fixed allies with it, only when they hold a character.
    const bool ally = ((n == AllyX || n == AllyY) && entry.labeltype == 1)
        || (n == ChosenAlly && !positions.fixedList)
        || (n == FixedAlly && positions.fixedList && valueOf(battle, &entry) >= 0);
    const bool enemy = ((n == EnemyX || n == EnemyY) && entry.labeltype == 2)
        || (n == Enemy && valueOf(battle, &entry) >= 0);
    if (!ally && !enemy)
        return std::nullopt;
    // labelcount counts from 1, so the entry's k-th occurrence of its label names index k - 1.
    const WarPositionRef p{ally ? WarSide::Ally : WarSide::Enemy, entry.labelcount - 1};
    return positions.shown(p) ? std::optional(p) : std::nullopt;
}

WarCellValues positionCellValues(TRdata& battle, const std::vector<TWselect>& entries, WarPositionRef p)
{
    // The values the position's marker is read from (see countWarPos).
    const bool ally = p.side == WarSide::Ally;
    const int type = ally ? 1 : 2;
    const TWselect* x = nthEntry(entries, ally ? warlabel::AllyX : warlabel::EnemyX, type, p.index);
    const TWselect* y = nthEntry(entries, ally ? warlabel::AllyY : warlabel::EnemyY, type, p.index);
    return {x ? warEntryValue(battle, *x) : nullptr, y ? warEntryValue(battle, *y) : nullptr};
}
