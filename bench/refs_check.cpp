// The whole game check (load, walk every reference, judge it) beside loading
// the same game alone, in one run, on the demo game and on one ten times its
// size: the check's budget is three loads.
#include "support/testgame.h"
#include "core/refs/referencecheck.h"

#include <benchmark/benchmark.h>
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

// What the check reads: the configuration with the base records and battles,
// then the events, dialogues, every slot's records and maps, the world map,
// the battle fields and the picture counts.
void loadGame(int scale, GameContext& ctx, RefGame& refs)
{
    ScriptedPrompts prompts;
    ctx = game(scale).load(prompts);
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

}  // namespace

BENCHMARK_MAIN();
