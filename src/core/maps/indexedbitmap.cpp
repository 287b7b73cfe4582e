#include "core/maps/indexedbitmap.h"
#include "core/model/errorreason.h"

#include <cstring>
#include <new>
#include <vector>

bool IndexedBitmap::allocate(int width, int height, QString* error)
{
    release();
    if (width <= 0 || height <= 0)
        return failWith(error, QStringLiteral("a bitmap of %1 x %2 pixels has no pixels").arg(width).arg(height));
    m_bits.reset(new (std::nothrow) uint8_t[size_t(width) * size_t(height)]);
    if (!m_bits)
        return failWith(error, QStringLiteral("not enough memory for a bitmap of %1 x %2 pixels").arg(width).arg(height));
    m_width = width;
    m_height = height;
    return true;
}

void IndexedBitmap::release()
{
    m_bits.reset();
    m_width = m_height = 0;
}

void IndexedBitmap::fill(uint8_t index)
{
    if (m_bits)
        std::memset(m_bits.get(), index, size_t(m_width) * size_t(m_height));
}

bool IndexedBitmap::shrinkInPlace(int width, int height, const std::function<bool(int, int)>& rowsDone)
{
    if (width < 1 || height < 1 || width > m_width || height > m_height)
        return false;
    // Source column and row of each target pixel: the pixel whose span holds
    // the target pixel's centre. Both are at least the target's own, and the
    // target rows are narrower, so reads stay ahead of writes.
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = int((2 * qint64(x) + 1) * m_width / (2 * qint64(width)));
    uint8_t* bits = m_bits.get();
    for (int y = 0; y < height; ++y) {
        const int sy = int((2 * qint64(y) + 1) * m_height / (2 * qint64(height)));
        const uint8_t* src = bits + qsizetype(sy) * m_width;
        uint8_t* dst = bits + qsizetype(y) * width;
        for (int x = 0; x < width; ++x)
            dst[x] = src[columns[size_t(x)]];
        if (rowsDone && (y % 64 == 63 || y == height - 1) && !rowsDone(y + 1, height))
            return false;
    }
    m_width = width;
    m_height = height;
    return true;
}
