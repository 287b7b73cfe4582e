#include "core/config/roundtrip.h"
#include "core/config/imzroundtrips.h"
#include "core/pictures/picturegroup.h"
#include "core/pictures/picturelist.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Where a configured name goes below the output folder; empty when the name
// would lead out of it.
QString groupOutputPath(const QString& outDir, const QString& name, QString* reason)
{
    const QString root = QDir::cleanPath(outDir);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + localPath(name));
    if (!path.startsWith(root + QLatin1Char('/'))) {
        *reason = QStringLiteral("the name leads out of the game folder");
        return QString();
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

RoundtripItem pictureGroupPair(const QString& idx, const QString& grp)
{
    RoundtripItem item;
    item.files = {idx, grp};
    item.rewrite = [idx, grp](const GameContext& ctx, const QString& outDir, QString* reason) {
        PictureGroup group;
        const PictureGroupError error = ReadPictureGroup(ctx.gameFile(idx), ctx.gameFile(grp), group);
        if (error != PictureGroupError::None) {
            *reason = pictureGroupErrorText(error);
            return false;
        }
        const QString outIdx = groupOutputPath(outDir, idx, reason);
        const QString outGrp = groupOutputPath(outDir, grp, reason);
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
