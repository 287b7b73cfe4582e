#pragma once
// Colours the picture codec shares: palette matching, the fixed transparent
// key colour and the game's 24-bit colour value form (red in the low byte).

#include "core/pictures/palettetable.h"

#include <QRgb>
#include <cstdint>

/// The dark green every editing surface is filled with and that encodes as transparent.
inline constexpr QRgb TransparentKeyColor = 0xFF307070;  // red 48, green 112, blue 112

/// Colour value red + green*256 + blue*65536 (the form ini colours are stored in).
inline constexpr uint32_t colorValue(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (uint32_t(qBlue(c)) << 16); }
inline constexpr QRgb colorFromValue(uint32_t v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

/// Index 0..N-1 of the palette colour nearest to `color` (sum of absolute
/// channel differences, the lowest index on ties); 255 when N <= 0.
int matchPaletteColor(QRgb color, const PaletteTable& palette, int count);

/// Remembers matches for the colours met so far (an encoder sees few colours
/// many times). Owned by one encode call; not shared between threads.
class PaletteMatcher {
public:
    PaletteMatcher(const PaletteTable& palette, int count);
    uint8_t match(QRgb color);

private:
    const PaletteTable& m_palette;
    int m_count;
    static constexpr int kSlots = 4096;
    uint32_t m_keys[kSlots];
    uint8_t m_values[kSlots];
};
