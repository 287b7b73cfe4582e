#include "core/records/ritems.h"
#include "core/records/rlayout.h"

TRdata RZeroedItem(const TRini& layout)
{
    TRdata item;
    for (const RLineShape& shape : RLineShapes(layout)) {
        TRdataline line;
        line.Rarray.resize(size_t(shape.repetitions));
        for (TRarray& rep : line.Rarray) {
            rep.dataarray.resize(size_t(shape.members));
            for (int m = 0; m < shape.members; ++m) {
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

void AppendRItem(const TRini& layout, TRtype& type, const TRdata* source)
{
    TRdata item = RZeroedItem(layout);
    if (source)
        CopyRItem(*source, item);  // before the push: the source may live in this vector
    markRTypeEdited(type);
    type.Rdata.push_back(std::move(item));
}

void AppendRItem(const std::vector<TRini>& layout, TRFile& file, int category, const TRdata* source)
{
    if (category < 0 || category >= int(file.Rtype.size()))
        return;
    static const TRini none;
    const TRini& l = category < int(layout.size()) ? layout[size_t(category)] : none;
    AppendRItem(l, file.Rtype[size_t(category)], source);
}

void CopyRItem(const TRdata& source, TRdata& destination)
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

bool RemoveLastRItem(TRtype& type)
{
    if (type.Rdata.size() <= 1)
        return false;
    type.Rdata.pop_back();
    return true;
}

void markRTypeEdited(TRtype& type)
{
    type.placeholder = false;
}
