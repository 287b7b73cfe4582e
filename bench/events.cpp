// Decoding, labelling and listing every event of a 3000-event file, against
// a plain copy of the same bytes.
//
// Budget: BM_DecodeLabelList3000 (decode, label and list) stays within 3x
// BM_DecodeLabelOnly3000 (decode and label) of the same run, so writing the
// listing text costs at most twice the decoding. Compare CPU times: on a busy
// machine the wall times of the two drift apart.
#include "support/testgame.h"
#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventfile.h"
#include "core/events/instructiontable.h"
#include "core/events/talkfile.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

struct Fixture {
    TestGame game;
    GameContext ctx;
    TKDEFini table;
    Tkdef50 names50;
    EventList events;
    TalkList talk, speakers;
    qint64 bytes = 0;

    Fixture()
    {
        ScriptedPrompts prompts;
        ctx = game.load(prompts);
        readKdefIni(ctx.config.iniPath, table, names50);
        EventList demo;
        readKdef(ctx.config.gameFile(ctx.config.files.kdefidx), ctx.config.gameFile(ctx.config.files.kdefgrp), demo);
        readTalkFile(ctx.config.gameFile(ctx.config.files.talkidx), ctx.config.gameFile(ctx.config.files.talkgrp), ctx.config.run.talkinvert, talk);
        readTalkFile(ctx.config.gameFile(ctx.config.files.nameidx), ctx.config.gameFile(ctx.config.files.namegrp), ctx.config.run.talkinvert, speakers);
        // The demo's few hundred events repeated to the size of a large mod.
        while (events.size() < 3000)
            events.push_back(demo[events.size() % demo.size()]);
        for (const TEventData& e : events)
            bytes += e.data.size();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_DecodeLabelList3000(benchmark::State& state)
{
    Fixture& f = fixture();
    const ListingNames names(f.ctx.config, f.ctx.records, f.ctx.events, f.table, f.names50, f.talk, f.speakers);
    Tevent labelled;
    qint64 lines = 0;
    for (auto _ : state) {
        for (const TEventData& e : f.events) {
            calEvent(parseEventData(e, f.table), labelled, f.table);
            for (const Tattrib& a : labelled.attrib) {
                QString line = attribText(a, names);
                benchmark::DoNotOptimize(line);
                ++lines;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["lines"] = double(lines) / double(state.iterations());
    state.counters["eventbytes"] = double(f.bytes);
}
BENCHMARK(BM_DecodeLabelList3000)->Unit(benchmark::kMillisecond);

void BM_DecodeLabelOnly3000(benchmark::State& state)
{
    Fixture& f = fixture();
    Tevent labelled;
    for (auto _ : state)
        for (const TEventData& e : f.events) {
            calEvent(parseEventData(e, f.table), labelled, f.table);
            benchmark::DoNotOptimize(labelled);
        }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}
BENCHMARK(BM_DecodeLabelOnly3000)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    Fixture& f = fixture();
    QByteArray all;
    for (const TEventData& e : f.events)
        all.append(e.data);
    QByteArray copy(all.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), all.constData(), size_t(all.size()));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
