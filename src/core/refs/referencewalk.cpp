/*
 * Walks a loaded RefGame and hands each stored number that names something to a visitor as a
 * Reference, one walker per RefSource. walkReferences runs the walkers in a fixed order. Each
 * walker reuses one Reference and overwrites only the place and target fields that change between
 * calls, so a visitor that keeps a reference must copy it. The walker yield table ties each source
 * to the place kind and target kinds it produces: sourcesNaming reads it to narrow a search to the
 * sources that can name a target, and sourceOfPlace maps a place kind back to its source.
 */
#include "core/refs/referencewalk.h"

#include "core/events/battlelist.h"
#include "core/events/eventdecode.h"
#include "core/records/rlines.h"
#include "core/records/values.h"
#include "core/refs/instructionrefs.h"

#include <QtEndian>
#include <algorithm>
#include <optional>

namespace {

// What each walker below yields: the part it walks, the places it fills and
// the kinds of target they name. A search reads only the parts that can name
// its target, so a walker that learns a new kind of reference adds it here.
struct WalkerYield {
    RefSource source;
    PlaceKind place;
    std::vector<TargetKind> kinds;
    // Empty for walkers with no Picture references; sourcesNaming compares it with the target's
    // set, so an empty value never matches a picture target.
    std::optional<PictureSet> pictures;  // the picture set of its Picture references
};

const std::vector<WalkerYield>& walkerYields()
{
    using K = TargetKind;
    // Built once on first call. Each row's kinds must list every target kind its walker can emit,
    // or sourcesNaming leaves that source out and a search misses those references.
    static const std::vector<WalkerYield> table = {
        {RefSource::Events, PlaceKind::Instruction, {K::Dialogue, K::Name, K::RItem, K::Battle, K::Event, K::Portrait}, {}},
        {RefSource::RFiles, PlaceKind::RField, {K::RItem}, {}},
        {RefSource::Battles, PlaceKind::BattleData, {K::RItem, K::BattleField}, {}},
        {RefSource::SceneEvents, PlaceKind::SceneEventField, {K::Event, K::Picture}, PictureSet::Scene},
        {RefSource::SceneMaps, PlaceKind::SceneCell, {K::Picture, K::SceneEvent}, PictureSet::Scene},
        {RefSource::WorldMap, PlaceKind::WorldCell, {K::Picture}, PictureSet::World},
        {RefSource::BattleFields, PlaceKind::BattleFieldCell, {K::Picture}, PictureSet::Battle},
    };
    return table;
}

void walkEvents(const RefGame& game, const ReferenceVisitor& visit)
{
    if (!game.events)
        return;
    // Built once per walk and used for the instructions of every event.
    const InstructionRefTable refs;
    Reference r;
    r.place.kind = PlaceKind::Instruction;
    for (size_t e = 0; e < game.events->size(); ++e) {
        // Each event is split into instructions with the instruction table. loadEventFiles reads
        // the events only after the table has been read.
        const Tevent ev = parseEventData((*game.events)[e], game.table);
        r.place.number = int(e);
        for (size_t line = 0; line < ev.attrib.size(); ++line) {
            const Tattrib& entry = ev.attrib[line];
            for (const InstructionWordRef& ref : refs.refsOf(entry)) {
                // Fills the target and value; a word that names nothing returns false and is
                // skipped.
                if (!resolveInstructionRef(ref, entry, r.target, r.value))
                    continue;
                // Entry and label are set only once a reference has been resolved, just before it
                // is visited.
                r.place.entry = int(line);
                r.place.label = ref.caption;
                visit(r);
            }
        }
    }
}

// The lines of a category are shaped by its layout alone, so they are
// worked out once per category and read off every item.
void walkRFile(const RefGame& game, int slot, const TRFile& file, const ReferenceVisitor& visit)
{
    // Indexed by category. The loop below stops at the shorter of the file's categories and the
    // layout, so a category without a layout is not walked.
    const auto& layout = game.ctx->records.RLayout;
    Reference r;
    r.place.kind = PlaceKind::RField;
    r.place.slot = slot;
    r.target.kind = TargetKind::RItem;
    r.target.slot = slot;
    for (size_t c = 0; c < file.Rtype.size() && c < layout.size(); ++c) {
        const std::vector<TRdata>& items = file.Rtype[c].Rdata;
        if (items.empty())
            continue;
        // Lines are worked out from the first item and reused for every other item of the
        // category; an empty category is skipped just above.
        std::vector<Tselect> lines = rItemLines(layout[c], items.front());
        // A negative quote means the line names no category, so only category references remain
        // for the item loop.
        std::erase_if(lines, [](const Tselect& s) { return s.quote < 0; });
        r.place.category = int(c);
        for (size_t n = 0; n < items.size(); ++n)
            for (const Tselect& s : lines) {
                const TRdatasingle* v = rLineValue(items[n], s);
                // A missing value, a non-numeric datatype or a negative number is no reference;
                // for example, a stored -1 is skipped.
                if (!v || v->datatype != 0 || getValueNumber(*v) < 0)
                    continue;
                r.place.number = int(n);
                r.place.label = s.name;
                // The quote is the category the field names; the target's slot is this file's
                // slot, set before the loop.
                r.target.category = s.quote;
                r.value = int(getValueNumber(*v));
                visit(r);
            }
    }
}

// A battle names its battle field on the map line, R items through a
// `quote` (0 is no reference there), and its fighters by position label.
bool battleTarget(const TWselect& s, RefTarget& target)
{
    // Reset so that no field of an earlier line's target carries over.
    target = RefTarget{};
    // A map line with both pos2 and pos3 at zero names the battle field.
    if (s.ismap && s.pos2 == 0 && s.pos3 == 0) {
        target.kind = TargetKind::BattleField;
        return true;
    }
    target.kind = TargetKind::RItem;
    target.slot = 0;
    // A positive quote gives the category; otherwise labels 5 to 7 name category 1. For example,
    // quote 0 with label 6 gives category 1 and true, while quote 0 with label 3 gives -1 and
    // false, so that line is dropped.
    target.category = s.quote > 0 ? s.quote : (s.labelnum >= 5 && s.labelnum <= 7 ? 1 : -1);
    return target.category > 0;
}

void walkBattles(const RefGame& game, const ReferenceVisitor& visit)
{
    const EventsState& ev = game.ctx->events;
    const std::vector<TRdata>& battles = ev.BaseWarFile.Wtype.Rdata;
    // Nothing is walked when the battle data did not load or holds no battles.
    if (!ev.baseWarFileLoaded || battles.empty())
        return;
    struct Line {
        TWselect select;
        RefTarget target;
    };
    std::vector<Line> lines;
    // As with R files, the lines come from the first battle. Only the lines that battleTarget
    // accepts are kept, each with its target worked out once.
    for (const TWselect& s : warItemLines(ev.WarLayout, battles.front())) {
        RefTarget t;
        if (battleTarget(s, t))
            lines.push_back({s, t});
    }
    Reference r;
    r.place.kind = PlaceKind::BattleData;
    for (size_t n = 0; n < battles.size(); ++n)
        for (const Line& l : lines) {
            const TRdatasingle* v = warEntryValue(battles[n], l.select);
            if (!v || v->datatype != 0 || getValueNumber(*v) < 0)
                continue;
            r.place.number = int(n);
            r.place.label = l.select.name;
            r.target = l.target;
            r.value = int(getValueNumber(*v));
            visit(r);
        }
}

int16_t sceneEventWord(const Tmapevent& table, int event, int word)
{
    // Each scene event is 11 little-endian 16-bit words, so word w of event e starts at byte
    // (e*11+w)*2; for example, event 2, word 5 starts at byte 54.
    return qFromLittleEndian<int16_t>(table.sceneevent.constData() + (event * 11 + word) * 2);
}

// Words 2..4 run event scripts; words 5..7 are pictures (doubled) of the
// scene's picture set; a negative script number or an empty picture is none.
void walkSceneEvents(const RefGame& game, int slot, const TDfile& tables, const ReferenceVisitor& visit)
{
    const QStringList& names = game.ctx->maps.SceneEventNames.attrib;
    Reference r;
    r.place.kind = PlaceKind::SceneEventField;
    r.place.slot = slot;
    for (size_t s = 0; s < tables.mapevent.size(); ++s) {
        r.place.number = int(s);
        // At 22 bytes per event, a table holds Size / 22 events.
        for (int e = 0; e < Tmapevent::Size / 22; ++e) {
            r.place.entry = e;
            // Only words 2 to 7 are walked; the other words of an event are never read here.
            for (int w = 2; w <= 7; ++w) {
                const int16_t word = sceneEventWord(tables.mapevent[s], e, w);
                // Reset for each word, because script words and picture words set different target
                // fields.
                r.target = RefTarget{};
                if (w <= 4) {
                    if (word < 0)
                        continue;
                    r.target.kind = TargetKind::Event;
                    r.value = word;
                } else {
                    // Not the ground layer, so 0 means none. For example, word 10 gives picture 5,
                    // and word 1 halves to 0, gives -1 and is skipped.
                    r.value = cellPicture(word, false);
                    if (r.value < 0)
                        continue;
                    r.target.kind = TargetKind::Picture;
                    r.target.pictures = PictureSet::Scene;
                }
                // The label comes from the scene event names at the word's index when that name
                // exists and is not empty; otherwise it is "word" followed by the number.
                r.place.label = w < names.size() && !names[w].isEmpty() ? names[w] : QStringLiteral("word %1").arg(w);
                visit(r);
            }
        }
    }
}

// Picture layers of a map: which layers name pictures, which one is ground.
void walkMapCells(const Tmap& map, int pictureLayers, PictureSet set, Reference r, const ReferenceVisitor& visit)
{
    // r is taken by value, so the caller's place kind, slot and number carry in while this copy's
    // layer, cell and target change.
    r.target = RefTarget{};
    r.target.kind = TargetKind::Picture;
    r.target.pictures = set;
    for (int layer = 0; layer < pictureLayers && layer < int(map.maplayer.size()); ++layer) {
        r.place.layer = layer;
        const auto& rows = map.maplayer[size_t(layer)].pic;
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) {
                // Only layer 0 counts 0 as a picture. For example, a cell of 0 gives picture 0 on
                // layer 0 and no reference on layer 1.
                const int picture = cellPicture(rows[y][x], layer == 0);
                if (picture < 0)
                    continue;
                r.place.x = int(x);
                r.place.y = int(y);
                r.value = picture;
                visit(r);
            }
    }
}

