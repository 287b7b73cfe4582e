#include "core/config/roundtrip.h"
#include "core/events/battledata.h"
#include "core/events/eventfile.h"
#include "core/events/talkfile.h"

#include <QDir>
#include <QFileInfo>

namespace {


RoundtripItem eventPair(const QString& idx, const QString& grp)
{
    RoundtripItem item;
    item.files = {idx, grp};
    item.rewrite = [idx, grp](const GameContext& ctx, const QString& outDir, QString* reason) {
        EventList events;
        if (!readkdef(ctx.gameFile(idx), ctx.gameFile(grp), events, reason))
            return false;
        const QString outIdx = roundtripOutputPath(outDir, idx, reason);
        const QString outGrp = roundtripOutputPath(outDir, grp, reason);
        return !outIdx.isEmpty() && !outGrp.isEmpty() && writekdef(outIdx, outGrp, events, reason);
    };
    return item;
}

RoundtripItem talkPair(const QString& idx, const QString& grp)
{
    RoundtripItem item;
    item.files = {idx, grp};
    item.rewrite = [idx, grp](const GameContext& ctx, const QString& outDir, QString* reason) {
        TalkList list;
        if (!readTalkFile(ctx.gameFile(idx), ctx.gameFile(grp), ctx.talkinvert, list, reason))
            return false;
        const QString outIdx = roundtripOutputPath(outDir, idx, reason);
        const QString outGrp = roundtripOutputPath(outDir, grp, reason);
        return !outIdx.isEmpty() && !outGrp.isEmpty() && writeTalkFile(outIdx, outGrp, list, ctx.talkinvert, reason);
    };
    return item;
}

RoundtripItem battleFile(const QString& name)
{
    RoundtripItem item;
    item.files = {name};
    item.rewrite = [name](const GameContext& ctx, const QString& outDir, QString* reason) {
        TWfile file;
        if (!LoadWarFile(ctx.gameFile(name), ctx.WarLayout, file, reason))
            return false;
        const QString out = roundtripOutputPath(outDir, name, reason);
        return !out.isEmpty() && SaveWarFile(out, file, reason);
    };
    return item;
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
