// Reading and writing an R file of 5000 characters of the demo layout (the
// size at which the R editor must stay responsive), and building the item
// labels the editor's selector shows. The memcpy benchmark copies the same
// group bytes, so the ratios show what the value tree costs over raw bytes.

#include "core/records/ritemnames.h"
#include "core/records/rfile.h"
#include "core/records/ritems.h"
#include "core/records/rslots.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

struct BigFile {
    std::vector<TRini> layout;
    QByteArray idx, grp;
    int datacode = 0;

    BigFile()
    {
        TestGame game;
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        layout = ctx.records.RLayout;
        datacode = ctx.config.run.datacode;
        TRFile f = ctx.records.BaseRFile;
        TRtype& people = f.Rtype[1];
        while (people.Rdata.size() < 5000)
            appendRItem(layout[1], people, &people.Rdata[people.Rdata.size() % 40]);
        rFileBytes(f, idx, grp);
    }
};

const BigFile& big()
{
    static const BigFile file;
    return file;
}

void BM_MemcpyGroup(benchmark::State& state)
{
    const QByteArray& grp = big().grp;
    QByteArray out(grp.size(), '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), grp.constData(), size_t(grp.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * grp.size());
}

void BM_ReadRFile(benchmark::State& state)
{
    for (auto _ : state) {
        TRFile f;
        readRFileBytes(big().idx, big().grp, big().layout, f);
        benchmark::DoNotOptimize(f.Rtype.data());
    }
    state.SetBytesProcessed(state.iterations() * big().grp.size());
}

void BM_WriteRFileBytes(benchmark::State& state)
{
    TRFile f;
    readRFileBytes(big().idx, big().grp, big().layout, f);
    for (auto _ : state) {
        QByteArray idx, grp;
        rFileBytes(f, idx, grp);
        benchmark::DoNotOptimize(grp.data());
    }
    state.SetBytesProcessed(state.iterations() * big().grp.size());
}

void BM_ItemLabels(benchmark::State& state)
{
    TRFile f;
    readRFileBytes(big().idx, big().grp, big().layout, f);
    locateNameLines(big().layout, f);
    for (auto _ : state) {
        const QStringList labels = rItemLabels(f, 1, big().datacode);
        benchmark::DoNotOptimize(labels.size());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}

} // namespace

BENCHMARK(BM_MemcpyGroup);
BENCHMARK(BM_ReadRFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemLabels)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