// Scene layer 3 names an entry of the same scene's event table.
void walkSceneEventLayer(const Tmap& map, Reference r, const ReferenceVisitor& visit)
{
    // A scene map with fewer than four layers has no event layer.
    if (map.maplayer.size() < 4)
        return;
    r.place.layer = 3;
    r.target = RefTarget{};
    r.target.kind = TargetKind::SceneEvent;
    // Slot and scene are taken from the place, so a cell names an entry of its own scene's table.
    r.target.slot = r.place.slot;
    r.target.scene = r.place.number;
    const auto& rows = map.maplayer[3].pic;
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // A negative cell is none. The value is kept as stored, not halved like a picture.
            if (rows[y][x] < 0)
                continue;
            r.place.x = int(x);
            r.place.y = int(y);
            r.value = rows[y][x];
            visit(r);
        }
}

void walkScenes(const RefGame& game, int slot, const SceneSlotData& data, const ReferenceVisitor& visit,
                RefSources sources)
{
    // Scene events and scene maps are separate flags, so either can be walked without the other.
    if (sources.testFlag(RefSource::SceneEvents))
        walkSceneEvents(game, slot, data.events, visit);
    if (!sources.testFlag(RefSource::SceneMaps))
        return;
    Reference r;
    r.place.kind = PlaceKind::SceneCell;
    r.place.slot = slot;
    for (size_t s = 0; s < data.scenes.map.size(); ++s) {
        r.place.number = int(s);
        // Layers 0 to 2 hold pictures; layer 3 is walked separately for scene events.
        walkMapCells(data.scenes.map[s], 3, PictureSet::Scene, r, visit);
        walkSceneEventLayer(data.scenes.map[s], r, visit);
    }
}

}  // namespace

