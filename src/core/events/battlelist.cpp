/*
 * Turns one battle's values into the flat list of entries the battle data editor shows, and
 * renders each entry as a text line. warItemLines pairs every value with its field definition by
 * walking the layout's lines through rLineShapes, numbering repetitions and counting position
 * labels as it goes. warEntryValue maps an entry's three positions back to its value, and
 * warLineText joins label, padding and value text.
 */
#include "core/events/battlelist.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"
#include "core/records/rlayout.h"

namespace {

// The battle layout read as record definitions, which it extends, so the
// record layout's line walk serves both.
TRini asRecordLayout(const TWini& layout)
{
    TRini asRecord;
    asRecord.Rterm.assign(layout.Wterm.begin(), layout.Wterm.end());
    return asRecord;
}

// Without a definition only the three positions and quote 0 are set, so labelnum stays 0 and the
// entry is never counted. A member "x" on a line of three repetitions is named "x1", "x2", "x3";
// on a line of one repetition it stays "x".
TWselect entryFor(const TWtermini* def, int line, int repetition, int member, int repetitions)
{
    TWselect e;
    e.pos1 = int16_t(line);
    e.pos2 = int16_t(repetition);
    e.pos3 = int16_t(member);
    if (!def) {
        e.quote = 0;
        return e;
    }
    e.name = repetitions >= 2 ? def->name + QString::number(repetition + 1) : def->name;
    e.quote = def->quote;
    e.note = def->note;
    e.ismap = def->ismapnum;
    e.labeltype = def->labeltype;
    e.labelnum = def->labelnum;
    return e;
}

// Uses the same two-or-more-repetitions test that made entryFor number the name, so the wider
// padding step applies exactly to numbered labels.
bool numbered(const TRdata& battle, const TWselect& entry)
{
    return entry.pos1 >= 0 && entry.pos1 < int(battle.Rdataline.size())
        && battle.Rdataline[size_t(entry.pos1)].Rarray.size() >= 2;
}

} // namespace

std::vector<TWselect> warItemLines(const TWini& layout, const TRdata& battle)
{
    // Shape k gives the index of line k's first definition (head) and how many members it defines;
    // members past that, or lines past the layout, get no definition.
    const std::vector<RLineShape> shapes = rLineShapes(asRecordLayout(layout));
    std::vector<TWselect> entries;
    // The index is the labelnum itself, with slot 0 unused; the third value labelled 3 in line
    // order gets labelcount 3, whichever line it sits on.
    std::vector<int16_t> counts(8, 0);  // running count per labelnum 1..7
    for (size_t k = 0; k < battle.Rdataline.size(); ++k) {
        const TRdataline& line = battle.Rdataline[k];
        for (size_t r = 0; r < line.Rarray.size(); ++r)
            for (size_t m = 0; m < line.Rarray[r].dataarray.size(); ++m) {
                const TWtermini* def = k < shapes.size() && int(m) < shapes[k].members
                    ? &layout.Wterm[size_t(shapes[k].head) + m] : nullptr;
                TWselect e = entryFor(def, int(k), int(r), int(m), int(line.Rarray.size()));
                if (e.labelnum >= 1 && e.labelnum <= 7)
                    e.labelcount = ++counts[size_t(e.labelnum)];
                entries.push_back(std::move(e));
            }
    }
    return entries;
}

const TRdatasingle* warEntryValue(const TRdata& battle, const TWselect& entry)
{
    if (entry.pos1 < 0 || entry.pos1 >= int(battle.Rdataline.size()))
        return nullptr;
    const TRdataline& line = battle.Rdataline[size_t(entry.pos1)];
    if (entry.pos2 < 0 || entry.pos2 >= int(line.Rarray.size()))
        return nullptr;
    const TRarray& rep = line.Rarray[size_t(entry.pos2)];
    if (entry.pos3 < 0 || entry.pos3 >= int(rep.dataarray.size()))
        return nullptr;
    return &rep.dataarray[size_t(entry.pos3)];
}

TRdatasingle* warEntryValue(TRdata& battle, const TWselect& entry)
{
    // The pointer points into the non-const battle passed in, so removing const yields one the
    // caller may write through.
    return const_cast<TRdatasingle*>(warEntryValue(std::as_const(battle), entry));
}

QString warLinePadding(int labelPixels, bool numbered)
{
    // A numbered label measures in wider steps, so repeated groups line up with plain ones.
    const int w = labelPixels / (numbered ? 7 : 6);
    // A plain label 60 pixels wide gives w = 10 and 12 blanks, while a numbered one needs 70
    // pixels for the same w. From w = 16 no blanks are added, and a negative width counts as 0,
    // giving 32.
    return w <= 15 ? QString(2 * (16 - std::max(w, 0)), QLatin1Char(' ')) : QString();
}

QString warValueText(const TRFile& base, const TRdatasingle& value, int quote, int datacode)
{
    if (value.datatype != 0)
        return getValueText(value, datacode);
    const qint64 n = getValueNumber(value);
    // The number names an item only from 0 up to below the category's item count; anything else
    // prints as a plain decimal.
    if (quote > 0 && n >= 0 && n < rItemCount(base, quote))
        return rItemLabel(base, quote, int(n), datacode);
    return QString::number(n);
}

QString warLineText(const TRFile& base, const TRdata& battle, const TWselect& entry, int datacode,
                    const std::function<int(const QString&)>& pixelWidth)
{
    // A missing value still yields the label and padding, followed by empty value text.
    const TRdatasingle* v = warEntryValue(battle, entry);
    const QString value = v ? warValueText(base, *v, entry.quote, datacode) : QString();
    return entry.name + warLinePadding(pixelWidth(entry.name), numbered(battle, entry)) + value;
}
