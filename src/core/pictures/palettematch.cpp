/*
 * Finds the nearest palette colour by the sum of absolute channel differences; PaletteMatcher
 * caches the results in 4096 slots, one colour per slot, so repeated colours skip the scan.
 */
#include "core/pictures/palettematch.h"

#include <algorithm>
#include <cstdlib>

int matchPaletteColor(QRgb color, const PaletteTable& palette, int count)
{
    if (count <= 0)
        return 255;
    // A count above 256 is clamped to the table's 256 entries.
    const int n = std::min(count, 256);
    const int r = qRed(color), g = qGreen(color), b = qBlue(color);
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < n; ++i) {
        const uint8_t* c = &palette.rgb[size_t(i) * 3];
        const int d = std::abs(r - c[0]) + std::abs(g - c[1]) + std::abs(b - c[2]);
        if (d < bestDistance) {  // strict: the lowest index wins a tie
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

PaletteMatcher::PaletteMatcher(const PaletteTable& palette, int count) : m_palette(palette), m_count(count)
{
    std::fill(std::begin(m_keys), std::end(m_keys), 0u);
}

uint8_t PaletteMatcher::match(QRgb color)
{
    // Bit 24 marks a filled slot, so black (0) can be cached too.
    const uint32_t key = (color & 0xFFFFFFu) | 0x1000000u;
    // Two colours that fall in one slot evict each other and are matched again; every key has bit
    // 24 set, so a zeroed slot never matches and its value is never read.
    const uint32_t slot = ((key * 2654435761u) >> 20) & (kSlots - 1);
    if (m_keys[slot] != key) {
        m_keys[slot] = key;
        m_values[slot] = uint8_t(matchPaletteColor(color, m_palette, m_count));
    }
    return m_values[slot];
}
