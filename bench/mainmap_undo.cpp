// What 1,000 undo steps of the main map editor hold on the demo game's
// 480 x 480 map, each step recorded as the editor records a right click: the
// cells the click may reach taken before and after, only the changed layers
// kept. Counters: stack_MB, the bytes the steps store (their records and
// cells); rss_MB, the process's resident growth while the 1,000 steps were
// made and held; wholeMap_MB, what 1,000 copies of the whole map would hold.

#include "core/maps/mainmapeditmodel.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/model/replacestep.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

Tmap& demoMap()
{
    static Tmap map = [] {
        TestGame game;
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        Tmap loaded;
        loadMainMap(ctx.config, loaded);
        return loaded;
    }();
    return map;
}

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

using CellStep = ReplaceStep<MapPatch>;

// One right click as the window records it.
void rightClick(MainMapEditModel& model, QUndoStack& stack, QPoint cell, qint64& stored)
{
    MapPatch before = takePatch(model.map(), model.rightClickReach(cell));
    model.mouseDown(cell, MapButton::Right);
    MapPatch after = takePatch(model.map(), before.rect);
    if (!keepChangedLayers(before, after))
        return;
    stored += qint64(sizeof(CellStep)) + before.storedBytes() + after.storedBytes();
    stack.push(new CellStep(QStringLiteral("修改地图"), std::move(before), std::move(after),
                            [&model](const MapPatch& cells) { model.restore(cells); }, true));
}

// A module of side x side cells: ground, surface and buildings of many
// pictures, no references.
Tmap module(int side)
{
    Tmap block = makeMap(mapshape::MainLayers, side, side);
    for (int layer = mapshape::MainGround; layer <= mapshape::MainBuilding; ++layer)
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                block.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)] = int16_t(2 * (1 + (r * side + c + layer) % 40));
    return block;
}

// `side` 0: ground pictures placed one cell at a time; otherwise a module of
// side x side cells imported and pasted (all layers) all over the map.
void thousandSteps(benchmark::State& state)
{
    const int side = int(state.range(0));
    if (demoMap().x != 480 || demoMap().y != 480) {
        state.SkipWithError("demo main map is not 480 x 480");
        return;
    }
    double stackMegabytes = 0, residentGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MainMapEditModel model;
        model.setMap(demoMap());
        auto stack = std::make_unique<QUndoStack>();
        const double residentBefore = residentMegabytes();
        state.ResumeTiming();
        qint64 stored = 0;
        if (side == 0) {
            model.setOperatingLayer(MainMapEditModel::GroundOp);
            model.setCurrentPicture(7);
        } else {
            model.importBlock(module(side));
        }
        for (int i = 0; stack->count() < 1000 && i < 100000; ++i)
            rightClick(model, *stack, QPoint((i * 37) % 480, (i * 53 + i / 480) % 480), stored);
        state.PauseTiming();
        stackMegabytes = double(stored) / (1024 * 1024);
        residentGrowth = std::max(residentGrowth, residentMegabytes() - residentBefore);
        const bool complete = stack->count() == 1000;
        stack.reset();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("fewer than 1,000 clicks changed the map");
            return;
        }
    }
    state.counters["stack_MB"] = stackMegabytes;
    state.counters["rss_MB"] = residentGrowth;
    state.counters["wholeMap_MB"] = 1000.0 * 480 * 480 * mapshape::MainLayers * 2 / (1024 * 1024);
}

} // namespace

BENCHMARK(thousandSteps)->ArgName("blockSide")->Arg(0)->Arg(8)->Arg(16)->Arg(24)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
