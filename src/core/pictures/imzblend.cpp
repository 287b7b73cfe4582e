#include "core/pictures/imzblend.h"

#include <algorithm>
#include <cstring>

namespace {

inline void blendPixel(const uchar* src, unsigned a, uchar* dst)
{
    const unsigned keep = 255 - a;
    dst[0] = uchar(Div255(a * src[0] + keep * dst[0]));
    dst[1] = uchar(Div255(a * src[1] + keep * dst[1]));
    dst[2] = uchar(Div255(a * src[2] + keep * dst[2]));
}

// One clipped row. Opaque runs are copied whole (four-byte words at a time),
// transparent pixels skipped, the rest blended.
void blendRow(const uchar* src, const uchar* alpha, uchar* dst, int count)
{
    int c = 0;
    while (c < count) {
        const unsigned a = alpha[c];
        if (a == 255) {
            int end = c + 1;
            while (end < count && alpha[end] == 255)
                ++end;
            std::memcpy(dst + 4 * c, src + 4 * c, size_t(end - c) * 4);
            c = end;
        } else {
            if (a != 0)
                blendPixel(src + 4 * c, a, dst + 4 * c);
            ++c;
        }
    }
}

} // namespace

void InitScenePNGbuf(TScenePNGbuf& buf, int width, int height)
{
    buf.width = std::max(0, width);
    buf.Height = std::max(0, height);
    buf.data.assign(size_t(buf.Height), QByteArray(qsizetype(buf.width) * 4, '\0'));
    for (QByteArray& row : buf.data)
        row.detach();  // each row its own memory, so writing one never copies
}

void ClearScenePNGbuf(TScenePNGbuf& buf)
{
    for (QByteArray& row : buf.data)
        row.fill('\0');
}

void BlendPNGbuf(const TPNGbuf& frame, TScenePNGbuf& buf, int left, int top)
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
