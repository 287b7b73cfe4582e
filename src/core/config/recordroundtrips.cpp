#include "core/config/roundtrip.h"
#include "core/records/remakelists.h"
#include "core/records/rfile.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace {


RoundtripItem recordPair(const QString& idx, const QString& grp)
{
    RoundtripItem item;
    item.files = {idx, grp};
    item.rewrite = [idx, grp](const GameContext& ctx, const QString& outDir, QString* reason) {
        TRFile file;
        if (!ReadRFile(ctx.gameFile(idx), ctx.gameFile(grp), ctx.RLayout, file, reason))
            return false;
        const QString outIdx = roundtripOutputPath(outDir, idx, reason);
        const QString outGrp = roundtripOutputPath(outDir, grp, reason);
        return !outIdx.isEmpty() && !outGrp.isEmpty() && WriteRFile(outIdx, outGrp, file, reason);
    };
    return item;
}

RoundtripItem remakeList(const RemakeListSpec& spec, const QString& name)
{
    RoundtripItem item;
    item.files = {name};
    const size_t values = size_t(spec.entries) * size_t(spec.valuesPerEntry);
    item.rewrite = [name, values](const GameContext& ctx, const QString& outDir, QString* reason) {
        std::vector<int16_t> table(values);
        if (!ReadRemakeList(ctx.gameFile(name), table)) {
            *reason = QStringLiteral("cannot read the file");
            return false;
        }
        const QString out = roundtripOutputPath(outDir, name, reason);
        return !out.isEmpty() && WriteRemakeList(out, table, reason);
    };
    return item;
}

} // namespace

void collectRecordRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    std::set<std::pair<QString, QString>> seen;  // slots may share a pair
    for (const SaveSlot& slot : ctx.saveSlots)
        if (!slot.RIDX.isEmpty() && !slot.RGRP.isEmpty() && seen.insert({slot.RIDX, slot.RGRP}).second)
            out.push_back(recordPair(slot.RIDX, slot.RGRP));
    for (const RemakeListSpec& spec : remakeListSpecs())
        if (!(ctx.*spec.file).isEmpty())
            out.push_back(remakeList(spec, ctx.*spec.file));
}
