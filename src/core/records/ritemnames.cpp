/*
 * Finds item names and labels in a record tree. Every lookup goes through typeOf and nameValue,
 * which bounds-check the category, the item and the name line and yield null at the first missing
 * level. Out-of-range arguments therefore give an item count of 0, an empty name or a bare number.
 * The RecordsState helpers apply the same lookups to BaseRFile.
 */
#include "core/records/ritemnames.h"
#include "core/records/values.h"

namespace {

const TRtype* typeOf(const TRFile& file, int category)
{
    return category >= 0 && category < int(file.Rtype.size()) ? &file.Rtype[size_t(category)] : nullptr;
}

// The name value: first member of the first repetition of the name line.
const TRdatasingle* nameValue(const TRFile& file, int category, int item)
{
    const TRtype* type = typeOf(file, category);
    if (!type || type->namepos < 0 || item < 0 || item >= int(type->Rdata.size()))
        return nullptr;
    const TRdata& data = type->Rdata[size_t(item)];
    if (type->namepos >= int(data.Rdataline.size()))
        return nullptr;
    const TRdataline& line = data.Rdataline[size_t(type->namepos)];
    if (line.Rarray.empty() || line.Rarray.front().dataarray.empty())
        return nullptr;
    return &line.Rarray.front().dataarray.front();
}

} // namespace

int rItemCount(const TRFile& file, int category)
{
    const TRtype* type = typeOf(file, category);
    return type ? int(type->Rdata.size()) : 0;
}

bool rHasNameLine(const TRFile& file, int category)
{
    const TRtype* type = typeOf(file, category);
    return type && type->namepos >= 0;
}

QString rItemNameOf(const TRFile& file, int category, int item, int datacode)
{
    const TRdatasingle* v = nameValue(file, category, item);
    if (!v)
        return QString();
    QString name = getValueText(*v, datacode);
    // The name is cut at the first NUL: the text "Sword\0\0" gives "Sword".
    const qsizetype zero = name.indexOf(QChar(0));
    if (zero >= 0)
        name.truncate(zero);
    return name;
}

QString rItemLabel(const TRFile& file, int category, int item, int datacode)
{
    // Number and name are joined with no separator: item 12 named "Sword" gives "12Sword".
    return QString::number(item) + rItemNameOf(file, category, item, datacode);
}

QStringList rItemLabels(const TRFile& file, int category, int datacode)
{
    QStringList labels;
    const int count = rItemCount(file, category);
    labels.reserve(count);
    for (int i = 0; i < count; ++i)
        labels << rItemLabel(file, category, i, datacode);
    return labels;
}

int rFindItemByName(const TRFile& file, int category, const QString& name, int datacode)
{
    // Without this check, an empty `name` would match item 0, since every name in such a category
    // reads as empty.
    if (!rHasNameLine(file, category))
        return -1;
    const int count = rItemCount(file, category);
    // The scan runs in item order, so with duplicate names the lowest index wins.
    for (int i = 0; i < count; ++i)
        if (rItemNameOf(file, category, i, datacode) == name)
            return i;
    return -1;
}

QString rItemName(const RecordsState& records, int datacode, int category, int item)
{
    return rItemLabel(records.BaseRFile, category, item, datacode);
}

QString rItemNameText(const RecordsState& records, int datacode, int category, int item)
{
    return rItemNameOf(records.BaseRFile, category, item, datacode);
}
