// The whole game check (load, walk every reference, judge it) beside loading
// the same game alone, in one run, on the demo game and on one ten times its
// size: the check's budget is three loads. Then the search behind an editor's
// question before a deletion, for the targets whose search reads the most,
// on the demo game and on one twenty times its size.
// The scale-20 game is made once in $VASTOR_BENCH_GAMES/scale20 and kept
// (in a temporary folder without it).
#include "scalegames.h"
#include "support/testgame.h"
#include "core/config/editorconfig.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"
#include "core/records/rslots.h"
#include "core/refs/referencecheck.h"
#include "core/refs/usagesearch.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <climits>
#include <map>
#include <memory>

namespace {

TestGame& game(int scale)
{
    static std::map<int, std::unique_ptr<TestGame>> games;
    std::unique_ptr<TestGame>& g = games[scale];
    if (!g) {
        DemoOptions options;
        options.scale = scale;
        g = std::make_unique<TestGame>(options);
    }
    return *g;
}

// The scale-20 game is kept between runs under $VASTOR_BENCH_GAMES, as
// the editors' scale bench keeps it; the smaller ones are made per run.
GameContext loadContext(int scale)
{
    ScriptedPrompts prompts;
    if (scale != 20)
        return game(scale).load(prompts);
    GameContext ctx;
    ctx.config.iniPath = scalebench::scaleGame(scale).iniPath();
    ctx.config.programDir = scalebench::scaleGame(scale).dir;
    loadEditorConfig(ctx, prompts);
    return ctx;
}

// What the check reads: the configuration with the base records and battles,
// then the events, dialogues, every slot's records and maps, the world map,
// the battle fields and the picture counts.
void loadGame(int scale, GameContext& ctx, RefGame& refs)
{
    ctx = loadContext(scale);
    loadRefGame(ctx, refs);
}

void BM_LoadGame(benchmark::State& state)
{
    game(int(state.range(0)));  // made before the clock runs
    for (auto _ : state) {
        GameContext ctx;
        RefGame refs;
        loadGame(int(state.range(0)), ctx, refs);
        benchmark::DoNotOptimize(refs.problems);
    }
}
BENCHMARK(BM_LoadGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CheckGame(benchmark::State& state)
{
    qint64 references = 0;
    game(int(state.range(0)));
    for (auto _ : state) {
        GameContext ctx;
        RefGame refs;
        loadGame(int(state.range(0)), ctx, refs);
        const QStringList lines = checkLines(refs, false);
        if (!lines.isEmpty())
            state.SkipWithError("the demo game has dangling references");
        benchmark::DoNotOptimize(lines);
    }
    GameContext ctx;
    RefGame refs;
    loadGame(int(state.range(0)), ctx, refs);
    walkReferences(refs, [&](const Reference&) { ++references; });
    state.counters["references"] = double(references);
}
BENCHMARK(BM_CheckGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The walk and the judging alone, on a game already loaded.
void BM_JudgeLoadedGame(benchmark::State& state)
{
    GameContext ctx;
    RefGame refs;
    loadGame(int(state.range(0)), ctx, refs);
    for (auto _ : state)
        benchmark::DoNotOptimize(findDanglingReferences(refs));
}
BENCHMARK(BM_JudgeLoadedGame)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

bool gameLoaded(const GameContext& ctx, benchmark::State& state)
{
    if (ctx.events.baseWarFileLoaded && ctx.records.baseRFileLoaded)
        return true;
    state.SkipWithError("the game did not load");
    return false;
}

// The questions the editors ask, as they ask them: the picture viewer for a
// picture and every one after it (deleting renumbers them), the record editor
// for its last item over its own records, the event editor for its last
// dialogue line over its own events, the battle editor for its last battle.
enum QuestionCase { ScenePictures, WorldPictures, BattlePictures, LastCharacter, LastDialogue, LastBattle };

UsageQuery question(const GameContext& ctx, int which)
{
    const GameConfig& c = ctx.config;
    UsageQuery query;
    query.first = 5;
    query.last = INT_MAX;
    query.target.kind = TargetKind::Picture;
    switch (QuestionCase(which)) {
    case ScenePictures: query.target.pictures = PictureSet::Scene; break;
    case WorldPictures: query.target.pictures = PictureSet::World; break;
    case BattlePictures: query.target.pictures = PictureSet::Battle; break;
    case LastCharacter: {
        TRFile file;
        readRSlot(c, ctx.records.RLayout, 0, file);
        query.target = RefTarget{TargetKind::RItem, 1, 0};
        query.first = int(file.Rtype[1].Rdata.size()) - 1;
        query.overlay = [file](RefGame& game) { game.rSlots.at(0) = file; };
        query.overlaid = RefSource::RFiles;
        break;
    }
    case LastDialogue: {
        TKDEFini table;
        Tkdef50 names50;
        EventList events;
        TalkList talk;
        readKdefIni(c.iniPath, table, names50);
        readKdef(c.gameFile(c.files.kdefidx), c.gameFile(c.files.kdefgrp), events);
        readTalkFile(c.gameFile(c.files.talkidx), c.gameFile(c.files.talkgrp), c.run.talkinvert, talk);
        query.target.kind = TargetKind::Dialogue;
        query.first = int(talk.size()) - 1;
        query.overlay = [table, events, talk](RefGame& game) {
            game.table = table;
            game.events = events;
            game.talk = talk;
        };
        query.overlaid = RefSource::Events;
        break;
    }
    case LastBattle:
        query.target.kind = TargetKind::Battle;
        query.first = int(ctx.events.BaseWarFile.Wtype.Rdata.size()) - 1;
        break;
    }
    if (query.last != INT_MAX || query.target.kind != TargetKind::Picture)
        query.last = query.first + 1;
    return query;
}

void BM_DeletionQuestion(benchmark::State& state)
{
    const GameContext ctx = loadContext(int(state.range(1)));
    if (!gameLoaded(ctx, state))
        return;
    const UsageQuery query = question(ctx, int(state.range(0)));
    size_t found = 0;
    for (auto _ : state)
        found = findQueryUsages(ctx, query).size();
    state.counters["references"] = double(found);
}

// The floor under a question: reading the bytes of the files its search reads.
void BM_DeletionQuestionFiles(benchmark::State& state)
{
    const GameContext ctx = loadContext(int(state.range(1)));
    if (!gameLoaded(ctx, state))
        return;
    const QStringList files = refGameFiles(ctx, usageReadScope(question(ctx, int(state.range(0)))));
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const QString& path : files) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
    }
    state.counters["files"] = double(files.size());
    state.counters["bytes"] = double(bytes);
}

void questionArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"case", "scale"});
    for (int scale : {1, 20})
        for (int which = ScenePictures; which <= LastBattle; ++which)
            b->Args({which, scale});
}
BENCHMARK(BM_DeletionQuestion)->Apply(questionArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletionQuestionFiles)->Apply(questionArgs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
