// The R editor's spreadsheet file route on a tree of 5000 characters of the
// demo layout: the tree to a workbook and back, and the workbook to and from
// .xls and .xlsx bytes. What a user waits for is the sum of one row's steps.

#include "core/records/ritems.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"
#include "support/testgame.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// Passed as the job argument of every conversion here, both in BigTree's constructor and in the
// timed loops.
JobControl unwatched;  // never stopped; its reports go nowhere

// The input the benchmarks share: the test game's record tree grown to 5000 items of type 1, plus
// the workbook made from it and that workbook's .xls and .xlsx bytes.
struct BigTree {
    std::vector<TRini> layout;
    QStringList names;
    TRFile file;
    Workbook book;
    QByteArray xls, xlsx;
    int datacode = 0;

    // The steps run in order: the tree is filled first, then converted once to a workbook, then
    // written in both formats, so the read benchmarks and BM_WorkbookToTree all start from the
    // 5000-item data.
    BigTree()
    {
        TestGame game;
        ScriptedPrompts prompts;
        const GameContext ctx = game.load(prompts);
        layout = ctx.records.RLayout;
        names = ctx.records.RTypeNames;
        datacode = ctx.config.run.datacode;
        file = ctx.records.BaseRFile;
        // Type 1 of the file goes with layout[1], the entry used when appending below.
        TRtype& people = file.Rtype[1];
        // Each appended item gets a pointer to an existing item at the current count mod 40. For
        // example, at 41 items it points to item 1, so only the first 40 items are ever
        // referenced.
        while (people.Rdata.size() < 5000)
            appendRItem(layout[1], people, &people.Rdata[people.Rdata.size() % 40]);
        rFileToWorkbook(layout, names, file, datacode, book, unwatched);
        writeWorkbookBytes(book, WorkbookFormat::Xls, xls);
        writeWorkbookBytes(book, WorkbookFormat::Xlsx, xlsx);
    }
};

const BigTree& big()
{
    // A function-local static, built on the first call to big() and shared by every benchmark
    // after that.
    static const BigTree tree;
    return tree;
}

void BM_TreeToWorkbook(benchmark::State& state)
{
    for (auto _ : state) {
        Workbook book;
        rFileToWorkbook(big().layout, big().names, big().file, big().datacode, book, unwatched);
        // Keeps the result live so the conversion cannot be optimised away.
        benchmark::DoNotOptimize(book.sheets.data());
    }
}

void BM_WorkbookToTree(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh copy of the base tree each iteration, so each conversion starts from the same
        // tree and not from the last iteration's result.
        TRFile file = big().file;
        workbookToRFile(big().book, big().layout, big().datacode, SheetNumbers::Strict, file, unwatched);
        benchmark::DoNotOptimize(file.Rtype.data());
    }
}

void BM_WriteWorkbook(benchmark::State& state)
{
    // The format arrives as an int through range(0), registered by the Arg calls of BENCHMARK.
    const auto format = WorkbookFormat(state.range(0));
    for (auto _ : state) {
        QByteArray bytes;
        writeWorkbookBytes(big().book, format, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetLabel(format == WorkbookFormat::Xls ? "xls" : "xlsx");
}

void BM_ReadWorkbook(benchmark::State& state)
{
    const bool xls = state.range(0) == int(WorkbookFormat::Xls);
    const QByteArray& bytes = xls ? big().xls : big().xlsx;
    for (auto _ : state) {
        Workbook book;
        readWorkbookBytes(bytes, book);
        benchmark::DoNotOptimize(book.sheets.data());
    }
    // Reports throughput over the input bytes of the chosen format.
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetLabel(xls ? "xls" : "xlsx");
}

} // namespace

BENCHMARK(BM_TreeToWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbookToTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWorkbook)->Arg(int(WorkbookFormat::Xls))->Arg(int(WorkbookFormat::Xlsx))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorkbook)->Arg(int(WorkbookFormat::Xls))->Arg(int(WorkbookFormat::Xlsx))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before the QGuiApplication is made, so it starts without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Takes the benchmark's own flags out of argc and argv before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
