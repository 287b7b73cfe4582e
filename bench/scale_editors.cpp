// Every editor on a game the size of the demo and on one twenty times it,
// driven through the real main window as the user does, each step timed
// beside its floor in the same iteration:
//   Start            start to main window shown   / reading the files the start opens
//   Open/<editor>    the editor on its largest file / reading the files it opens
//   Save/<editor>    the editor's save            / a plain write of as many bytes
//                                                   in the same folder (no sync;
//                                                   sync_ratio: against write + fsync)
//   SceneSwitch      another scene shown          / one redraw of the scene
//   EventListing     the longest event listed     / decoding and labelling it
//   Roundtrip, Check the whole game               / reading every byte of the game
//   Memory           resident memory with every editor open, less the empty
//                    main window's, against the game's bytes (in a child
//                    process, so earlier steps do not count)
// Which files a step opens and writes is seen with inotify on the game
// folder during one untimed run of the step. Steps that only compute (the
// files are in the page cache) and their floors are timed on the thread's
// processor clock, saves and the round trip on the wall clock.
//
// Counters: base_ms is the floor's time, ratio the step's time over it,
// budget the largest ratio allowed at scale 20, MB the bytes the step read
// or wrote. At the end the run prints the table (scale 1, scale 20, floor,
// ratio, budget, growth of time against growth of data) on standard error,
// or into the file named by --table FILE.
//
// Budgets at scale 20: an editor opens in ≤ 10× reading its files; a scene
// switch ≤ 3× one redraw; a save ≤ 3× the plain write; resident memory with
// every editor open ≤ 3× the game's bytes above the empty main window; from
// scale 1 to 20 no step grows faster than the data it touches.
//
// Run: VASTOR_BENCH_GAMES=/tmp/games build/bin/bench_scale_editors
//      (games made once in /tmp/games/scale1 and scale20 and reused after).

#include "scalegames.h"
#include "core/config/editorconfig.h"
#include "core/config/roundtrip.h"
#include "core/events/eventdecode.h"
#include "core/refs/referencecheck.h"
#include "core/refs/refgame.h"
#include "gui/app/editorwindows.h"
#include "gui/app/mainwindow.h"
#include "gui/app/registerapp.h"
#include "gui/app/startupsequence.h"
#include "gui/events/eventeditor.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/records/recordeditor.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

using namespace scalebench;

namespace {

constexpr double kOpenBudget = 10, kSwitchBudget = 3, kSaveBudget = 3, kMemoryBudget = 3;

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The program as main() starts it, on a game's ini, up to the main window
// shown; without the loading banner, the single-copy channel and the
// background fetch of the bulletin, which read nothing of the game.
struct Shell {
    GameContext ctx;
    ScriptedPrompts prompts;
    std::unique_ptr<StartupSequence> startup;

