/*
 * Builds round-trip items for the record pair of each save slot and for every configured remake
 * list. Record pairs are read with the record layout from the shared records state; remake lists
 * are read into a table sized from their spec.
 */
#include "core/config/roundtrip.h"
#include "core/config/gamecontext.h"
#include "core/records/remakelists.h"
#include "core/records/rfile.h"

#include <set>

namespace {

RoundtripItem recordPair(const QString& idx, const QString& grp)
{
    return roundtripItem<TRFile>(
        {idx, grp},
        [](const GameContext& ctx, const QStringList& in, TRFile& file, QString* reason) {
            return readRFile(in[0], in[1], ctx.records.RLayout, file, reason);
        },
        [](const GameContext&, const QStringList& out, const TRFile& file, QString* reason) {
            return writeRFile(out[0], out[1], file, reason);
        });
}

RoundtripItem remakeList(const RemakeListSpec& spec, const QString& name)
{
    // The count is multiplied in size_t so the product cannot overflow int; for example 200
    // entries of 5 values give 1000.
    const size_t values = size_t(spec.entries) * size_t(spec.valuesPerEntry);
    return roundtripItem<std::vector<int16_t>>(
        {name},
        [values](const GameContext&, const QStringList& in, std::vector<int16_t>& table, QString* reason) {
            // Every read starts from a zeroed table of the spec's size.
            table.assign(values, 0);
            return readRemakeList(in[0], table, reason);
        },
        [](const GameContext&, const QStringList& out, const std::vector<int16_t>& table, QString* reason) {
            return writeRemakeList(out[0], table, reason);
        });
}

} // namespace

void collectRecordRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    std::set<std::pair<QString, QString>> seen;  // slots may share a pair
    for (const SaveSlot& slot : ctx.config.files.saveSlots)
        if (!slot.RIDX.isEmpty() && !slot.RGRP.isEmpty() && seen.insert({slot.RIDX, slot.RGRP}).second)
            out.push_back(recordPair(slot.RIDX, slot.RGRP));
    for (const RemakeListSpec& spec : remakeListSpecs())
        if (!(ctx.config.files.*spec.file).isEmpty())
            out.push_back(remakeList(spec, ctx.config.files.*spec.file));
}
