/*
 * Turns an item's stored values into the editor's display lines and maps such a line back to its
 * value. rItemLines follows the item's own lines, repetitions and members, and attaches the
 * layout's definition wherever the layout covers that position. rLayoutLabels builds labels from
 * the layout alone. rLineValue finds the value a Tselect points at with bounds checks, and
 * rLineValueText formats that value, showing a number that refers to an existing item through
 * rItemLabel.
 */
#include "core/records/rlines.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"
#include "core/records/rlayout.h"

namespace {

// Example: name "x" with 3 repetitions gives "x0", "x1", "x2"; with 1 repetition it is just "x". A
// null definition leaves only the number.
QString label(const TRtermini* def, int repetition, int repetitions)
{
    const QString name = def ? def->name : QString();
    return repetitions > 1 ? name + QString::number(repetition) : name;
}

} // namespace

std::vector<Tselect> rItemLines(const TRini& layout, const TRdata& item)
{
    const std::vector<RLineShape> shapes = rLineShapes(layout);
    std::vector<Tselect> lines;
    for (size_t k = 0; k < item.Rdataline.size(); ++k) {
        const TRdataline& line = item.Rdataline[k];
        for (size_t r = 0; r < line.Rarray.size(); ++r)
            for (size_t m = 0; m < line.Rarray[r].dataarray.size(); ++m) {
                // The item's data decides how many lines there are. Positions beyond the layout's
                // lines or members get no definition, so they have an empty name, quote -1 and no
                // note.
                const TRtermini* def = k < shapes.size() && int(m) < shapes[k].members
                    ? &layout.Rterm[size_t(shapes[k].head) + m] : nullptr;
                Tselect s;
                s.pos1 = int16_t(k);
                s.pos2 = int16_t(r);
                s.pos3 = int16_t(m);
                // The repetition count comes from the item's Rarray, not from the layout's
                // datanum.
                s.name = label(def, int(r), int(line.Rarray.size()));
                s.quote = def ? def->quote : int16_t(-1);
                s.note = def ? def->note : QString();
                lines.push_back(std::move(s));
            }
    }
    return lines;
}

QStringList rLayoutLabels(const TRini& layout)
{
    QStringList labels;
    // Its order matches rItemLines only when the item's line, repetition and member counts equal
    // the layout's.
    for (const RLineShape& shape : rLineShapes(layout))
        for (int r = 0; r < shape.repetitions; ++r)
            for (int m = 0; m < shape.members; ++m)
                labels << label(&layout.Rterm[size_t(shape.head + m)], r, shape.repetitions);
    return labels;
}

const TRdatasingle* rLineValue(const TRdata& item, const Tselect& line)
{
    // Each of the three indices is checked against its own level before going deeper. Any miss
    // gives nullptr.
    if (line.pos1 < 0 || line.pos1 >= int(item.Rdataline.size()))
        return nullptr;
    const TRdataline& l = item.Rdataline[size_t(line.pos1)];
    if (line.pos2 < 0 || line.pos2 >= int(l.Rarray.size()))
        return nullptr;
    const TRarray& rep = l.Rarray[size_t(line.pos2)];
    if (line.pos3 < 0 || line.pos3 >= int(rep.dataarray.size()))
        return nullptr;
    return &rep.dataarray[size_t(line.pos3)];
}

TRdatasingle* rLineValue(TRdata& item, const Tselect& line)
{
    // Shares the bounds checks of the const overload; the cast only drops const that was added by
    // std::as_const.
    return const_cast<TRdatasingle*>(rLineValue(std::as_const(item), line));
}

QString rLineValueText(const TRFile& file, const TRdata& item, const Tselect& line, int datacode)
{
    const TRdatasingle* v = rLineValue(item, line);
    if (!v)
        return QString();
    // Type 1 is a string and is shown as text. Everything else is read as a number.
    if (v->datatype == 1)
        return getValueText(*v, datacode);
    const qint64 n = getValueNumber(*v);
    // A number becomes a label only when the line refers to a category and the number is a valid
    // index into that category in `file`. Otherwise it is shown as a plain number.
    if (line.quote >= 0 && n >= 0 && n < rItemCount(file, line.quote))
        return rItemLabel(file, line.quote, int(n), datacode);
    return QString::number(n);
}
