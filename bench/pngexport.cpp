// PNG export and batch import of the demo game's largest picture group, each
// beside the PNG codec alone on the same pictures, so results read as ratios:
//   export: the whole export (files and index written) and the conversion
//           in memory vs Qt's PNG encoder on the same pictures, already drawn;
//   import: the batch import of the exported files and the conversion of
//           their bytes in memory vs Qt's PNG decoder on the same bytes.

#include "core/pictures/palettefile.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/pngdecode.h"
#include "core/pictures/pngbatchimport.h"
#include "core/pictures/pngexport.h"
#include "core/pictures/rle8.h"
#include "support/testgame.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

JobControl kNever;  // never stopped; its reports go nowhere

struct Largest {
    PngExportJob job;                    // the group, the palette, a folder to export into
    std::vector<QImage> drawn;           // its RLE8 pictures, drawn
    std::vector<QByteArray> pngs;        // what the export makes of every picture that gives a file
    std::vector<PngImportEntry> entries; // the exported files as a batch import list
    QTemporaryDir folder;
};

Largest& largest()
{
    static Largest* l = [] {
        auto* out = new Largest;
        TestGame game;
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        qint64 most = -1;
        for (const ConfiguredPictureGroup& g : configuredPictureGroups(ctx.config)) {
            PictureGroup group;
            if (!readPictureGroup(ctx.config.gameFile(g.idx), ctx.config.gameFile(g.grp), group))
                continue;
            const qint64 bytes = pictureGroupDataBytes(group).size();
            if (bytes > most)
                most = bytes, out->job.group = std::move(group);
        }
        readPaletteFile(game.file(QStringLiteral("data/mmap.col")), out->job.palette);
        out->job.folder = out->folder.path();
        out->job.indexName = QStringLiteral("index.ka");
        for (size_t i = 0; i < out->job.group.size(); ++i) {
            const QByteArray& p = out->job.group[i].data;
            if (!isPngPicture(p) && !renderRLE8(p, out->job.palette).isNull())
                out->drawn.push_back(renderRLE8(p, out->job.palette));
            QByteArray png;
            if (pictureToPng(p, out->job.palette, png)) {
                out->pngs.push_back(png);
                out->entries.push_back({QDir(out->job.folder).filePath(QStringLiteral("%1.png").arg(i)),
                                        isPngPicture(p), 0, 0, false, 0});
            }
        }
        int done = 0;
        exportPicturesToPng(out->job, kNever, done);
        return out;
    }();
    return *l;
}

void BM_PngEncodeOnly(benchmark::State& state)
{
    const Largest& l = largest();
    for (auto _ : state)
        for (const QImage& image : l.drawn) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            benchmark::DoNotOptimize(png.data());
        }
    state.counters["pictures"] = double(l.drawn.size());
}

void BM_ExportConversion(benchmark::State& state)
{
    const Largest& l = largest();
    for (auto _ : state)
        for (const Tgrppic& p : l.job.group) {
            QByteArray png;
            benchmark::DoNotOptimize(pictureToPng(p.data, l.job.palette, png));
        }
    state.counters["pictures"] = double(l.job.group.size());
}

void BM_ExportGroup(benchmark::State& state)
{
    const Largest& l = largest();
    int done = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(exportPicturesToPng(l.job, kNever, done));
    state.counters["pictures"] = double(done);
}

void BM_PngDecodeOnly(benchmark::State& state)
{
    const Largest& l = largest();
    for (auto _ : state)
        for (const QByteArray& png : l.pngs)
            benchmark::DoNotOptimize(QImage::fromData(png, "PNG").constBits());
    state.counters["pictures"] = double(l.pngs.size());
}

void BM_ImportConversion(benchmark::State& state)
{
    const Largest& l = largest();
    for (auto _ : state)
        for (size_t i = 0; i < l.pngs.size(); ++i) {
            if (l.entries[i].keepPng)
                continue;  // kept bytes are not converted
            QImage image;
            decodePng(l.pngs[i], image);
            benchmark::DoNotOptimize(encodeRLE8(image, image.rect(), RLE8Transparency::AlphaMask, 0, 0, 0,
                                                l.job.palette, 256).data());
        }
    state.counters["pictures"] = double(l.pngs.size());
}

void BM_ImportGroup(benchmark::State& state)
{
    const Largest& l = largest();
    for (auto _ : state) {
        std::vector<QByteArray> pictures;
        benchmark::DoNotOptimize(encodePngImportEntries(l.entries, l.job.palette, kNever, pictures));
    }
    state.counters["pictures"] = double(l.entries.size());
}

BENCHMARK(BM_PngEncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportConversion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportGroup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
