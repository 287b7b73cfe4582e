// Growing a record file: copies of characters, items, scenes and martial arts
// whose number and whose fields that name an item of those categories point
// into their own copy.
#include "core/demo/demoscale.h"
#include "core/records/values.h"

namespace demoscale {
namespace {

constexpr int kFirstGrown = 1, kLastGrown = 4;  // characters .. martial arts

bool grown(int category) { return category >= kFirstGrown && category <= kLastGrown; }

// Shifts the copy's own number and every field naming an item of a grown category.
void shiftItem(const TRini& layout, TRdata& item, int category, int copy, const std::vector<int>& counts)
{
    const std::vector<RLineShape> lines = rLineShapes(layout);
    for (size_t l = 0; l < lines.size() && l < item.Rdataline.size(); ++l)
        for (int r = 0; r < lines[l].repetitions; ++r)
            for (int m = 0; m < lines[l].members; ++m) {
                const TRtermini* def = rMemberDefinition(layout, int(l), m);
                if (!def || def->isstr != 0)
                    continue;
                TRdatasingle& value = item.Rdataline[l].Rarray[size_t(r)].dataarray[size_t(m)];
                int count = 0;
                if (def->name == QStringLiteral("编号"))
                    count = counts[size_t(category)];
                else if (grown(def->quote))
                    count = counts[size_t(def->quote)];
                if (count)
                    setValueNumber(value, shifted(int(getValueNumber(value)), copy, count));
            }
}

} // namespace

void growRecords(const std::vector<TRini>& layout, TRFile& file, int scale)
{
    std::vector<int> counts(file.Rtype.size());
    for (size_t c = 0; c < file.Rtype.size(); ++c)
        counts[c] = int(file.Rtype[c].Rdata.size());
    for (int c = kFirstGrown; c <= kLastGrown && c < int(file.Rtype.size()) && c < int(layout.size()); ++c) {
        std::vector<TRdata>& items = file.Rtype[size_t(c)].Rdata;
        items.reserve(size_t(counts[size_t(c)]) * size_t(scale));
        for (int copy = 1; copy < scale; ++copy)
            for (int i = 0; i < counts[size_t(c)]; ++i) {
                TRdata item = items[size_t(i)];
                shiftItem(layout[size_t(c)], item, c, copy, counts);
                items.push_back(std::move(item));
            }
    }
}

} // namespace demoscale
