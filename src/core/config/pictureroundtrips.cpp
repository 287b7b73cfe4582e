#include "core/config/roundtrip.h"
#include "core/config/imzroundtrips.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {


RoundtripItem pictureGroupPair(const QString& idx, const QString& grp)
{
    RoundtripItem item;
    item.files = {idx, grp};
    item.rewrite = [idx, grp](const GameContext& ctx, const QString& outDir, QString* reason) {
        PictureGroup group;
        if (!ReadPictureGroup(ctx.gameFile(idx), ctx.gameFile(grp), group, reason))
            return false;
        const QString outIdx = roundtripOutputPath(outDir, idx, reason);
        const QString outGrp = roundtripOutputPath(outDir, grp, reason);
        return !outIdx.isEmpty() && !outGrp.isEmpty() && WritePictureGroup(outIdx, outGrp, group, reason);
    };
    return item;
}

// The picture list, the numbered battle groups and the map tile groups, each pair once.
void collectGroupRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    QSet<QString> seen;
    auto add = [&](const QString& idx, const QString& grp) {
        const QString key = localPath(idx).toLower();
        if (idx.isEmpty() || grp.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        out.push_back(pictureGroupPair(idx, grp));
    };
    for (const ConfiguredPictureGroup& g : configuredPictureGroups(ctx))
        add(g.idx, g.grp);
    add(ctx.SMAPIDX, ctx.SMAPGRP);
    add(ctx.MMAPIDX, ctx.MMAPGRP);
}

} // namespace

void collectPictureRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    collectGroupRoundtrips(ctx, out);
    collectImzRoundtrips(ctx, out);
}
