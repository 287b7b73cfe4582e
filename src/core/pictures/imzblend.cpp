#include "core/pictures/imzblend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Blue and red are blended together in the two 16-bit lanes of one word,
// green on its own; div255 is exact per lane since no lane exceeds 65280.
inline void blendPixel(const uchar* src, unsigned a, uchar* dst)
{
    uint32_t s, d;
    std::memcpy(&s, src, 4);
    std::memcpy(&d, dst, 4);
    const uint32_t keep = 255 - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * keep;
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    const uint32_t g = div255(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * keep);
    const uint32_t out = rb | (g << 8) | (d & 0xFF000000u);
    std::memcpy(dst, &out, 4);
}

inline uint64_t eightAlphas(const uchar* alpha)
{
    uint64_t v;
    std::memcpy(&v, alpha, 8);
    return v;
}

// One clipped row. Tiles are mostly wholly opaque or wholly transparent, so
// alpha is scanned eight pixels at a time: opaque runs are copied whole (four
// bytes a pixel), transparent runs skipped, and only edge pixels blended.
void blendRow(const uchar* src, const uchar* alpha, uchar* dst, int count)
{
    int c = 0;
    while (c < count) {
        int end = c;
        while (end + 8 <= count && eightAlphas(alpha + end) == ~uint64_t(0))
            end += 8;
        while (end < count && alpha[end] == 255)
            ++end;
        if (end > c) {
            std::memcpy(dst + 4 * c, src + 4 * c, size_t(end - c) * 4);
            c = end;
            continue;
        }
        while (c + 8 <= count && eightAlphas(alpha + c) == 0)
            c += 8;
        while (c < count && alpha[c] == 0)
            ++c;
        if (c < count && alpha[c] != 255) {
            blendPixel(src + 4 * c, alpha[c], dst + 4 * c);
            ++c;
        }
    }
}

} // namespace

void initScenePNGBuf(TScenePNGbuf& buf, int width, int height)
{
    buf.width = std::max(0, width);
    buf.Height = std::max(0, height);
    buf.data.assign(size_t(buf.Height), QByteArray(qsizetype(buf.width) * 4, '\0'));
    for (QByteArray& row : buf.data)
        row.detach();  // each row its own memory, so writing one never copies
}

void clearScenePNGBuf(TScenePNGbuf& buf)
{
    for (QByteArray& row : buf.data)
        row.fill('\0');
}

void blendPNGBuf(const TPNGbuf& frame, TScenePNGbuf& buf, int left, int top)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    const qint64 rows = std::min<qint64>(frame.height, qint64(std::min(frame.data.size(), frame.alpha.size())));
    const qint64 bufRows = std::min<qint64>(buf.Height, qint64(buf.data.size()));
    const qint64 c0 = std::max<qint64>(0, -qint64(left));
    const qint64 c1 = std::min<qint64>(frame.width, qint64(buf.width) - left);
    const qint64 r0 = std::max<qint64>(0, -qint64(top));
    const qint64 r1 = std::min<qint64>(rows, bufRows - top);
    if (c0 >= c1 || r0 >= r1)
        return;
    const qint64 count = c1 - c0;
    for (qint64 r = r0; r < r1; ++r) {
        const QByteArray& srcRow = frame.data[size_t(r)];
        const QByteArray& alphaRow = frame.alpha[size_t(r)];
        QByteArray& dstRow = buf.data[size_t(top + r)];
        // Rows shorter than their picture's width are foreign data: skip them.
        if (srcRow.size() < qint64(frame.width) * 4 || alphaRow.size() < frame.width || dstRow.size() < qint64(buf.width) * 4)
            continue;
        blendRow(reinterpret_cast<const uchar*>(srcRow.constData()) + 4 * c0,
                 reinterpret_cast<const uchar*>(alphaRow.constData()) + c0,
                 reinterpret_cast<uchar*>(dstRow.data()) + 4 * (left + c0), int(count));
    }
}
