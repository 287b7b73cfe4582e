/*
 * Inflates a zlib stream while never holding more output than `maxSize`. inflateBounded grows its
 * buffer from 1 MiB by doubling up to the bound and feeds the input in pieces that fit zlib's
 * 32-bit counters. When the output reaches the bound, endsAtBound asks for one more byte, to tell
 * a stream that ends exactly there from one that would go on.
 */
#include "core/update/boundedinflate.h"
#include "core/model/errorreason.h"

#include <zlib.h>
#include <algorithm>
#include <climits>

namespace {

// This is 1 MiB, the buffer's first size and its least growth.
constexpr qint64 kStep = 1 << 20;

struct InflateStream {
    z_stream zs{};
    bool open = false;
    // When inflateInit fails, open stays false, so the destructor never calls inflateEnd on an
    // unready stream.
    InflateStream() { open = inflateInit(&zs) == Z_OK; }
    ~InflateStream()
    {
        if (open)
            inflateEnd(&zs);
    }
};

// Gives the stream the next piece of input; avail_in is 32 bits wide.
void feedInput(z_stream& zs, const QByteArray& in, qint64& consumed)
{
    // New input is given only once zlib has used up the previous piece; a buffer over 4 GiB goes
    // in pieces of at most UINT_MAX bytes.
    if (zs.avail_in > 0 || consumed >= in.size())
        return;
    const qint64 piece = std::min<qint64>(in.size() - consumed, UINT_MAX);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData() + consumed));
    zs.avail_in = uInt(piece);
    consumed += piece;
}

bool streamFailure(int rc, const z_stream& zs, QString* error)
{
    // Z_BUF_ERROR is reported here as a stream that stops before its end marker.
    if (rc == Z_BUF_ERROR)
        return failWith(error, QStringLiteral("compressed data ends before the end of its stream"));
    return failWith(error, QStringLiteral("compressed data is damaged: %1")
                               .arg(QString::fromLatin1(zs.msg ? zs.msg : "zlib error")));
}

// The output is full at the bound: the stream must end without one more byte.
bool endsAtBound(z_stream& zs, const QByteArray& in, qint64& consumed, qint64 maxSize, QString* error)
{
    for (;;) {
        feedInput(zs, in, consumed);
        char probe;
        // This is a one-byte probe. If zlib fills it, the data goes past maxSize; if the stream
        // ends with the probe still empty, the output was exactly maxSize.
        zs.next_out = reinterpret_cast<Bytef*>(&probe);
        zs.avail_out = 1;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (zs.avail_out == 0)
            return failWith(error, QStringLiteral("compressed data inflates to more than %1 bytes").arg(maxSize));
        if (rc == Z_STREAM_END)
            return true;
        if (rc != Z_OK)
            return streamFailure(rc, zs, error);
    }
}

} // namespace

bool inflateBounded(const QByteArray& compressed, qint64 maxSize, QByteArray& out, QString* error)
{
    InflateStream s;
    if (!s.open)
        return failWith(error, QStringLiteral("cannot start zlib inflation"));
    QByteArray result;
    qint64 consumed = 0;
    qint64 produced = 0;
    for (;;) {
        // With maxSize 0, the probe runs at once, so only a stream that inflates to nothing
        // passes.
        if (produced >= maxSize) {
            if (!endsAtBound(s.zs, compressed, consumed, maxSize, error))
                return false;
            break;
        }
        // The buffer grows when full: to 1 MiB first, then by its own size, capped at maxSize. A 3
        // MiB bound gives sizes of 1, 2 and 3 MiB.
        if (produced == result.size())
            result.resize(qsizetype(std::min(maxSize, produced + std::max(kStep, produced))));
        feedInput(s.zs, compressed, consumed);
        s.zs.next_out = reinterpret_cast<Bytef*>(result.data() + produced);
        s.zs.avail_out = uInt(std::min<qint64>(result.size() - produced, UINT_MAX));
        const uInt before = s.zs.avail_out;
        const int rc = inflate(&s.zs, Z_NO_FLUSH);
        // The output of this call is the drop in avail_out.
        produced += before - s.zs.avail_out;
        // The stream's end stops the loop, and any input after it is never inflated.
        if (rc == Z_STREAM_END)
            break;
        if (rc != Z_OK)
            return streamFailure(rc, s.zs, error);
    }
    // The result is trimmed to what was produced, so unused growth is not returned.
    result.resize(qsizetype(produced));
    out = std::move(result);
    return true;
}
