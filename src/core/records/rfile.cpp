#include "core/records/rfile.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/records/ritems.h"
#include "core/records/rlayout.h"

#include <QFileInfo>
#include <QtEndian>
#include <cstring>

namespace {

// Beyond this many values one item is a broken layout, not a game record.
constexpr qint64 kMaxValuesPerItem = 1 << 20;

// Values cost far more memory than bytes: a layout of many zero-width values
// must not turn a small file into an allocation the file cannot justify.
bool valuesJustified(qint64 items, qint64 valuesPerItem, qint64 fileSize)
{
    return items * valuesPerItem <= 8 * fileSize + kMaxValuesPerItem;
}

int32_t indexEntry(const QByteArray& idx, int c)
{
    return qFromLittleEndian<int32_t>(idx.constData() + 4 * c);
}

// An item of the layout's shape whose values hold no bytes yet: copying it
// allocates the vectors only, with no shared bytes to count.
TRdata unfilledItem(const TRini& layout)
{
    TRdata item = rZeroedItem(layout);
    for (TRdataline& line : item.Rdataline)
        for (TRarray& rep : line.Rarray)
            for (TRdatasingle& v : rep.dataarray)
                v.data = QByteArray();
    return item;
}

// Fills every value of an unfilled item from `grp` at `pos`, each in one
// allocation; bytes beyond `end` are zeros.
void fillItem(TRdata& item, const QByteArray& grp, qint64& pos, qint64 end)
{
    for (TRdataline& line : item.Rdataline)
        for (TRarray& rep : line.Rarray)
            for (TRdatasingle& v : rep.dataarray) {
                const qint64 take = std::clamp<qint64>(end - pos, 0, v.datalen);
                if (take == v.datalen) {
                    v.data = QByteArray(grp.constData() + pos, v.datalen);
                } else {
                    v.data = QByteArray(v.datalen, '\0');
                    if (take > 0)
                        std::memcpy(v.data.data(), grp.constData() + pos, size_t(take));
                }
                pos += v.datalen;
            }
}

struct Span {
    qint64 start = 0;    // where the category starts in the group file
    qint64 claimed = 0;  // length the index gives, never negative
    qint64 avail = 0;    // the part of it the group file really holds
};

Span categorySpan(const QByteArray& idx, const QByteArray& grp, int c)
{
    const int entries = int(idx.size() / 4);
    // A short index reads as empty categories at the last known offset.
    auto entry = [&](int k) -> qint64 { return k < 0 ? 0 : indexEntry(idx, std::min(k, entries - 1)); };
    Span s;
    if (entries == 0)
        return s;
    s.start = c < entries ? entry(c - 1) : entry(entries - 1);
    const qint64 end = c < entries ? entry(c) : s.start;
    s.claimed = std::max<qint64>(end - s.start, 0);
    const qint64 from = std::clamp<qint64>(s.start, 0, grp.size());
    const qint64 to = std::clamp<qint64>(s.start + s.claimed, from, grp.size());
    s.avail = s.start < 0 ? 0 : to - from;
    return s;
}

bool readCategory(const TRini& layout, const QByteArray& idx, const QByteArray& grp, int c,
                  TRtype& type, QString* error)
{
    const qint64 size = rItemSize(layout);
    if (size <= 0 || rItemValueCount(layout) > kMaxValuesPerItem)
        return failWith(error, QStringLiteral("category %1 has an item size of %2").arg(c).arg(size));
    const Span span = categorySpan(idx, grp, c);
    qint64 count = span.avail / size;
    const qint64 rest = span.avail % size;
    // A group file cut inside an item: show the part that is there, zeros after it.
    const bool cut = span.claimed > span.avail && rest > 0;
    if (cut)
        ++count;
    if (!valuesJustified(std::max<qint64>(count, 1), rItemValueCount(layout), grp.size()))
        return failWith(error, QStringLiteral("category %1 needs more values than the file can hold").arg(c));
    // The shape is worked out once per category, not once per item; an empty
    // category shows one zeroed item.
    if (count == 0)
        type.Rdata.assign(1, rZeroedItem(layout));
    else
        type.Rdata.assign(size_t(count), unfilledItem(layout));
    qint64 pos = span.start;
    const qint64 end = span.start + span.avail;
    for (qint64 n = 0; n < count; ++n)
        fillItem(type.Rdata[size_t(n)], grp, pos, end);
    if (!cut && rest > 0)
        type.surplus = grp.mid(span.start + count * size, rest);
    type.placeholder = count == 0;
    return true;
}

void keepTails(const QByteArray& idx, const QByteArray& grp, int categories, TRFile& file)
{
    const int entries = int(idx.size() / 4);
    qint64 described = 0;
    for (int c = 0; c < std::min(categories, entries); ++c)
        described = std::max<qint64>(described, indexEntry(idx, c));
    for (int c = categories; c < entries; ++c)
        file.indexTail.push_back(int32_t(indexEntry(idx, c) - described));
    if (described < grp.size())
        file.groupTail = grp.mid(described);
}

template <class Fn>
void forEachValue(const TRtype& type, Fn fn)
{
    for (const TRdata& item : type.Rdata)
        for (const TRdataline& line : item.Rdataline)
            for (const TRarray& rep : line.Rarray)
                for (const TRdatasingle& v : rep.dataarray)
                    fn(v);
}

qint64 writeCategory(const TRtype& type, QByteArray& grp)
{
    const qint64 before = grp.size();
    const bool skipPlaceholder = type.placeholder && type.Rdata.size() == 1;
    if (!skipPlaceholder) {
        // Sized once, zeros where a value holds fewer bytes than its width: a
        // category of a big game has hundreds of thousands of values.
        qsizetype bytes = 0;
        forEachValue(type, [&](const TRdatasingle& v) { bytes += std::max<qsizetype>(v.datalen, 0); });
        grp.resize(before + bytes, '\0');
        char* out = grp.data() + before;
        forEachValue(type, [&](const TRdatasingle& v) {
            const qsizetype width = std::max<qsizetype>(v.datalen, 0);
            std::memcpy(out, v.data.constData(), size_t(std::min(v.data.size(), width)));
            out += width;
        });
    }
    grp.append(type.surplus);
    return grp.size() - before;
}

void appendInt32(QByteArray& out, int32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

bool readRFileBytes(const QByteArray& idx, const QByteArray& grp, const std::vector<TRini>& layout,
                    TRFile& file, QString* error)
{
    const int categories = int(layout.size());
    file = TRFile{};
    file.Rtype.resize(size_t(categories));
    for (int c = 0; c < categories; ++c)
        if (!readCategory(layout[size_t(c)], idx, grp, c, file.Rtype[size_t(c)], error))
            return false;
    keepTails(idx, grp, categories, file);
    return true;
}

bool readRFile(const QString& idxPath, const QString& grpPath, const std::vector<TRini>& layout,
               TRFile& file, QString* error)
{
    for (const QString& path : {idxPath, grpPath})
        if (!QFileInfo(path).isFile())
            return failWith(error, QStringLiteral("%1 does not exist").arg(path));
    QByteArray idx, grp;
    if (!readWholeFile(idxPath, idx, error) || !readWholeFile(grpPath, grp, error))
        return false;
    return readRFileBytes(idx, grp, layout, file, error);
}

void rFileBytes(const TRFile& file, QByteArray& idx, QByteArray& grp)
{
    idx.clear();
    grp.clear();
    for (const TRtype& type : file.Rtype) {
        writeCategory(type, grp);
        appendInt32(idx, int32_t(grp.size()));
    }
    // Undescribed categories move with the end of the described ones.
    const qint64 described = grp.size();
    grp.append(file.groupTail);
    for (int32_t end : file.indexTail)
        appendInt32(idx, int32_t(described + end));
}

void addRFiles(FileBatch& batch, const QString& idxPath, const QString& grpPath, const TRFile& file)
{
    QByteArray idx, grp;
    rFileBytes(file, idx, grp);
    // The group file goes first, as the index points into it.
    batch.add(grpPath, grp);
    batch.add(idxPath, idx);
}

bool writeRFile(const QString& idxPath, const QString& grpPath, const TRFile& file, QString* error)
{
    FileBatch batch;
    addRFiles(batch, idxPath, grpPath, file);
    return batch.commit(error);
}

int rNameLine(const TRini& layout)
{
    int line = -1;
    for (const TRtermini& def : layout.Rterm) {
        if (def.datanum > 0)
            ++line;
        if (def.isname == 1)
            return line;
    }
    return -1;
}

void locateNameLines(const std::vector<TRini>& layout, TRFile& file)
{
    for (size_t c = 0; c < file.Rtype.size(); ++c)
        file.Rtype[c].namepos = c < layout.size() ? rNameLine(layout[c]) : -1;
}
