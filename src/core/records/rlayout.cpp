#include "core/records/rlayout.h"
#include "core/model/inifile.h"

#include <stdexcept>

namespace {

const QString kSection = QStringLiteral("R_Modify");

int16_t parsePiece(const QString& piece)
{
    bool ok = false;
    const int n = piece.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("layout piece is not an integer");
    return int16_t(n);
}

// A non-integer count ends the load the same way as a non-integer piece.
int readCount(const IniFile& ini, const QString& key)
{
    const auto n = ini.readStrictInt(kSection, key, 0);
    if (!n)
        throw std::invalid_argument("layout count is not an integer");
    return *n;
}

void loadCategory(GameContext& ctx, const IniFile& ini, int c)
{
    ctx.RTypeNames[c] = ini.readString(kSection, QStringLiteral("typename%1").arg(c));
    const int count = readCount(ini, QStringLiteral("typedataitem%1").arg(c));
    ctx.RTypeFieldCounts[size_t(c)] = count;
    if (count <= 0)
        return;
    std::vector<TRtermini>& terms = ctx.RLayout[size_t(c)].Rterm;
    terms.assign(size_t(count), TRtermini{});
    for (int j = 0; j < count; ++j) {
        const QString value = ini.readString(kSection, QStringLiteral("data(%1,%2)").arg(c).arg(j));
        if (value.isEmpty())
            continue;
        if (const auto def = parseRDefinition(value))
            terms[size_t(j)] = *def;
    }
}

} // namespace

std::optional<TRtermini> parseRDefinition(const QString& value)
{
    const QStringList pieces = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.size() != 8)
        return std::nullopt;
    TRtermini t;
    t.datanum = parsePiece(pieces[0]);
    t.incnum = parsePiece(pieces[1]);
    t.datalen = parsePiece(pieces[2]);
    t.isstr = parsePiece(pieces[3]);
    t.isname = parsePiece(pieces[4]);
    t.quote = parsePiece(pieces[5]);
    t.name = pieces[6];
    t.note = pieces[7];
    return t;
}

void LoadRLayout(GameContext& ctx)
{
    LoadRLayout(ctx, IniFile(ctx.iniPath));
}

void LoadRLayout(GameContext& ctx, const IniFile& ini)
{
    try {
        const int types = readCount(ini, QStringLiteral("TypeNumber"));
        if (types <= 0)
            return;
        ctx.RLayout.assign(size_t(types), TRini{});
        ctx.RTypeNames = QStringList(types, QString());
        ctx.RTypeFieldCounts.assign(size_t(types), 0);
        for (int c = 0; c < types; ++c)
            loadCategory(ctx, ini, c);
    } catch (const std::invalid_argument&) {
        // A broken layout ends the load silently; what was filled stays.
    }
}

std::vector<RLineShape> RLineShapes(const TRini& layout)
{
    std::vector<RLineShape> lines;
    const int defs = int(layout.Rterm.size());
    for (int h = 0; h < defs; ++h) {
        const TRtermini& head = layout.Rterm[size_t(h)];
        if (head.datanum <= 0)
            continue;
        // A group that claims more members than the layout has ends with the layout.
        const int members = std::clamp<int>(head.incnum, 0, defs - h);
        lines.push_back({h, head.datanum, members});
    }
    return lines;
}

qint64 RItemSize(const TRini& layout)
{
    qint64 size = 0;
    for (const RLineShape& line : RLineShapes(layout)) {
        qint64 width = 0;
        for (int m = 0; m < line.members; ++m)
            width += std::max<int>(layout.Rterm[size_t(line.head + m)].datalen, 0);
        size += line.repetitions * width;
    }
    return size;
}

qint64 RItemValueCount(const TRini& layout)
{
    qint64 count = 0;
    for (const RLineShape& line : RLineShapes(layout))
        count += qint64(line.repetitions) * line.members;
    return count;
}

const TRtermini* RMemberDefinition(const TRini& layout, int line, int member)
{
    const std::vector<RLineShape> lines = RLineShapes(layout);
    if (line < 0 || line >= int(lines.size()) || member < 0 || member >= lines[size_t(line)].members)
        return nullptr;
    return &layout.Rterm[size_t(lines[size_t(line)].head + member)];
}
