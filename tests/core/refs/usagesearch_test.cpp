// A usage search reads only the parts of the game that can name its target.
// The oracle is the walk of the whole game, filtered here by what a target
// means: whatever the search leaves unread must not have held a reference.

#include "support/testgame.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/refs/instructionrefs.h"
#include "core/refs/referencecheck.h"
#include "core/refs/usagesearch.h"

#include <QFile>
#include <climits>
#include <gtest/gtest.h>

namespace {

QString describe(const RefGame& game, const Reference& r)
{
    return QStringLiteral("%1 -> %2 [slot %3 scene %4]")
        .arg(placeText(game, r.place), targetText(game, r.target, r.value))
        .arg(r.target.slot)
        .arg(r.target.scene);
}

// Every target a search can be asked for: each kind, each R category for all
// slots and for each slot alone, each picture set.
std::vector<RefTarget> everyTarget(const GameContext& ctx)
{
    std::vector<RefTarget> targets;
    for (TargetKind kind : {TargetKind::Dialogue, TargetKind::Name, TargetKind::Battle, TargetKind::BattleField,
                            TargetKind::Event, TargetKind::SceneEvent, TargetKind::Portrait})
        targets.push_back(RefTarget{kind});
    for (PictureSet set : {PictureSet::Scene, PictureSet::World, PictureSet::Battle}) {
        RefTarget t{TargetKind::Picture};
        t.pictures = set;
        targets.push_back(t);
    }
    const int slotCount = int(ctx.config.files.saveSlots.size());
    for (int category = 0; category < int(ctx.records.RTypeNames.size()); ++category)
        for (int slot = -1; slot < slotCount; ++slot)
            targets.push_back(RefTarget{TargetKind::RItem, category, slot});
    return targets;
}

// What naming a target means, written out apart from the search.
bool names(const Reference& r, const RefTarget& t)
{
    if (r.target.kind != t.kind)
        return false;
    if (t.kind == TargetKind::Picture)
        return r.target.pictures == t.pictures;
    if (t.kind != TargetKind::RItem)
        return true;
    const bool otherSlot = t.slot >= 0 && r.place.kind == PlaceKind::RField && r.place.slot != t.slot;
    return r.target.category == t.category && !otherSlot;
}

// Where two listings part, kept short: a listing may hold many thousand lines.
QString firstDifference(const QStringList& found, const QStringList& expected)
{
    qsizetype i = 0;
    while (i < found.size() && i < expected.size() && found[i] == expected[i])
        ++i;
    return QStringLiteral("%1 found, %2 expected; line %3: found \"%4\", expected \"%5\"")
        .arg(found.size()).arg(expected.size()).arg(i).arg(found.value(i), expected.value(i));
}

QString targetName(const RefTarget& t)
{
    return QStringLiteral("kind %1 category %2 slot %3 pictures %4")
        .arg(int(t.kind)).arg(t.category).arg(t.slot).arg(int(t.pictures));
}

}  // namespace

// Every target, every value at once, on the demo game and on one three times
// its size (several copies of every map and script).
TEST(UsageSearch, FindsWhatTheWholeWalkFinds)
{
    for (int scale : {1, 3}) {
        DemoOptions options;
        options.scale = scale;
        TestGame game(options);
        ASSERT_TRUE(game.ok());
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        RefGame whole;
        loadRefGame(ctx, whole);
        ASSERT_TRUE(whole.problems.isEmpty()) << qPrintable(whole.problems.join('\n'));
        std::vector<Reference> all;
        walkReferences(whole, [&](const Reference& r) { all.push_back(r); });

        for (const RefTarget& target : everyTarget(ctx)) {
            QStringList expected, found;
            for (const Reference& r : all)
                if (names(r, target))
                    expected << describe(whole, r);
            UsageQuery query;
            query.target = target;
            query.first = INT_MIN;
            query.last = INT_MAX;
            for (const Reference& r : findQueryUsages(ctx, query))
                found << describe(whole, r);
            EXPECT_TRUE(found == expected) << "scale " << scale << ", " << qPrintable(targetName(target)) << ": "
                                           << qPrintable(firstDifference(found, expected));
        }
        // The restriction is real: a dialogue line is named by the event scripts alone.
        UsageQuery dialogueQuery;
        dialogueQuery.target.kind = TargetKind::Dialogue;
        const QStringList read = refGameFiles(ctx, usageScope(dialogueQuery));
        const QStringList expected = {ctx.config.iniPath, ctx.config.gameFile(ctx.config.files.kdefidx),
                                      ctx.config.gameFile(ctx.config.files.kdefgrp)};
        EXPECT_EQ(read, expected) << qPrintable(read.join(' '));
    }
}

// The instruction table may learn references the demo's scripts never use;
// each kind it names must be read from the event scripts.
TEST(UsageSearch, EveryInstructionReferenceIsSearchedInTheEvents)
{
    const InstructionRefTable refs;
    Tattrib entry;
    entry.par.assign(32, 0);
    int seen = 0;
    for (int code = 0; code < 256; ++code)
        for (int sub = 0; sub < (code == 50 ? 256 : 1); ++sub) {
            entry.attribnum = int16_t(code);
            entry.par[1] = int16_t(sub);
            for (const InstructionWordRef& ref : refs.refsOf(entry)) {
                ++seen;
                EXPECT_TRUE(sourcesNaming(ref.target).testFlag(RefSource::Events))
                    << "code " << code << " sub " << sub << " " << qPrintable(targetName(ref.target));
            }
        }
    EXPECT_GT(seen, 0);
}

// The event editor's question lays its own scripts over the game: the
// script files on disk are then not read at all, not even when broken.
TEST(UsageSearch, OverlaidPartsAreNotReadFromDisk)
{
    TestGame game;
    ASSERT_TRUE(game.ok());
    ScriptedPrompts prompts;
    const GameContext ctx = game.load(prompts);
    const GameConfig& c = ctx.config;
    TKDEFini table;
    Tkdef50 names50;
    EventList events;
    ASSERT_TRUE(readKdefIni(c.iniPath, table, names50));
    ASSERT_TRUE(readKdef(c.gameFile(c.files.kdefidx), c.gameFile(c.files.kdefgrp), events));

    UsageQuery query;
    query.target.kind = TargetKind::Dialogue;
    query.first = 0;
    query.last = INT_MAX;
    const std::vector<Reference> fromDisk = findQueryUsages(ctx, query);
    ASSERT_FALSE(fromDisk.empty());

    ASSERT_TRUE(QFile::remove(c.gameFile(c.files.kdefgrp)));
    bool readBeforeOverlay = true;
    query.overlay = [&](RefGame& g) {
        readBeforeOverlay = g.events.has_value() || !g.problems.isEmpty();
        g.table = table;
        g.events = events;
    };
    query.overlaid = RefSource::Events;
    EXPECT_EQ(findQueryUsages(ctx, query).size(), fromDisk.size());
    EXPECT_FALSE(readBeforeOverlay);
}
