/*
 * Builds the round-trip items for the event files: the event pair, the dialogue and speaker-name
 * pairs and the battle data file, each named by the configuration. Each builder wraps a reader and
 * its matching writer in roundtripItem. collectEventRoundtrips adds an item only when every name
 * it needs is set, so an unset key adds nothing rather than an unreadable result.
 */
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
            return readKdef(in[0], in[1], events, reason);
        },
        [](const GameContext&, const QStringList& out, const EventList& events, QString* reason) {
            return writeKdef(out[0], out[1], events, reason);
        });
}

RoundtripItem talkPair(const QString& idx, const QString& grp)
{
    return roundtripItem<TalkList>(
        {idx, grp},
        [](const GameContext& ctx, const QStringList& in, TalkList& list, QString* reason) {
            // The reader and the writer both take the same talkinvert setting from the run
            // section, so both treat the stored bytes alike.
            return readTalkFile(in[0], in[1], ctx.config.run.talkinvert, list, reason);
        },
        [](const GameContext& ctx, const QStringList& out, const TalkList& list, QString* reason) {
            return writeTalkFile(out[0], out[1], list, ctx.config.run.talkinvert, reason);
        });
}

RoundtripItem battleFile(const QString& name)
{
    return roundtripItem<TWfile>(
        {name},
        [](const GameContext& ctx, const QStringList& in, TWfile& file, QString* reason) {
            // Only reading takes the battle layout from the shared events state; the writer gets
            // just the loaded file.
            return loadWarFile(in[0], ctx.events.WarLayout, file, reason);
        },
        [](const GameContext&, const QStringList& out, const TWfile& file, QString* reason) {
            return saveWarFile(out[0], file, reason);
        });
}

} // namespace

void collectEventRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    if (!ctx.config.files.kdefidx.isEmpty() && !ctx.config.files.kdefgrp.isEmpty())
        out.push_back(eventPair(ctx.config.files.kdefidx, ctx.config.files.kdefgrp));
    if (!ctx.config.files.talkidx.isEmpty() && !ctx.config.files.talkgrp.isEmpty())
        out.push_back(talkPair(ctx.config.files.talkidx, ctx.config.files.talkgrp));
    // The speaker-name pair goes through the same dialogue builder as the dialogue pair.
    if (!ctx.config.files.nameidx.isEmpty() && !ctx.config.files.namegrp.isEmpty())
        out.push_back(talkPair(ctx.config.files.nameidx, ctx.config.files.namegrp));
    if (!ctx.config.files.WarDefine.isEmpty())
        out.push_back(battleFile(ctx.config.files.WarDefine));
}
