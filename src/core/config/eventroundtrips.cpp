#include "core/config/roundtrip.h"
#include "core/events/battledata.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"

namespace {

RoundtripItem eventPair(const QString& idx, const QString& grp)
{
    return roundtripItem<EventList>(
        {idx, grp},
        [](const GameContext&, const QStringList& in, EventList& events, QString* reason) {
            return readkdef(in[0], in[1], events, reason);
        },
        [](const GameContext&, const QStringList& out, const EventList& events, QString* reason) {
            return writekdef(out[0], out[1], events, reason);
        });
}

RoundtripItem talkPair(const QString& idx, const QString& grp)
{
    return roundtripItem<TalkList>(
        {idx, grp},
        [](const GameContext& ctx, const QStringList& in, TalkList& list, QString* reason) {
            return readTalkFile(in[0], in[1], ctx.talkinvert, list, reason);
        },
        [](const GameContext& ctx, const QStringList& out, const TalkList& list, QString* reason) {
            return writeTalkFile(out[0], out[1], list, ctx.talkinvert, reason);
        });
}

RoundtripItem battleFile(const QString& name)
{
    return roundtripItem<TWfile>(
        {name},
        [](const GameContext& ctx, const QStringList& in, TWfile& file, QString* reason) {
            return LoadWarFile(in[0], ctx.WarLayout, file, reason);
        },
        [](const GameContext&, const QStringList& out, const TWfile& file, QString* reason) {
            return SaveWarFile(out[0], file, reason);
        });
}

} // namespace

void collectEventRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    if (!ctx.kdefidx.isEmpty() && !ctx.kdefgrp.isEmpty())
        out.push_back(eventPair(ctx.kdefidx, ctx.kdefgrp));
    if (!ctx.talkidx.isEmpty() && !ctx.talkgrp.isEmpty())
        out.push_back(talkPair(ctx.talkidx, ctx.talkgrp));
    if (!ctx.nameidx.isEmpty() && !ctx.namegrp.isEmpty())
        out.push_back(talkPair(ctx.nameidx, ctx.namegrp));
    if (!ctx.WarDefine.isEmpty())
        out.push_back(battleFile(ctx.WarDefine));
}
