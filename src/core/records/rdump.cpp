/*
 * Turns a record file into a JSON object. rFileToJson lists categories in file order, and category
 * builds one object per category. itemValues flattens each item into one array, line by line, then
 * repetition by repetition, then member by member.
 */
#include "core/records/rdump.h"
#include "core/records/values.h"
#include "core/records/rlines.h"

#include <QJsonArray>

namespace {

QJsonArray itemValues(const TRdata& item, int datacode)
{
    QJsonArray values;
    for (const TRdataline& line : item.Rdataline)
        for (const TRarray& rep : line.Rarray)
            for (const TRdatasingle& v : rep.dataarray) {
                // Only datatype 1 is written as text; 0 and any other carried type are written as
                // numbers.
                if (v.datatype == 1)
                    values.append(getValueText(v, datacode));
                else
                    values.append(qint64(getValueNumber(v)));
            }
    return values;
}

QJsonObject category(const TRtype& type, const TRini& layout, const QString& name, int datacode)
{
    QJsonArray items;
    for (const TRdata& item : type.Rdata)
        items.append(itemValues(item, datacode));
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("namepos"), type.namepos},
                       {QStringLiteral("fields"), QJsonArray::fromStringList(rLayoutLabels(layout))},
                       {QStringLiteral("items"), items}};
}

} // namespace

QJsonObject rFileToJson(const TRFile& file, const std::vector<TRini>& layout, const QStringList& typeNames,
                        int datacode, int slot, int only)
{
    static const TRini none;
    QJsonArray categories;
    for (size_t c = 0; c < file.Rtype.size(); ++c) {
        if (only >= 0 && int(c) != only)
            continue;
        // A category beyond the layout gets an empty layout, and one beyond typeNames gets an
        // empty name, so every category of the file is still listed.
        const TRini& l = c < layout.size() ? layout[c] : none;
        categories.append(category(file.Rtype[c], l, typeNames.value(qsizetype(c)), datacode));
    }
    return QJsonObject{{QStringLiteral("slot"), slot}, {QStringLiteral("categories"), categories}};
}
