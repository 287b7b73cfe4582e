/*
 * Reads and writes a picture file: a count, a table of end offsets, then per picture three 32-bit
 * fields and the picture's bytes, all little-endian. readPicBytes walks the records in order and
 * takes each data length from consecutive end offsets; readPicEntry seeks straight to one picture
 * in the file; picFileBytes rebuilds the table from the data sizes.
 */
#include "core/pictures/picfile.h"
#include "core/model/errorreason.h"
#include "core/model/fileio.h"
#include "core/model/sharedhelpers.h"

#include <QFile>
#include <QtEndian>

namespace {

qint32 int32At(const QByteArray& bytes, qint64 pos)
{
    // There is no bounds check here; readPicBytes checks pos + 4 against the size before each
    // call.
    return qFromLittleEndian<qint32>(bytes.constData() + pos);
}

void putInt32(QByteArray& out, qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    out.append(b, 4);
}

bool readInt32(QFile& f, qint64 pos, qint32& v)
{
    char b[4];
    if (!f.seek(pos) || f.read(b, 4) != 4)
        return false;
    v = qFromLittleEndian<qint32>(b);
    return true;
}

} // namespace

int picTypeOf(const QByteArray& data)
{
    // Type 1 for PNG data, 0 for anything else; it is set on every read, so it always follows the
    // bytes.
    return isPngData(data) ? 1 : 0;
}

bool readPicBytes(const QByteArray& bytes, std::vector<TPicdata>& out, QString* error)
{
    out.clear();
    if (bytes.size() < 4)
        return failWith(error, QStringLiteral("file shorter than the picture count"));
    const qint32 count = int32At(bytes, 0);
    if (count < 0 || 4 + 4 * qint64(count) > bytes.size())
        return failWith(error, QStringLiteral("offset table of %1 pictures lies outside the file").arg(count));
    std::vector<TPicdata> pics(static_cast<size_t>(count));
    qint64 pos = 4 + 4 * qint64(count);
    qint64 previousEnd = pos;
    for (qint32 i = 0; i < count; ++i) {
        const qint64 end = int32At(bytes, 4 + 4 * qint64(i));
        // The data length is the gap between this end and the previous one, less the 12-byte
        // header: with 2 pictures the table ends at 12, so a first end of 124 gives 124 - 12 - 12
        // = 100; a gap under 12 gives 0.
        const qint64 size = std::max<qint64>(0, end - previousEnd - 12);
        // This is checked before any field is read, so a cut-off last picture fails the whole read
        // and out stays empty.
        if (pos + 12 + size > bytes.size())
            return failWith(error, QStringLiteral("picture %1 runs past the end of the file").arg(i));
        TPicdata& p = pics[size_t(i)];
        p.xs = int32At(bytes, pos);
        p.ys = int32At(bytes, pos + 4);
        p.blackground = int32At(bytes, pos + 8);
        p.data = bytes.mid(pos + 12, size);
        p.pictype = picTypeOf(p.data);
        pos += 12 + size;
        previousEnd = end;
    }
    out = std::move(pics);
    return true;
}

bool readPicFile(const QString& path, std::vector<TPicdata>& out, QString* error)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1").arg(path));
    return readPicBytes(f.readAll(), out, error);
}

QByteArray picFileBytes(const std::vector<TPicdata>& pics)
{
    QByteArray out;
    putInt32(out, qint32(pics.size()));
    // Each table slot holds the absolute end of its record: pictures of 100 and 50 bytes give 12 +
    // 112 = 124, then 124 + 62 = 186.
    qint64 end = 4 + 4 * qint64(pics.size());
    for (const TPicdata& p : pics) {
        end += 12 + p.data.size();
        putInt32(out, qint32(end));
    }
    out.reserve(end);
    for (const TPicdata& p : pics) {
        putInt32(out, p.xs);
        putInt32(out, p.ys);
        putInt32(out, p.blackground);
        out.append(p.data);
    }
    return out;
}

bool writePicFile(const QString& path, const std::vector<TPicdata>& pics, QString* error)
{
    const QByteArray bytes = picFileBytes(pics);
    return writeWholeFile(path, bytes, error);
}

bool readPicEntry(const QString& path, int n, QByteArray& out, QString* error)
{
    out.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failWith(error, QStringLiteral("cannot open %1").arg(path));
    qint32 count = 0;
    if (!readInt32(f, 0, count))
        return failWith(error, QStringLiteral("%1 is too short for a picture count").arg(path));
    if (n < 0 || n >= count)
        return failWith(error, QStringLiteral("%1 holds %2 pictures, not picture %3").arg(path).arg(count).arg(n));
    // Picture 0 starts right after the table; a later picture starts at the previous picture's
    // stored end, and from then skips its 12-byte header.
    qint32 start = 4 * count + 4;
    qint32 end = 0;
    if ((n > 0 && !readInt32(f, 4 + 4 * qint64(n - 1), start)) || !readInt32(f, 4 + 4 * qint64(n), end))
        return failWith(error, QStringLiteral("%1 ends inside its offset table").arg(path));
    const qint64 from = qint64(start) + 12;
    // Only these bounds are checked; when end is not past from, nothing is read and the call
    // returns true with out empty.
    if (from < 0 || end > f.size())
        return failWith(error, QStringLiteral("picture %1 of %2 lies outside the file").arg(n).arg(path));
    // The read result is stored in out and its length compared, so a short read is reported as a
    // failure.
    if (end > from && (!f.seek(from) || (out = f.read(end - from)).size() != end - from))
        return failWith(error, QStringLiteral("cannot read picture %1 of %2").arg(n).arg(path));
    return true;
}
