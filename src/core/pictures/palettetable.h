#pragma once
// The 256 colours every picture is drawn with.

#include <QColor>
#include <array>
#include <cstdint>

/// 256 palette colours, the game's 0..63 levels already scaled to 0..252.
struct PaletteTable {
    /// Colours the palette file holds (its whole three-byte entries, up to
    /// 256; the rest of `rgb` stays black): the import windows offer only
    /// these. Not a size of `rgb`, which always has room for 256.
    int count = 256;
    std::array<uint8_t, 256 * 3> rgb{};
    QRgb argb(int index) const {
        const int i = (index & 0xFF) * 3;
        return qRgb(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};
