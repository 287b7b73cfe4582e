// Blending the demo scene pack into a 2500 x 1400 scene buffer the way a map
// view does: every cell of an isometric lattice covering the buffer gets an
// entry, so every entry is drawn many times per pass. The memcpy benchmark
// copies exactly the same row spans, so the ratio shows the cost of alpha.

#include "core/pictures/imzblend.h"
#include "core/pictures/imzfile.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int kWidth = 2500;
constexpr int kHeight = 1400;

struct Cell { int entry, x, y; };

struct Scene {
    TImzFile imz;
    std::vector<Cell> cells;
    qint64 bytes = 0;

    Scene()
    {
        TestGame game;
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        imz = TImzFile(ctx.config.iniPath);
        if (!imz.readImzFromFile(ctx.config.gameFile(ctx.config.files.SMAPIMZ)) || imz.imzFile.imzPNG.empty())
            return;
        imz.readAllPNG();
        const int n = int(imz.imzFile.imzPNG.size());
        // Anchors of cells (c, r) at (1250 + 18 (c - r), 9 (c + r) - 200), as the map views place them.
        for (int r = 0; r < 160; ++r)
            for (int c = 0; c < 160; ++c) {
                const int x = 1250 + 18 * (c - r), y = 9 * (c + r) - 200;
                if (x < -100 || x > kWidth + 100 || y < -50 || y > kHeight + 150)
                    continue;
                cells.push_back({(c * 7 + r * 3) % n, x, y});
            }
        for (const Cell& cell : cells)
            bytes += clippedBytes(cell);
    }

    const TPNGbuf& frame(const Cell& c) const { return imz.imzFile.imzPNG[size_t(c.entry)].PNG[0]; }

    qint64 clippedBytes(const Cell& c) const
    {
        const TimzPng& e = imz.imzFile.imzPNG[size_t(c.entry)];
        const TPNGbuf& f = frame(c);
        const int left = c.x - e.x, top = c.y - e.y;
        const qint64 w = std::max(0, std::min(f.width, kWidth - left) - std::max(0, -left));
        const qint64 h = std::max(0, std::min(f.height, kHeight - top) - std::max(0, -top));
        return w * h * 4;
    }
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_SceneQuickDrawBuf(benchmark::State& state)
{
    Scene& s = scene();
    TScenePNGbuf buf;
    initScenePNGBuf(buf, kWidth, kHeight);
    for (auto _ : state) {
        for (const Cell& c : s.cells)
            s.imz.sceneQuickDrawBuf(&buf, c.entry, c.x, c.y);
        benchmark::DoNotOptimize(buf.data[700].data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
    state.counters["cells"] = double(s.cells.size());
}

// The same row spans copied with memcpy: the floor the blender is measured against.
void BM_MemcpySameBytes(benchmark::State& state)
{
    Scene& s = scene();
    TScenePNGbuf buf;
    initScenePNGBuf(buf, kWidth, kHeight);
    for (auto _ : state) {
        for (const Cell& c : s.cells) {
            const TimzPng& e = s.imz.imzFile.imzPNG[size_t(c.entry)];
            const TPNGbuf& f = s.frame(c);
            const int left = c.x - e.x, top = c.y - e.y;
            const int c0 = std::max(0, -left), c1 = std::min(f.width, kWidth - left);
            const int r0 = std::max(0, -top), r1 = std::min(f.height, kHeight - top);
            for (int r = r0; r < r1 && c0 < c1; ++r)
                std::memcpy(buf.data[size_t(top + r)].data() + 4 * (left + c0), f.data[size_t(r)].constData() + 4 * c0,
                            size_t(c1 - c0) * 4);
        }
        benchmark::DoNotOptimize(buf.data[700].data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.bytes);
}

BENCHMARK(BM_SceneQuickDrawBuf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
