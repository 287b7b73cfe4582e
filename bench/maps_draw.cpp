// Map view redraws on the demo game: a full scene (2500 x 1400) in each
// picture mode (the demo packs and folders mirror the picture groups, so
// every mode draws the same pictures),
// and the main map window behind a 1920 x 1080 image (its
// bitmap is 2320 x 1280): the map drawing alone, and the editor's whole redraw
// step (drawing, then the copy the overlays are drawn on). Each figure is compared with a memcpy of the same
// frame's bytes (BM_FrameCopy*), the floor any redraw must pay.

#include "core/maps/mainmapview.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneview.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>

namespace {

struct Demo {
    TestGame game;
    GameContext ctx;
    Tmapstruct scenes;
    TDfile events;
    Tmap mainMap;
    Demo()
    {
        ScriptedPrompts prompts;
        ctx = game.load(prompts);
        loadSceneSlot(ctx.config, 0, scenes, events);
        loadMainMap(ctx.config, mainMap);
    }
};

// A function-local static, built on the first call. Every benchmark reaches it through pictures()
// before its timed loop, so loading the game is never timed.
Demo& demo()
{
    static Demo d;
    return d;
}

// Returns null when the pictures cannot be loaded, and callers turn that into a skipped benchmark.
// The palette is set before loading, and every call builds a new set, so no benchmark reuses
// another's pictures.
std::unique_ptr<MapPictures> pictures(TMapEditMode mode, const MapPictureKeys& keys)
{
    auto p = std::make_unique<MapPictures>(demo().ctx.config.iniPath);
    p->setPalette(demo().ctx.pictures.paletteTable);
    if (!p->load(mode, demo().ctx.config, keys))
        return nullptr;
    return p;
}

// Draws scene 0 and its events, with the grid on, into one canvas that every iteration reuses, so
// only the drawing is timed. The bytes processed are the canvas image size, which makes the figure
// comparable with frameCopy of the same 2500 x 1400 frame.
void sceneRedraw(benchmark::State& state, TMapEditMode mode)
{
    auto set = pictures(mode, MapPictureKeys::scene(demo().ctx.config));
    // map[0] is indexed in the loop below, so an empty scene list is skipped rather than read.
    if (!set || demo().scenes.map.empty()) {
        state.SkipWithError("demo scene pictures missing");
        return;
    }
    MapCanvas canvas;
    canvas.setup(sceneViewSize.width(), sceneViewSize.height(), mode == TMapEditMode::RLEMode, demo().ctx.pictures.paletteTable);
    SceneDrawOptions options;
    options.grid = true;
    for (auto _ : state)
        displaySceneMap(demo().scenes.map[0], demo().events.mapevent[0], *set, canvas, options);
    state.SetBytesProcessed(state.iterations() * canvas.image().sizeInBytes());
}

void mainRedraw(benchmark::State& state, TMapEditMode mode)
{
    auto set = pictures(mode, MapPictureKeys::mainMap(demo().ctx.config));
    if (!set) {
        state.SkipWithError("demo main map pictures missing");
        return;
    }
    // The bitmap is larger than the 1920 x 1080 view (2320 x 1280 for the main map), and the frame
    // copies below use those same dimensions.
    const QSize bitmap = MainMapWindow::bitmapFor(QSize(1920, 1080));
    const MainMapWindow window = MainMapWindow::centredOn(QPoint(150, 140), bitmap);
    MapCanvas canvas;
    canvas.setup(bitmap.width(), bitmap.height(), mode == TMapEditMode::RLEMode, demo().ctx.pictures.paletteTable);
    // Each iteration redraws the whole bitmap into the same canvas without clearing it first.
    for (auto _ : state)
        displayMmap(demo().mainMap, *set, canvas, window);
    state.SetBytesProcessed(state.iterations() * canvas.image().sizeInBytes());
}

// What the main map editor does when its timer finds a redraw request.
void mainWindowRedraw(benchmark::State& state, TMapEditMode mode)
{
    auto set = pictures(mode, MapPictureKeys::mainMap(demo().ctx.config));
    if (!set) {
        state.SkipWithError("demo main map pictures missing");
        return;
    }
    const QSize bitmap = MainMapWindow::bitmapFor(QSize(1920, 1080));
    const MainMapWindow window = MainMapWindow::centredOn(QPoint(150, 140), bitmap);
    MapCanvas canvas;
    canvas.setup(bitmap.width(), bitmap.height(), mode == TMapEditMode::RLEMode, demo().ctx.pictures.paletteTable);
    // Declared outside the loop, so each copy replaces the previous image. QImage::copy() makes a
    // deep copy, so the copy's cost is part of every iteration.
    QImage working;
    for (auto _ : state) {
        displayMmap(demo().mainMap, *set, canvas, window);
        working = canvas.image().copy();
        // Keeps the copy from being optimised away.
        benchmark::DoNotOptimize(working.constBits());
    }
    // Counts the frame's bytes once per iteration, as mainRedraw does, so the two figures differ
    // only by the time of the copy.
    state.SetBytesProcessed(state.iterations() * canvas.image().sizeInBytes());
}

// Copies width x height x bytesPerPixel bytes: for example, Main32bit copies 2320 x 1280 x 4 =
// 11,878,400 bytes. Both buffers are filled before the loop, so first-touch page faults fall
// outside the timing.
void frameCopy(benchmark::State& state, int width, int height, int bytesPerPixel)
{
    const size_t n = size_t(width) * size_t(height) * size_t(bytesPerPixel);
    std::vector<char> a(n, 1), b(n, 0);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n);
        benchmark::DoNotOptimize(b.data());
    }
    // Both factors are cast to 64 bits so that iterations times n cannot overflow.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n));
}

} // namespace

// Registration order is run order: each group of redraws is followed by the frame copies of the
// same size in 8-bit and 32-bit form.
BENCHMARK_CAPTURE(sceneRedraw, Rle, TMapEditMode::RLEMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneRedraw, ImzPack, TMapEditMode::IMZMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sceneRedraw, PngFolder, TMapEditMode::PNGMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCopy, Scene8bit, 2500, 1400, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCopy, Scene32bit, 2500, 1400, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainRedraw, Rle1920x1080, TMapEditMode::RLEMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainRedraw, ImzPack1920x1080, TMapEditMode::IMZMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainRedraw, PngFolder1920x1080, TMapEditMode::PNGMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainWindowRedraw, Rle1920x1080, TMapEditMode::RLEMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainWindowRedraw, ImzPack1920x1080, TMapEditMode::IMZMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(mainWindowRedraw, PngFolder1920x1080, TMapEditMode::PNGMode)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCopy, Main8bit, 2320, 1280, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frameCopy, Main32bit, 2320, 1280, 4)->Unit(benchmark::kMillisecond);

// The offscreen platform is set only when none is given, so a QGuiApplication can start on a
// machine without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
