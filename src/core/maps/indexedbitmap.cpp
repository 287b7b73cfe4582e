/*
 * Owns the pixels of an IndexedBitmap. allocate always releases first, so a failed call leaves an
 * empty 0 x 0 bitmap, not the old picture. The nothrow new turns a lack of memory into a false
 * return with a reason rather than an exception.
 */
#include "core/maps/indexedbitmap.h"
#include "core/model/errorreason.h"

#include <cstring>
#include <new>

bool IndexedBitmap::allocate(int width, int height, QString* error)
{
    release();
    if (width <= 0 || height <= 0)
        return failWith(error, QStringLiteral("a bitmap of %1 x %2 pixels has no pixels").arg(width).arg(height));
    // The size is multiplied in size_t, so large sides do not wrap around in int.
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
    // An empty bitmap is left alone.
    if (m_bits)
        std::memset(m_bits.get(), index, size_t(m_width) * size_t(m_height));
}
