// The whole game check (load, walk every reference, judge it) beside loading
// the same game alone, in one run: the check's budget is three loads.
#include "support/testgame.h"
#include "core/refs/referencecheck.h"

#include <benchmark/benchmark.h>

namespace {

TestGame& game()
{
    static TestGame g;
    return g;
}

// What the check reads: the configuration with the base records and battles,
// then the events, dialogues, every slot's records and maps, the world map,
// the battle fields and the picture counts.
void loadGame(GameContext& ctx, RefGame& refs)
{
    ScriptedPrompts prompts;
    ctx = game().load(prompts);
    loadRefGame(ctx, refs);
}

void BM_LoadGame(benchmark::State& state)
{
    for (auto _ : state) {
        GameContext ctx;
        RefGame refs;
        loadGame(ctx, refs);
        benchmark::DoNotOptimize(refs.problems);
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_CheckGame(benchmark::State& state)
{
    qint64 references = 0;
    for (auto _ : state) {
        GameContext ctx;
        RefGame refs;
        loadGame(ctx, refs);
        const QStringList lines = checkLines(refs, false);
        if (!lines.isEmpty())
            state.SkipWithError("the demo game has dangling references");
        benchmark::DoNotOptimize(lines);
    }
    GameContext ctx;
    RefGame refs;
    loadGame(ctx, refs);
    walkReferences(refs, [&](const Reference&) { ++references; });
    state.counters["references"] = double(references);
}
BENCHMARK(BM_CheckGame)->Unit(benchmark::kMillisecond);

// The walk and the judging alone, on a game already loaded.
void BM_JudgeLoadedGame(benchmark::State& state)
{
    GameContext ctx;
    RefGame refs;
    loadGame(ctx, refs);
    for (auto _ : state)
        benchmark::DoNotOptimize(findDanglingReferences(refs));
}
BENCHMARK(BM_JudgeLoadedGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
