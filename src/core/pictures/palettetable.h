#pragma once
// The 256 colours every picture is drawn with.

#include <QColor>
#include <array>
#include <cstdint>

/// 256 palette colours, the game's 0..63 levels already scaled to 0..252.
struct PaletteTable {
    int count = 256;
    std::array<uint8_t, 256 * 3> rgb{};
    QRgb argb(int index) const {
        const int i = (index & 0xFF) * 3;
        return qRgb(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};
