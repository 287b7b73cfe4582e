/*
 * Builds update packages byte by byte: packageBytes lays out the files using appendLe32 for every
 * number, and the zlib helpers compress them.
 */
#include "support/updatepackages.h"

#include <zlib.h>
#include <algorithm>

void appendLe32(QByteArray& bytes, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes.append(char((quint32(value) >> (8 * i)) & 0xFF));
}

QByteArray packageBytes(const PackageFiles& files)
{
    QByteArray bytes;
    appendLe32(bytes, qint32(files.size()));
    for (const auto& f : files)
        appendLe32(bytes, qint32(f.first.size() * 2));
    for (const auto& f : files)
        for (QChar c : f.first) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    for (const auto& f : files)
        appendLe32(bytes, qint32(f.second.size()));
    for (const auto& f : files)
        bytes += f.second;
    return bytes;
}

QByteArray zlibBytes(const QByteArray& bytes)
{
    // compressBound leaves room for the worst case; the buffer is then cut to the size compress2
    // reports, or returned empty on failure.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
                  uLong(bytes.size()), 9) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

QByteArray zlibZeros(qint64 size)
{
    z_stream zs{};
    deflateInit(&zs, 9);
    const QByteArray zeros(1 << 16, '\0');
    QByteArray out;
    char buffer[1 << 14];
    qint64 left = size;
    int flush = Z_NO_FLUSH;
    // Input goes in 64 KiB pieces, so a large size never needs that much memory; Z_FINISH goes
    // with the last piece, and a size of 0 gives a single finishing pass.
    do {
        const qint64 piece = std::min<qint64>(left, zeros.size());
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        zs.avail_in = uInt(piece);
        // deflate is called again whenever it fills the whole 16 KiB buffer, since more output may
        // be waiting.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = sizeof buffer;
            deflate(&zs, flush);
            out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        } while (zs.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&zs);
    return out;
}
