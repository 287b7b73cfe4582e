/*
 * Parses and builds the packed form of a PNG pack. readImzPack checks the entry count and offset
 * table, then readEntry follows each stored entry offset through PackReader, whose bounds-checked
 * reads refuse anything past the byte array; a budget shared by all entries caps how many bytes
 * records and frames may claim in total. imzPackBytes writes the records back to back, computing
 * every offset in a first pass from entryLen before it appends any record.
 */
#include "core/pictures/imzpack.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

// A pack may let entries share records or frames, but a file cannot justify
// holding many times its own size in memory; beyond this the pack is refused.
constexpr qint64 kShareFactor = 16;
// Budget example: a 100000-byte file may claim 100000 * 16 + 1048576 = 2648576 bytes of records
// and frames in all, so frames referenced again and again still count each time.
constexpr qint64 kShareSlack = 1 << 20;

class PackReader {
public:
    // Only a reference is kept, so the byte array must outlive the reader; in readImzPack both
    // live within that one call.
    explicit PackReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool int32At(qint64 pos, qint32& v) const
    {
        // pos + 4 is compared with the size, so an int32 that would start in the file's last 3
        // bytes is refused.
        if (pos < 0 || pos + 4 > m_bytes.size())
            return false;
        v = qFromLittleEndian<qint32>(m_bytes.constData() + pos);
        return true;
    }
    bool int16At(qint64 pos, qint16& v) const
    {
        if (pos < 0 || pos + 2 > m_bytes.size())
            return false;
        v = qFromLittleEndian<qint16>(m_bytes.constData() + pos);
        return true;
    }
    // A negative length is refused here instead of making pos + len fall inside the file.
    bool fits(qint64 pos, qint64 len) const { return pos >= 0 && len >= 0 && pos + len <= m_bytes.size(); }
    QByteArray slice(qint64 pos, qint64 len) const { return m_bytes.mid(pos, len); }
    qint64 size() const { return m_bytes.size(); }

private:
    const QByteArray& m_bytes;
};

bool readEntry(const PackReader& in, qint64 at, TimzPng& e, qint64& budget, QString* error)
{
    qint32 frames = 0;
    if (!in.int16At(at, e.x) || !in.int16At(at + 2, e.y) || !in.int32At(at + 4, frames))
        return failWith(error, QStringLiteral("entry record at %1 lies outside the file").arg(at));
    // A zero or negative count reads no frame table; storedEmptyCount lets imzPackBytes write a
    // negative count back unchanged.
    if (frames <= 0) {
        e.storedEmptyCount = frames;  // an entry without frames; a count below zero is kept as it was
        return true;
    }
    // The whole frame table is bounds-checked once, so the int32At reads inside the loop below
    // cannot fail.
    if (!in.fits(at + 8, qint64(frames) * 8))
        return failWith(error, QStringLiteral("frame table at %1 lies outside the file").arg(at + 8));
    // Each record charges its 8-byte header and its table against the budget, so many entries
    // pointing at one record still run it down.
    budget -= 8 + qint64(frames) * 8;
    e.framedata.resize(size_t(frames));
    for (qint32 j = 0; j < frames; ++j) {
        qint32 offset = 0, length = 0;
        in.int32At(at + 8 + 8 * qint64(j), offset);
        in.int32At(at + 12 + 8 * qint64(j), length);
        // Offset and length are checked against the whole file, not against the record, so a frame
        // may lie anywhere in the file and be shared.
        if (!in.fits(offset, length))
            return failWith(error, QStringLiteral("frame %1 at %2 (%3 bytes) lies outside the file").arg(j).arg(offset).arg(length));
        budget -= length;
        if (budget < 0)
            return failWith(error, QStringLiteral("frames claim far more bytes than the file holds"));
        e.framedata[size_t(j)].data = in.slice(offset, length);
    }
    return true;
}