void walkReferences(const RefGame& game, const ReferenceVisitor& visit, RefSources sources)
{
    if (sources.testFlag(RefSource::Events))
        walkEvents(game, visit);
    // The flag is tested in the loop condition, so with RFiles off no slot is walked.
    for (size_t k = 0; k < game.rSlots.size() && sources.testFlag(RefSource::RFiles); ++k)
        if (game.rSlots[k])
            walkRFile(game, int(k), *game.rSlots[k], visit);
    if (sources.testFlag(RefSource::Battles))
        walkBattles(game, visit);
    // Every loaded scene slot is entered; walkScenes itself checks the SceneEvents and SceneMaps
    // flags.
    for (size_t k = 0; k < game.sceneSlots.size(); ++k)
        if (game.sceneSlots[k])
            walkScenes(game, int(k), *game.sceneSlots[k], visit, sources);
    // Shared by the world map and the battle fields. The world map's place number stays -1.
    Reference r;
    if (game.world && sources.testFlag(RefSource::WorldMap)) {
        r.place.kind = PlaceKind::WorldCell;
        walkMapCells(*game.world, 3, PictureSet::World, r, visit);
    }
    if (game.battleFields && sources.testFlag(RefSource::BattleFields)) {
        r.place.kind = PlaceKind::BattleFieldCell;
        for (size_t f = 0; f < game.battleFields->map.size(); ++f) {
            r.place.number = int(f);
            // Battle fields walk only two picture layers, where scenes and the world map walk
            // three.
            walkMapCells(game.battleFields->map[f], 2, PictureSet::Battle, r, visit);
        }
    }
}

RefSources sourcesNaming(const RefTarget& target)
{
    RefSources sources;
    for (const WalkerYield& y : walkerYields()) {
        const bool names = std::find(y.kinds.begin(), y.kinds.end(), target.kind) != y.kinds.end();
        // For pictures the set must match too: a World target gives only WorldMap, a Scene target
        // gives SceneEvents and SceneMaps.
        if (names && (target.kind != TargetKind::Picture || y.pictures == target.pictures))
            sources |= y.source;
    }
    return sources;
}

RefSource sourceOfPlace(PlaceKind kind)
{
    for (const WalkerYield& y : walkerYields())
        if (y.place == kind)
            return y.source;
    return RefSource::Events;  // every place kind has its row above
}
