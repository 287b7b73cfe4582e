/*
 * Builds the text lines of each pick-list source from the shared context and the editor's dialogue
 * and name lists, and builds them again on every call instead of keeping them. listSourceLines
 * picks the source and passes most sources to record, battle or talk-list helpers along with the
 * run's data or talk code. The small helpers in the anonymous namespace cover numbered lines,
 * speaker names, category names, memory notes and portrait numbers. categoryOffsetLines walks a
 * category's layout to give each value's byte offset, and PropertyDialog also calls it to get
 * spaced lines.
 */
#include "gui/events/instructionlists.h"
#include "core/config/gamecontext.h"

#include "core/events/headportraits.h"
#include "core/events/listingnames.h"
#include "core/events/talkfile.h"
#include "core/model/logging.h"
#include "core/records/rlayout.h"

namespace {

// Each line starts with its index, e.g. {"a","b"} gives "0:a" and "1:b".
QStringList numberedLines(const QStringList& names)
{
    QStringList out;
    out.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        out << QStringLiteral("%1:%2").arg(i).arg(names[i]);
    return out;
}

// Gives one line per speaker name, pairing index j with the name decoded by the talk code, so the
// line count matches names.size().
QStringList speakerLines(const InstructionEnvironment& env)
{
    QStringList out;
    out.reserve(int(env.names.size()));
    for (int j = 0; j < int(env.names.size()); ++j)
        out << talkListLine(j, speakerName(env.names, j, env.ctx.config.run.talkcode));
    return out;
}

// Category 0 is skipped: lines run from 1 up to `last` and stop early if RTypeNames is shorter, so
// `last` 4 with only three names gives names 1 and 2.
QStringList categoryNameLines(const GameContext& ctx, int last)
{
    QStringList out;
    for (int c = 1; c <= last && c < ctx.records.RTypeNames.size(); ++c)
        out << ctx.records.RTypeNames[c];
    return out;
}

// Gives only as many lines as the shorter of addr and note. Each line is the address in upper-case
// hex followed directly by its note, e.g. 0x1a2b with note "x" gives "1A2Bx".
QStringList memoryLines(const T50memorylist& memory)
{
    QStringList out;
    const int n = std::min<int>(int(memory.addr.size()), int(memory.note.size()));
    for (int i = 0; i < n; ++i)
        out << QString::number(memory.addr[i], 16).toUpper() + memory.note[i];
    return out;
}

// The portrait numbers 0 .. N-1; a pack that cannot be read gives none.
QStringList portraitLines(const GameContext& ctx)
{
    int count = 0;
    QString error;
    if (!headPortraitCount(ctx.config, count, &error))
        qCWarning(lcEvents).noquote() << "portrait list:" << error;
    QStringList out;
    out.reserve(count);
    // Lines are the bare indices, so a line's position equals its portrait number.
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

}  // namespace

QStringList listSourceLines(const InstructionEnvironment& env, ListSource source, int category)
{
    const GameContext& ctx = env.ctx;
    // Fixed lists get no lines here. The four record kinds pass fixed categories 1 to 4 to
    // rItemLabels, while CategoryItems passes the caller's category.
    switch (source) {
    case ListSource::Fixed: return {};
    case ListSource::Characters: return rItemLabels(ctx.records.BaseRFile, 1, ctx.config.run.datacode);
    case ListSource::Items: return rItemLabels(ctx.records.BaseRFile, 2, ctx.config.run.datacode);
    case ListSource::Scenes: return rItemLabels(ctx.records.BaseRFile, 3, ctx.config.run.datacode);
    case ListSource::MartialArts: return rItemLabels(ctx.records.BaseRFile, 4, ctx.config.run.datacode);
    case ListSource::Battles: return warNameLines(ctx.events.BaseWarFile, ctx.config.run.datacode);
    case ListSource::Dialogues: return talkListLines(env.talk, ctx.config.run.talkcode);
    case ListSource::Names: return speakerLines(env);
    // CategoryNames stops at category 4. AllCategoryNames uses size - 1 as its last category, so
    // every name after index 0 is listed.
    case ListSource::CategoryNames: return categoryNameLines(ctx, 4);
    case ListSource::AllCategoryNames: return categoryNameLines(ctx, int(ctx.records.RTypeNames.size()) - 1);
    case ListSource::CategoryItems: return rItemLabels(ctx.records.BaseRFile, category, ctx.config.run.datacode);
    // Only the unspaced text is kept; the numeric offsets are dropped because the list shows lines
    // only.
    case ListSource::CategoryOffsets: {
        QStringList out;
        for (const OffsetLine& l : categoryOffsetLines(ctx, category, false))
            out << l.text;
        return out;
    }
    case ListSource::SceneEventFields: return numberedLines(ctx.maps.SceneEventNames.attrib);
    case ListSource::MemoryList: return memoryLines(ctx.events.memoryList);
    case ListSource::Portraits: return portraitLines(ctx);
    }
    // This is reached only for a ListSource value outside the enumerators, and it gives an empty
    // list.
    return {};
}

std::vector<OffsetLine> categoryOffsetLines(const GameContext& ctx, int category, bool spaced)
{
    std::vector<OffsetLine> out;
    // A category outside RLayout gives no lines instead of indexing past the end.
    if (category < 0 || category >= int(ctx.records.RLayout.size()))
        return out;
    const TRini& layout = ctx.records.RLayout[category];
    const QString gap = spaced ? QStringLiteral(" ") : QString();
    // offset adds up datalen over every value in layout order, so each line shows its byte
    // position from the start of the item.
    int offset = 0;
    for (const RLineShape& line : rLineShapes(layout)) {
        // A shape repeated twice or more emits its members once per repetition and adds the
        // repetition number to the name. For example, members A (length 2) and B (length 4)
        // repeated twice give 0 A1, 2 B1, 6 A2, 8 B2.
        for (int r = 1; r <= line.repetitions; ++r) {
            for (int m = 0; m < line.members; ++m) {
                // The members of one line are consecutive Rterm entries starting at line.head.
                const TRtermini& def = layout.Rterm[line.head + m];
                QString text = QStringLiteral("偏移:%1%2%3").arg(offset).arg(gap, def.name);
                if (line.repetitions >= 2)
                    text += QString::number(r);
                out.push_back({offset, text});
                offset += def.datalen;
            }
        }
    }
    return out;
}