void putInt32(QByteArray& out, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

void putInt16(QByteArray& out, qint16 v)
{
    char b[2];
    qToLittleEndian<qint16>(v, b);
    out.append(b, 2);
}

// The record's length as the file lays it out: x, y, the frame count, the
// frame table and the frames. Taken from the frames at write time, so an
// edited frame can never be written with a stale length.
qint64 entryLen(const TimzPng& e)
{
    // Two frames of 100 and 50 bytes give 8 + (8 + 100) + (8 + 50) = 174.
    qint64 len = 8;
    for (const TPNGdata& frame : e.framedata)
        len += 8 + frame.data.size();
    return len;
}

} // namespace

void setImzFrames(TimzPng& entry, const std::vector<QByteArray>& frames)
{
    // Resetting storedEmptyCount means an entry given no frames is written with a count of 0.
    entry.storedEmptyCount = 0;
    entry.framedata.clear();
    entry.PNG.clear();
    for (const QByteArray& f : frames)
        entry.framedata.push_back(TPNGdata{f});
}

bool readImzPack(const QByteArray& bytes, Timz& out, QString* error)
{
    // Entries are built in a local Timz and moved in only on success, so every failed return
    // leaves out empty.
    out = Timz();
    const PackReader in(bytes);
    qint32 count = 0;
    if (!in.int32At(0, count))
        return failWith(error, QStringLiteral("file shorter than the entry count"));
    // A negative count is read as an empty pack rather than as an error.
    count = std::max<qint32>(count, 0);
    if (!in.fits(4, qint64(count) * 4))
        return failWith(error, QStringLiteral("offset table of %1 entries lies outside the file").arg(count));
    qint64 budget = in.size() * kShareFactor + kShareSlack;
    Timz imz;
    imz.imzPNG.resize(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        qint32 at = 0;
        // This slot lies inside the checked offset table; a bad entry offset is caught by
        // readEntry's own checks.
        in.int32At(4 + 4 * qint64(i), at);
        if (!readEntry(in, at, imz.imzPNG[size_t(i)], budget, error))
            return false;
    }
    out = std::move(imz);
    return true;
}

bool readImzPackFile(const QString& path, Timz& out, QString* error)
{
    out = Timz();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1").arg(path));
    return readImzPack(f.readAll(), out, error);
}

QByteArray imzPackBytes(const Timz& imz)
{
    const qint32 count = qint32(imz.imzPNG.size());
    QByteArray out;
    putInt32(out, count);
    // The first entry follows the count and the table, so 3 entries start at 4 + 12 = 16; each
    // later one adds the previous record's entryLen.
    qint64 at = 4 + 4 * qint64(count);
    for (qint32 i = 0; i < count; ++i) {
        putInt32(out, qint32(at));
        at += entryLen(imz.imzPNG[size_t(i)]);
    }
    out.reserve(at);
    for (qint32 i = 0; i < count; ++i) {
        const TimzPng& e = imz.imzPNG[size_t(i)];
        const qint64 start = out.size();
        putInt16(out, e.x);
        putInt16(out, e.y);
        const qint32 frames = qint32(e.framedata.size());
        // An entry without frames writes 0 or its stored negative count; min keeps a positive
        // stored count from being written with no frames behind it.
        putInt32(out, frames > 0 ? frames : std::min<qint32>(0, e.storedEmptyCount));
        // Frame offsets are absolute: the first frame starts after this record's 8-byte header and
        // 8 bytes per table slot.
        qint64 data = start + 8 + 8 * qint64(frames);
        for (qint32 j = 0; j < frames; ++j) {
            const qint32 len = qint32(e.framedata[size_t(j)].data.size());
            putInt32(out, qint32(data));
            putInt32(out, len);
            data += len;
        }
        // Frames follow the whole table in table order, so they land exactly at the offsets
        // written above.
        for (qint32 j = 0; j < frames; ++j)
            out.append(e.framedata[size_t(j)].data);
    }
    return out;
}

bool writeImzPackFile(const Timz& imz, const QString& path, QString* error)
{
    const QByteArray bytes = imzPackBytes(imz);
    return writeWholeFile(path, bytes, error);
}
