#pragma once
// An 8-bit picture of palette indexes with rows packed back to back. The
// world map picture is about 151 million pixels at full size: it is held
// once, drawn into and written out row by row, never copied.

#include "core/pictures/rle8.h"

#include <QString>
#include <cstdint>
#include <memory>

class IndexedBitmap {
public:
    /// Reserves width x height pixels (contents undefined); false and a
    /// reason when the memory is not there.
    bool allocate(int width, int height, QString* error = nullptr);
    void release();
    void fill(uint8_t index);

    int width() const { return m_width; }
    int height() const { return m_height; }
    uint8_t* row(int y) { return m_bits.get() + qsizetype(y) * m_width; }
    const uint8_t* row(int y) const { return m_bits.get() + qsizetype(y) * m_width; }
    RLE8Surface8 surface() { return {m_bits.get(), m_width, m_height, m_width}; }

private:
    std::unique_ptr<uint8_t[]> m_bits;
    int m_width = 0;
    int m_height = 0;
};
