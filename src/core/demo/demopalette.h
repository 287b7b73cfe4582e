#pragma once
// The demo palette: sixteen ramps of sixteen shades, dark to light, in the
// game's 0..63 levels. Demo pictures pick colours as ramp * 16 + shade.
// The order puts a red at index 23 and a purple at 83, the colours the map
// editors draw their cursor and grid diamonds with.

#include <QByteArray>

namespace demopalette {

enum Ramp {
    Grey = 0, Red, Grass, Foliage, Water, Purple, Earth, Skin,
    Sand, Gold, Stone, Wood, RoofRed, RoofBlue, Cyan, Cloth
};

constexpr int index(Ramp ramp, int shade) { return int(ramp) * 16 + (shade < 0 ? 0 : shade > 15 ? 15 : shade); }

/// 768 bytes: red, green, blue per entry, each 0..63.
QByteArray bytes();
/// The same colours as the editor shows them (levels * 4), as 0xRRGGBB.
unsigned rgb(int index);

} // namespace demopalette