    explicit Shell(const ScaleGame& game)
    {
        startup = std::make_unique<StartupSequence>(ctx, prompts, fullWindowRegistry());
        ctx.config.programDir = game.dir;
        ctx.config.iniPath = game.iniPath();
        startup->beginTitle();
        startup->loadConfig();
        startup->createAllKeptForms();
        startup->mainForm()->showMaximized();
        settle();
    }
    MainWindow& main() const { return *startup->mainForm(); }
};

// The shells of each scale, kept between benchmarks; emptied before the
// application object goes.
std::map<int, std::unique_ptr<Shell>>& shells()
{
    static std::map<int, std::unique_ptr<Shell>> made;
    return made;
}

Shell& shellAt(int scale)
{
    auto& s = shells()[scale];
    if (!s)
        s = std::make_unique<Shell>(scaleGame(scale));
    return *s;
}

// The index of the largest entry by the size of the file `name` gives it.
template <class List, class Name>
int largest(const GameContext& ctx, const List& list, Name name)
{
    int best = 0;
    qint64 bestSize = -1;
    for (int i = 0; i < int(list.size()); ++i) {
        const qint64 size = QFileInfo(ctx.config.gameFile(name(list[size_t(i)]))).size();
        if (size > bestSize) {
            best = i;
            bestSize = size;
        }
    }
    return best;
}

int largestSlot(const GameContext& ctx, QString SaveSlot::*file)
{
    return largest(ctx, ctx.config.files.saveSlots, [file](const SaveSlot& s) { return s.*file; });
}

template <class W>
W* child(QWidget* w, const char* name)
{
    return w->findChild<W*>(QLatin1String(name));
}

struct EditorCase {
    const char* className;
    std::function<void(QWidget*, const GameContext&)> load;  // onto its largest file, as the user would
    std::function<void(QWidget*, ScriptedPrompts&)> save;  // answers its questions with Ok
};

const std::vector<EditorCase>& editorCases()
{
    static const std::vector<EditorCase> cases = {
        {"RecordEditor",
         [](QWidget* w, const GameContext& ctx) {
             child<QComboBox>(w, "slotChoice")->setCurrentIndex(largestSlot(ctx, &SaveSlot::RGRP));
             child<QPushButton>(w, "readSlotButton")->click();
         },
         [](QWidget* w, ScriptedPrompts&) { child<QPushButton>(w, "saveSlotButton")->click(); }},
        {"EventEditor", [](QWidget*, const GameContext&) {},
         [](QWidget* w, ScriptedPrompts& prompts) {
             prompts.queueAnswer(Prompts::Answer::Ok);  // "确实要事件文件和对话文件吗？"
             static_cast<EventEditor*>(w)->saveFiles();
         }},
        {"PictureGroupViewer",
         [](QWidget* w, const GameContext& ctx) {
             const auto& list = ctx.config.files.pictureList;
             const PictureListEntry& e = list[size_t(largest(ctx, list, [](const PictureListEntry& p) { return p.grp; }))];
             static_cast<PictureGroupViewer*>(w)->showGroup(ctx.config.gameFile(e.idx), ctx.config.gameFile(e.grp));
         },
         [](QWidget* w, ScriptedPrompts&) { static_cast<PictureGroupViewer*>(w)->saveFiles(); }},
        {"ImzEditor",
         [](QWidget* w, const GameContext& ctx) {
             const GameFiles& f = ctx.config.files;
             const QStringList packs{f.SMAPIMZ, f.MMAPIMZ, f.WMAPIMZ};
             const QString& pack = packs[largest(ctx, packs, [](const QString& p) { return p; })];
             static_cast<ImzEditor*>(w)->showPack(ctx.config.gameFile(pack), true);
         },
         [](QWidget* w, ScriptedPrompts&) { static_cast<ImzEditor*>(w)->save(); }},
        {"SceneMapEditor",
         [](QWidget* w, const GameContext& ctx) {
             // The slot and then its last scene picked from the lists; the
             // view's timer draws it.
             child<QComboBox>(w, "slotChoice")->setCurrentIndex(largestSlot(ctx, &SaveSlot::SGRP));
             auto* scenes = child<QComboBox>(w, "sceneChoice");
             scenes->setCurrentIndex(scenes->count() - 1);
             static_cast<SceneMapEditor*>(w)->viewTick();
         },
         [](QWidget* w, ScriptedPrompts&) { static_cast<SceneMapEditor*>(w)->writeSlot(); }},
        {"WorldMapEditor", [](QWidget* w, const GameContext&) { static_cast<WorldMapEditor*>(w)->viewTick(); },
         [](QWidget* w, ScriptedPrompts&) { static_cast<WorldMapEditor*>(w)->writeMap(); }},
        {"BattleMapEditor",
         [](QWidget* w, const GameContext&) {
             auto* fields = child<QComboBox>(w, "fieldChoice");
             fields->setCurrentIndex(fields->count() - 1);
             static_cast<BattleMapEditor*>(w)->viewTick();
         },
         [](QWidget* w, ScriptedPrompts&) { static_cast<BattleMapEditor*>(w)->writeFields(); }},
        {"BattleDataEditor", [](QWidget*, const GameContext&) {},
         [](QWidget* w, ScriptedPrompts&) { static_cast<BattleDataEditor*>(w)->saveBattles(); }},
    };
    return cases;
}

QWidget* openAndLoad(Shell& shell, const EditorCase& c)
{
    QWidget* w = shell.main().editors().openEditorWindow(QLatin1String(c.className));
    if (w) {
        c.load(w, shell.ctx);
        settle();
    }
    return w;
}

void closeEditor(Shell& shell, const EditorCase& c)
{
    if (QMdiSubWindow* sub = shell.main().editors().subWindow(QLatin1String(c.className)))
        sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    shell.prompts.shown.clear();
    shell.prompts.captions.clear();
}

// Laps in nanoseconds. Steps that only compute are timed on this thread's
// processor clock, so that the other work of a busy machine does not count;
// saves and the round trip wait on the disk and are timed on the wall clock.
class Stopwatch {
public:
    enum Clock { Processor, Wall };
    explicit Stopwatch(Clock clock) : m_clock(clock == Processor ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC)
    {
        m_last = now();
    }
    qint64 lap()
    {
        const qint64 t = now(), ns = t - m_last;
        m_last = t;
        return ns;
    }

private:
    qint64 now() const
    {
        timespec ts{};
        clock_gettime(m_clock, &ts);
        return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    }
    clockid_t m_clock;
    qint64 m_last = 0;
};

// Step and floor summed over the iterations, turned into counters and a table row.
struct Tally {
    double step = 0, base = 0, synced = 0;
    qint64 iterations = 0;
    void add(benchmark::State& state, qint64 stepNs, qint64 baseNs)
    {
        step += double(stepNs) * 1e-9;
        base += double(baseNs) * 1e-9;
        ++iterations;
        state.SetIterationTime(double(stepNs) * 1e-9);
    }
    void report(benchmark::State& state, const std::string& name, int scale, double budget, double dataBytes)
    {
        if (iterations == 0)
            return;
        Row& row = table()[name][scale];
        row = Row{step / double(iterations), base / double(iterations), budget, dataBytes};
        state.counters["base_ms"] = row.baseSeconds * 1e3;
        state.counters["ratio"] = row.ratio();
        state.counters["budget"] = budget;
        state.counters["MB"] = dataBytes / 1e6;
        if (synced > 0)
            state.counters["sync_ratio"] = step / synced;
    }
};

void startToMainWindow(benchmark::State& state, int scale)
{
    const ScaleGame& game = scaleGame(scale);
    FileAccessWatch watch(game.dir);
    { Shell first(game); }
    const QStringList files = watch.opened();
    Tally tally;
    for (auto _ : state) {
        Stopwatch t(Stopwatch::Processor);
        benchmark::DoNotOptimize(readFilesWhole(files));
        const qint64 base = t.lap();
        auto shell = std::make_unique<Shell>(game);
        tally.add(state, t.lap(), base);
    }
    tally.report(state, "Start", scale, 0, double(fileBytes(files)));
}

void openEditor(benchmark::State& state, const EditorCase& c, int scale)
{
    Shell& shell = shellAt(scale);
    FileAccessWatch watch(scaleGame(scale).dir);
    if (!openAndLoad(shell, c)) {
        state.SkipWithError("the editor did not open");
        return;
    }
    closeEditor(shell, c);
    const QStringList files = watch.opened();
    Tally tally;
    for (auto _ : state) {
        Stopwatch t(Stopwatch::Processor);
        benchmark::DoNotOptimize(readFilesWhole(files));
        const qint64 base = t.lap();
        openAndLoad(shell, c);
        tally.add(state, t.lap(), base);
        closeEditor(shell, c);
    }
    tally.report(state, std::string("Open ") + c.className, scale, kOpenBudget, double(fileBytes(files)));
}

void saveEditor(benchmark::State& state, const EditorCase& c, int scale)
{
    Shell& shell = shellAt(scale);
    QWidget* w = openAndLoad(shell, c);
    FileAccessWatch watch(scaleGame(scale).dir);
    c.save(w, shell.prompts);
    const QStringList written = watch.written();
    if (written.isEmpty()) {
        state.SkipWithError("the save wrote nothing");
        closeEditor(shell, c);
        return;
    }
    const qint64 bytes = fileBytes(written);
    const QString plain = QFileInfo(written.first()).absolutePath() + QStringLiteral("/scalebench-plain.bin");
    Tally tally;
    for (auto _ : state) {
        Stopwatch t(Stopwatch::Wall);
        writePlain(plain, bytes, true);
        tally.synced += double(t.lap()) * 1e-9;
        writePlain(plain, bytes);
        const qint64 base = t.lap();
        c.save(w, shell.prompts);
        tally.add(state, t.lap(), base);
        shell.prompts.shown.clear();
    }
    QFile::remove(plain);
    closeEditor(shell, c);
    tally.report(state, std::string("Save ") + c.className, scale, kSaveBudget, double(bytes));
}

const EditorCase& editorCase(const char* className)
{
    for (const EditorCase& c : editorCases())
        if (qstrcmp(c.className, className) == 0)
            return c;
    std::abort();
}

void sceneSwitch(benchmark::State& state, int scale)
{
    Shell& shell = shellAt(scale);
    const EditorCase& c = editorCase("SceneMapEditor");
    auto* f = static_cast<SceneMapEditor*>(openAndLoad(shell, c));
    auto* scenes = child<QComboBox>(f, "sceneChoice");
    const int last = scenes->count() - 1;
    Tally tally;
    bool toLast = false;
    for (auto _ : state) {
        Stopwatch t(Stopwatch::Processor);
        f->model().redrawRequested = true;
        f->viewTick();
        settle();
        const qint64 base = t.lap();
        scenes->setCurrentIndex(toLast ? last : 0);
        f->viewTick();
        settle();
        tally.add(state, t.lap(), base);
        toLast = !toLast;
    }
    closeEditor(shell, c);
    // Its data column counts the slot's scenes: the switch must not grow with them.
    tally.report(state, "SceneSwitch (data: scenes)", scale, kSwitchBudget, double(last + 1));
    state.counters.erase("MB");
    state.counters["scenes"] = double(last + 1);
}

void eventListing(benchmark::State& state, int scale)
{
    Shell& shell = shellAt(scale);
    const EditorCase& c = editorCase("EventEditor");
    auto* e = static_cast<EventEditor*>(openAndLoad(shell, c));
    const EventList& events = e->events();
    int longest = 0, shortest = 0;
    for (int i = 0; i < int(events.size()); ++i) {
        if (events[size_t(i)].data.size() > events[size_t(longest)].data.size())
            longest = i;
        if (events[size_t(i)].data.size() < events[size_t(shortest)].data.size())
            shortest = i;
    }
    Tally tally;
    Tevent labelled;
    for (auto _ : state) {
        e->selectEvent(shortest);
        Stopwatch t(Stopwatch::Processor);
        calEvent(parseEventData(events[size_t(longest)], e->table()), labelled, e->table());
        benchmark::DoNotOptimize(labelled);
        const qint64 base = t.lap();
        e->selectEvent(longest);
        settle();
        tally.add(state, t.lap(), base);
    }
    const double bytes = double(events[size_t(longest)].data.size());
    closeEditor(shell, c);
    tally.report(state, "EventListing", scale, 0, bytes);
}

QStringList allGameFiles(const ScaleGame& game)
{
    QStringList files;
    QDirIterator it(game.dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

GameContext loadedContext(const ScaleGame& game)
{
    GameContext ctx;
    ScriptedPrompts prompts;
    ctx.config.iniPath = game.iniPath();
    loadEditorConfig(ctx, prompts);
    return ctx;
}

void wholeGame(benchmark::State& state, int scale, bool check)
{
    const ScaleGame& game = scaleGame(scale);
    const QStringList files = allGameFiles(game);
    Tally tally;
    for (auto _ : state) {
        Stopwatch t(check ? Stopwatch::Processor : Stopwatch::Wall);
        benchmark::DoNotOptimize(readFilesWhole(files));
        const qint64 base = t.lap();
        bool clean = true;
        if (check) {
            const GameContext ctx = loadedContext(game);
            RefGame refs;
            loadRefGame(ctx, refs);
            clean = checkLines(refs, false).isEmpty();
        } else {
            for (const RoundtripResult& r : runRoundtrip(loadedContext(game)))
                clean = clean && r.verdict == QLatin1String("same");
        }
        tally.add(state, t.lap(), base);
        if (!clean) {
            state.SkipWithError(check ? "the game has dangling references" : "a file did not survive the round trip");
            return;
        }
    }
    tally.report(state, check ? "Check" : "Roundtrip", scale, 0, double(game.bytes));
}

// In a child process (this program with --rss-probe DIR): the resident memory
// of the shown main window, then with every editor open on its largest file.
int rssProbe(const QString& dir)
{
    ScaleGame game;
    game.dir = dir;
    Shell shell(game);
    const double empty = residentKilobytes();
    for (const EditorCase& c : editorCases())
        openAndLoad(shell, c);
    settle();
    std::printf("%.0f %.0f\n", empty, residentKilobytes());
    return 0;
}

void memoryWithEveryEditor(benchmark::State& state, int scale)
{
    const ScaleGame& game = scaleGame(scale);
    double empty = 0, all = 0;
    for (auto _ : state) {
        QProcess probe;
        probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rss-probe"), game.dir});
        if (!probe.waitForFinished(600000) || probe.exitCode() != 0) {
            state.SkipWithError("the memory probe failed");
            return;
        }
        const QStringList kb = QString::fromLatin1(probe.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        empty = kb.value(0).toDouble() * 1024;
        all = kb.value(1).toDouble() * 1024;
    }
    Row& row = table()["Memory (editors above empty window)"][scale];
    row = Row{all - empty, double(game.bytes), kMemoryBudget, double(game.bytes)};
    row.megabytes = true;
    state.counters["empty_MB"] = empty / 1e6;
    state.counters["all_MB"] = all / 1e6;
    state.counters["game_MB"] = double(game.bytes) / 1e6;
    state.counters["ratio"] = row.ratio();
    state.counters["budget"] = kMemoryBudget;
}

void registerAll()
{
    using benchmark::RegisterBenchmark;
    for (int scale : {1, 20}) {
        const std::string at = "/scale:" + std::to_string(scale);
        auto timed = [](benchmark::internal::Benchmark* b, int iterations = 5) {
            b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
        };
        timed(RegisterBenchmark(("Start" + at).c_str(), startToMainWindow, scale));
        for (const EditorCase& c : editorCases())
            timed(RegisterBenchmark(("Open/" + std::string(c.className) + at).c_str(), openEditor, c, scale));
        timed(RegisterBenchmark(("SceneSwitch" + at).c_str(), sceneSwitch, scale), 20);
        timed(RegisterBenchmark(("EventListing" + at).c_str(), eventListing, scale), 20);
        for (const EditorCase& c : editorCases())
            timed(RegisterBenchmark(("Save/" + std::string(c.className) + at).c_str(), saveEditor, c, scale));
        timed(RegisterBenchmark(("Roundtrip" + at).c_str(), wholeGame, scale, false));
        timed(RegisterBenchmark(("Check" + at).c_str(), wholeGame, scale, true));
        RegisterBenchmark(("Memory" + at).c_str(), memoryWithEveryEditor, scale)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
}

// "--table FILE" (taken out before the benchmark library sees the arguments).
QString takeTablePath(int& argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--table") == 0) {
            const QString path = QString::fromLocal8Bit(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            return path;
        }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc == 3 && qstrcmp(argv[1], "--rss-probe") == 0)
        return rssProbe(QString::fromLocal8Bit(argv[2]));
    const QString tablePath = takeTablePath(argc, argv);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    shells().clear();
    const QString markdown = markdownTable();
    QFile out(tablePath);
    if (!tablePath.isEmpty() && out.open(QIODevice::WriteOnly))
        out.write(markdown.toUtf8());
    else
        std::fputs(qPrintable(markdown), stderr);
    return 0;
}
