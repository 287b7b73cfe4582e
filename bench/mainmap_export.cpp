// The world map export on the demo game: the whole picture at 100 %, 50 %
// and 25 %, with the picture groups and with a PNG pack. Each figure is
// compared with writing the same number of bytes to a file with plain writes
// (BM_plainWrite*), the floor any export must pay. The counter peak_MB is
// the process's resident high-water mark during the export (reset before
// the first run, so earlier benchmarks do not count); base_MB is what was
// resident before it, the loaded pictures included. The picture alone is
// 151 MB at 100 %, 38 MB at 50 % and 9 MB at 25 %. Run one scale alone
// (--benchmark_filter) for its own peak: memory an earlier benchmark freed
// may stay resident and be reused.
//
// Budgets: a scaled export draws straight into the scaled picture, so a 25 %
// export costs at most 25 % of the time of a 100 % export, and what it adds
// to the resident memory (peak_MB - base_MB) is at most 1.3 x the result
// (9 MB at 25 %) plus what drawing the pictures needs.

#include "core/maps/mainmapexport.h"
#include "core/maps/mapfiles.h"
#include "support/testgame.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Demo {
    TestGame game;
    GameContext ctx;
    Tmap mainMap;
    QTemporaryDir out;
    Demo()
    {
        ScriptedPrompts prompts;
        ctx = game.load(prompts);
        loadMainMap(ctx.config, mainMap);
    }
};

Demo& demo()
{
    static Demo d;
    return d;
}

// Resident memory figures of this process from /proc, in megabytes.
double statusMegabytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return 0;
}

void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void exportRun(benchmark::State& state, TMapEditMode mode, int scale)
{
    MapPictures pictures(demo().ctx.config.iniPath);
    if (!pictures.load(mode, demo().ctx.config, MapPictureKeys::mainMap(demo().ctx.config))) {
        state.SkipWithError("demo main map pictures missing");
        return;
    }
    MainMapExportJob job;
    job.map = &demo().mainMap;
    job.pictures = &pictures;
    job.palette = demo().ctx.pictures.paletteTable;
    job.labels = sceneEntranceLabels(demo().ctx.records.BaseRFile, demo().ctx.config.run.datacode);
    job.settings.scale = scale;
    job.path = demo().out.filePath(QStringLiteral("world.bmp"));
    // Resident before the first export: later runs may reuse freed pages
    // that stayed resident, which would hide what an export needs.
    const double base = statusMegabytes("VmRSS:");
    resetPeak();
    double peak = 0;
    for (auto _ : state) {
        JobControl unwatched;
        if (!exportMainMap(job, unwatched)) {
            state.SkipWithError("export failed");
            return;
        }
        peak = std::max(peak, statusMegabytes("VmHWM:"));
    }
    state.SetBytesProcessed(state.iterations() * QFile(job.path).size());
    state.counters["base_MB"] = base;
    state.counters["peak_MB"] = peak;
}

void plainWrite(benchmark::State& state, qint64 bytes)
{
    const QString path = demo().out.filePath(QStringLiteral("plain.bin"));
    const QByteArray chunk(1 << 20, '\x5A');
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write");
            return;
        }
        for (qint64 left = bytes; left > 0; left -= chunk.size())
            f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK_CAPTURE(exportRun, Rle100, TMapEditMode::RLEMode, 100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(exportRun, ImzPack100, TMapEditMode::IMZMode, 100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(plainWrite, Full, 1078 + qint64(17360) * 8700)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(exportRun, Rle50, TMapEditMode::RLEMode, 50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(exportRun, ImzPack50, TMapEditMode::IMZMode, 50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(plainWrite, Half, 1078 + qint64(8680) * 4350)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(exportRun, Rle25, TMapEditMode::RLEMode, 25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(exportRun, ImzPack25, TMapEditMode::IMZMode, 25)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(plainWrite, Quarter, 1078 + qint64(4340) * 2175)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
