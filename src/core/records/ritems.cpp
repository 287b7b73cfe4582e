/*
 * Builds, copies and drops items of a category. rZeroedItem shapes an item from the layout's line
 * shapes. appendRItem starts from that shape and, given a source, overwrites it with copyRItem, so
 * the new item takes the source's shape. Appending clears the category's placeholder flag.
 */
#include "core/records/ritems.h"
#include "core/records/rlayout.h"

TRdata rZeroedItem(const TRini& layout)
{
    TRdata item;
    for (const RLineShape& shape : rLineShapes(layout)) {
        TRdataline line;
        line.Rarray.resize(size_t(shape.repetitions));
        for (TRarray& rep : line.Rarray) {
            rep.dataarray.resize(size_t(shape.members));
            for (int m = 0; m < shape.members; ++m) {
                // Each member of a repetition takes its type and width from the definition at
                // shape.head + m; a negative width becomes 0.
                const TRtermini& def = layout.Rterm[size_t(shape.head + m)];
                TRdatasingle& v = rep.dataarray[size_t(m)];
                v.datatype = def.isstr;
                v.datalen = std::max<int>(def.datalen, 0);
                v.data = QByteArray(v.datalen, '\0');
            }
        }
        item.Rdataline.push_back(std::move(line));
    }
    return item;
}

void appendRItem(const TRini& layout, TRtype& type, const TRdata* source)
{
    TRdata item = rZeroedItem(layout);
    if (source)
        copyRItem(*source, item);  // before the push: the source may live in this vector
    // The writer skips a category whose only item is a placeholder. Clearing the flag keeps this
    // item written, even if later removals bring the category back to one item.
    markRTypeEdited(type);
    type.Rdata.push_back(std::move(item));
}

void appendRItem(const std::vector<TRini>& layout, TRFile& file, int category, const TRdata* source)
{
    if (category < 0 || category >= int(file.Rtype.size()))
        return;
    static const TRini none;
    const TRini& l = category < int(layout.size()) ? layout[size_t(category)] : none;
    appendRItem(l, file.Rtype[size_t(category)], source);
}

void copyRItem(const TRdata& source, TRdata& destination)
{
    destination.Rdataline.resize(source.Rdataline.size());
    for (size_t k = 0; k < source.Rdataline.size(); ++k) {
        const TRdataline& from = source.Rdataline[k];
        TRdataline& to = destination.Rdataline[k];
        to.Rarray = from.Rarray;
        for (TRarray& rep : to.Rarray)
            for (TRdatasingle& v : rep.dataarray)
                v.datalen = std::max(v.datalen, 0);
    }
}

bool removeLastRItem(TRtype& type)
{
    // This never leaves a category empty, matching the single zeroed item a read shows for an
    // empty category.
    if (type.Rdata.size() <= 1)
        return false;
    type.Rdata.pop_back();
    return true;
}

void markRTypeEdited(TRtype& type)
{
    type.placeholder = false;
}
