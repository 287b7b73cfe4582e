// The RLE8 codec on the demo game's pictures. Each figure has a plain
// memcpy of the same bytes beside it, so results read as ratios:
//   decode: all pictures of the demo groups (their encoded bytes) vs memcpy
//           of those bytes; the 8-bit target is what the map views use.
//   encode: a 1024 x 1024 sprite sheet of 64 x 64 cells vs memcpy of its pixels.

#include "core/pictures/picturegroup.h"
#include "core/pictures/palettefile.h"
#include "core/pictures/pictureinfo.h"
#include "core/pictures/rle8.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// Holds the demo groups' RLE8 pictures together with their summed size, so that the decode and
// memcpy benchmarks report the same byte count.
struct DemoPictures {
    std::vector<QByteArray> pictures;  // RLE8 only
    qint64 bytes = 0;
    PaletteTable palette;
};

const DemoPictures& demo()
{
    // This is a function-local static, so it is built once on the first call and shared by every
    // benchmark. Each benchmark calls demo() before its timed loop, so reading the game files is
    // never timed.
    static const DemoPictures d = [] {
        DemoPictures out;
        TestGame game;
        readPaletteFile(game.file(QStringLiteral("data/mmap.col")), out.palette);
        const char* groups[] = {"smap", "mmap", "hdgrp", "thing", "fight000", "fight001", "fight002", "fight003"};
        for (const char* g : groups) {
            PictureGroup group;
            readPictureGroup(game.file(QStringLiteral("data/%1.idx").arg(QLatin1String(g))),
                             game.file(QStringLiteral("data/%1.grp").arg(QLatin1String(g))), group);
            for (const Tgrppic& p : group)
                if (p.data.size() > 8 && !isPngPicture(p.data)) {
                    out.pictures.push_back(p.data);
                    out.bytes += p.data.size();
                }
        }
        return out;
    }();
    return d;
}

void BM_MemcpyPictureBytes(benchmark::State& state)
{
    const DemoPictures& d = demo();
    // The buffer holds every picture back to back. `at` advances by each size, so the total equals
    // d.bytes and no copy overlaps another.
    std::vector<char> out(size_t(d.bytes));
    for (auto _ : state) {
        char* at = out.data();
        for (const QByteArray& p : d.pictures) {
            std::memcpy(at, p.constData(), size_t(p.size()));
            at += p.size();
        }
        // Without these two calls the compiler could drop copies whose results are never read.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // This counts encoded bytes, the same figure BM_DecodeDemoGroups reports, so the two
    // throughputs form the ratio.
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

// Every picture anchored in the middle of a 512 x 512 target, as on a map view.
template <int Bits>
void BM_DecodeDemoGroups(benchmark::State& state)
{
    const DemoPictures& d = demo();
    // Bits picks the target format: 8 gives Indexed8, 24 gives BGR888, and any other value gives
    // RGB32.
    QImage target(512, 512, Bits == 8 ? QImage::Format_Indexed8 : Bits == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    // The target is cleared once only, so each iteration draws over the previous one's pixels.
    target.fill(0);
    // The lookup table is built outside the timed loop. Only the 32-bit path uses it.
    const auto lut = paletteLut32(d.palette);
    for (auto _ : state) {
        for (const QByteArray& p : d.pictures) {
            if constexpr (Bits == 8)
                drawRLE8(p.constData(), p.size(), surface8(target), true, 256, 400);
            else if constexpr (Bits == 24)
                drawRLE8(p.constData(), p.size(), surface24(target), d.palette, true, 256, 400);
            else
                drawRLE8(p.constData(), p.size(), surface32(target), lut.data(), true, 256, 400);
        }
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
    state.counters["pictures"] = double(d.pictures.size());
}

QImage spriteSheet()
{
    const DemoPictures& d = demo();
    QImage sheet(1024, 1024, QImage::Format_RGB32);
    // Cells a picture does not cover keep the transparent key colour, and BM_EncodeSheetCells
    // encodes that colour as transparent.
    sheet.fill(TransparentKeyColor);
    QPainter painter(&sheet);
    size_t n = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x, ++n) {
            // n runs from 0 to 255. Taking it modulo the picture count reuses pictures when there
            // are fewer than 256.
            const QImage pic = renderRLE8(d.pictures[n % d.pictures.size()], d.palette);
            // The source is the picture's top-left part, at most 64 x 64, placed in cell (x, y).
            painter.drawImage(QRect(x * 64, y * 64, 64, 64), pic, pic.rect().intersected(QRect(0, 0, 64, 64)));
        }
    return sheet;
}

void BM_MemcpySheetPixels(benchmark::State& state)
{
    const QImage sheet = spriteSheet();
    // For RGB32 at 1024 x 1024 this is 1024 × 1024 × 4 = 4 MiB.
    std::vector<uchar> out(size_t(sheet.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(out.data(), sheet.constBits(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * sheet.sizeInBytes());
}

void BM_EncodeSheetCells(benchmark::State& state)
{
    const QImage sheet = spriteSheet();
    const PaletteTable& palette = demo().palette;
    qint64 encoded = 0;
    for (auto _ : state) {
        // Resetting each pass makes the counter show the encoded size of one pass over all 256
        // cells, not a sum over iterations.
        encoded = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const QByteArray pic = encodeRLE8(sheet, QRect(x * 64, y * 64, 64, 64), RLE8Transparency::KeyColor,
                                                  TransparentKeyColor, 32, 60, palette, 256);
                encoded += pic.size();
                benchmark::DoNotOptimize(pic.constData());
            }
    }
    // This counts source pixel bytes, matching BM_MemcpySheetPixels rather than the encoded
    // output.
    state.SetBytesProcessed(state.iterations() * sheet.sizeInBytes());
    state.counters["encoded_bytes"] = double(encoded);
}

// The whole sheet as one picture: every row goes through width fitting.
void BM_EncodeSheetWhole(benchmark::State& state)
{
    const QImage sheet = spriteSheet();
    const PaletteTable& palette = demo().palette;
    for (auto _ : state) {
        const QByteArray pic = encodeRLE8(sheet, sheet.rect(), RLE8Transparency::KeyColor, TransparentKeyColor, 0, 0,
                                          palette, 256);
        benchmark::DoNotOptimize(pic.constData());
    }
    state.SetBytesProcessed(state.iterations() * sheet.sizeInBytes());
}

BENCHMARK(BM_MemcpyPictureBytes);
// One registration per target depth: 8, 24 and 32 bits.
BENCHMARK_TEMPLATE(BM_DecodeDemoGroups, 8);
BENCHMARK_TEMPLATE(BM_DecodeDemoGroups, 24);
BENCHMARK_TEMPLATE(BM_DecodeDemoGroups, 32);
BENCHMARK(BM_MemcpySheetPixels);
BENCHMARK(BM_EncodeSheetCells);
BENCHMARK(BM_EncodeSheetWhole);

} // namespace

int main(int argc, char** argv)
{
    // The platform must be set before QGuiApplication is constructed, so the benchmark runs
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // This consumes the benchmark library's own flags from argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
