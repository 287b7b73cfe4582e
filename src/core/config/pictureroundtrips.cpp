/*
 * Gathers the picture round trips: every configured picture group pair plus the SMAP and MMAP tile
 * pairs, then the packs, folder indexes and picture file from imzroundtrips.
 */
#include "core/config/roundtrip.h"
#include "core/config/imzroundtrips.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"

#include <QSet>

namespace {

RoundtripItem pictureGroupPair(const QString& idx, const QString& grp)
{
    return roundtripItem<PictureGroup>(
        {idx, grp},
        [](const GameContext&, const QStringList& in, PictureGroup& group, QString* reason) {
            return readPictureGroup(in[0], in[1], group, reason);
        },
        [](const GameContext&, const QStringList& out, const PictureGroup& group, QString* reason) {
            return writePictureGroup(out[0], out[1], group, reason);
        });
}

// The picture list, the numbered battle groups and the map tile groups, each pair once.
void collectGroupRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    QSet<QString> seen;
    auto add = [&](const QString& idx, const QString& grp) {
        // Pairs are told apart by the index name alone, lowercased after localPath, so names
        // differing only in case give one item, the first one met.
        const QString key = localPath(idx).toLower();
        // A pair with either name empty adds nothing and is not remembered.
        if (idx.isEmpty() || grp.isEmpty() || seen.contains(key))
            return;
        seen.insert(key);
        out.push_back(pictureGroupPair(idx, grp));
    };
    for (const ConfiguredPictureGroup& g : configuredPictureGroups(ctx.config))
        add(g.idx, g.grp);
    add(ctx.config.files.SMAPIDX, ctx.config.files.SMAPGRP);
    add(ctx.config.files.MMAPIDX, ctx.config.files.MMAPGRP);
}

} // namespace

void collectPictureRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    collectGroupRoundtrips(ctx, out);
    collectImzRoundtrips(ctx, out);
}
