/*
 * Reads the [R_Modify] section of an INI file into per-category field definitions, and works out
 * from a category's definitions the lines an item is made of. loadRLayout reads TypeNumber and
 * sizes the three RecordsState tables. loadCategory then fills in each category's name, field
 * count and definitions, parsing every data(c,j) value with parseRDefinition. rLineShapes groups
 * definitions into lines by each head's datanum and incnum. rItemSize, rItemValueCount and
 * rMemberDefinition rebuild those lines on every call instead of keeping them.
 */
#include "core/records/rlayout.h"
#include "core/model/gameconfig.h"
#include "core/records/recordsstate.h"
#include "core/model/errorreason.h"
#include "core/model/inifile.h"

namespace {

const QString kSection = QStringLiteral("R_Modify");

bool parsePiece(const QString& piece, int16_t& out, QString* error)
{
    bool ok = false;
    const int n = piece.toInt(&ok);
    if (!ok)
        return failWith(error, QStringLiteral("'%1' is not an integer").arg(piece));
    out = int16_t(n);
    return true;
}

// A count that is not an integer ends the load like a piece that is not one.
bool readCount(const IniFile& ini, const QString& key, int& out, QString* error)
{
    const auto n = ini.readStrictInt(kSection, key, 0);
    if (!n)
        return failWith(error, QStringLiteral("[%1] %2 is not an integer").arg(kSection, key));
    out = *n;
    return true;
}

bool loadCategory(RecordsState& records, const IniFile& ini, int c, QString* error)
{
    // Precondition: loadRLayout has already sized RTypeNames, RTypeFieldCounts and RLayout to at
    // least c + 1 entries.
    records.RTypeNames[c] = ini.readString(kSection, QStringLiteral("typename%1").arg(c));
    int count = 0;
    if (!readCount(ini, QStringLiteral("typedataitem%1").arg(c), count, error))
        return false;
    records.RTypeFieldCounts[size_t(c)] = count;
    // With no fields, RLayout[c] keeps the empty TRini that loadRLayout assigned.
    if (count <= 0)
        return true;
    std::vector<TRtermini>& terms = records.RLayout[size_t(c)].Rterm;
    // Every definition is reset to its defaults first, so a missing or empty data value keeps
    // quote -1 and zeros elsewhere.
    terms.assign(size_t(count), TRtermini{});
    for (int j = 0; j < count; ++j) {
        const QString key = QStringLiteral("data(%1,%2)").arg(c).arg(j);
        const QString value = ini.readString(kSection, key);
        QString why;
        // An empty value is skipped rather than parsed. A parse failure reports the section and
        // key in front of parseRDefinition's reason.
        if (!value.isEmpty() && !parseRDefinition(value, terms[size_t(j)], &why))
            return failWith(error, QStringLiteral("[%1] %2: %3").arg(kSection, key, why));
    }
    return true;
}

} // namespace

bool parseRDefinition(const QString& value, TRtermini& out, QString* error)
{
    // Runs of blanks count as one separator, so "3  2 4 0 0 -1 a b" still gives eight pieces. The
    // name and the note therefore cannot contain blanks.
    const QStringList pieces = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    TRtermini t;  // a value of the wrong shape gives the empty definition
    if (pieces.size() == 8) {
        // Pieces 0 to 5 fill these fields in this order; pieces 6 and 7 are the texts.
        int16_t* numbers[] = {&t.datanum, &t.incnum, &t.datalen, &t.isstr, &t.isname, &t.quote};
        for (int i = 0; i < 6; ++i)
            if (!parsePiece(pieces[i], *numbers[i], error))
                return false;
        t.name = pieces[6];
        t.note = pieces[7];
    }
    // Only reached on success, so a non-integer piece leaves `out` as it was.
    out = t;
    return true;
}

bool loadRLayout(const GameConfig& config, RecordsState& records, QString* error)
{
    return loadRLayout(records, IniFile(config.iniPath), error);
}

bool loadRLayout(RecordsState& records, const IniFile& ini, QString* error)
{
    int types = 0;
    if (!readCount(ini, QStringLiteral("TypeNumber"), types, error))
        return false;
    // A count of zero or less returns success and leaves whatever layout was loaded before.
    if (types <= 0)
        return true;
    // All three tables are sized before any category is read, so loadCategory's indexing stays in
    // range. Categories after a failing one stay empty.
    records.RLayout.assign(size_t(types), TRini{});
    records.RTypeNames = QStringList(types, QString());
    records.RTypeFieldCounts.assign(size_t(types), 0);
    for (int c = 0; c < types; ++c)
        if (!loadCategory(records, ini, c, error))
            return false;  // what was filled stays
    return true;
}

// Any definition with datanum > 0 starts a line, even one that lies inside an earlier head's
// group.
std::vector<RLineShape> rLineShapes(const TRini& layout)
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

// Negative widths count as 0. Example: one line with datanum 3 and members of datalen 2 and 4
// gives 3 × 6 = 18 bytes.
qint64 rItemSize(const TRini& layout)
{
    qint64 size = 0;
    for (const RLineShape& line : rLineShapes(layout)) {
        qint64 width = 0;
        for (int m = 0; m < line.members; ++m)
            width += std::max<int>(layout.Rterm[size_t(line.head + m)].datalen, 0);
        size += line.repetitions * width;
    }
    return size;
}

qint64 rItemValueCount(const TRini& layout)
{
    qint64 count = 0;
    // Example: lines (datanum 3, 2 members) and (datanum 1, 4 members) give 6 + 4 = 10 values.
    for (const RLineShape& line : rLineShapes(layout))
        count += qint64(line.repetitions) * line.members;
    return count;
}

const TRtermini* rMemberDefinition(const TRini& layout, int line, int member)
{
    // The lines are rebuilt on each call. The returned pointer points into layout.Rterm and holds
    // only while that vector is unchanged.
    const std::vector<RLineShape> lines = rLineShapes(layout);
    if (line < 0 || line >= int(lines.size()) || member < 0 || member >= lines[size_t(line)].members)
        return nullptr;
    return &layout.Rterm[size_t(lines[size_t(line)].head + member)];
}
