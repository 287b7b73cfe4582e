/*
 * Builds a 768-byte table of 256 RGB entries once, on first use, by interpolating each of the
 * sixteen ramps from its darkest to its lightest colour in sixteen steps. The raw 0..63 levels are
 * handed out as bytes, and single entries are handed out as 0xRRGGBB scaled to 8-bit channels.
 */
#include "core/demo/demopalette.h"

#include <array>

namespace demopalette {
namespace {

struct Rgb { double r, g, b; };

// Darkest and lightest colour of each ramp, in 0..63 levels.
constexpr std::array<std::pair<Rgb, Rgb>, 16> kRamps = {{
    {{0, 0, 0}, {63, 63, 63}},        // grey
    {{12, 1, 1}, {63, 24, 20}},       // red
    {{6, 14, 4}, {36, 54, 22}},       // grass
    {{2, 8, 4}, {22, 40, 18}},        // foliage
    {{3, 8, 20}, {30, 46, 62}},       // water
    {{8, 2, 12}, {46, 30, 56}},       // purple
    {{10, 6, 3}, {46, 36, 24}},       // earth
    {{24, 14, 8}, {63, 50, 40}},      // skin
    {{22, 18, 10}, {62, 56, 40}},     // sand
    {{20, 14, 0}, {63, 56, 16}},      // gold
    {{10, 10, 11}, {48, 47, 44}},     // stone
    {{12, 6, 2}, {44, 30, 16}},       // wood
    {{14, 3, 2}, {56, 22, 16}},       // roof red
    {{4, 6, 14}, {26, 34, 52}},       // roof blue
    {{2, 12, 14}, {30, 58, 60}},      // cyan
    {{16, 12, 20}, {60, 58, 54}},     // cloth
}};

std::array<unsigned char, 768> build()
{
    std::array<unsigned char, 768> out{};
    for (int ramp = 0; ramp < 16; ++ramp) {
        const auto [lo, hi] = kRamps[size_t(ramp)];
        for (int shade = 0; shade < 16; ++shade) {
            // Dividing by 15 makes shade 0 exactly the dark end and shade 15 exactly the light
            // end; adding 0.5 before truncation rounds. Example: red ramp, shade 7, red channel 12
            // + 51 × 7/15 = 35.8, stored as 36.
            const double t = shade / 15.0;
            const int i = (ramp * 16 + shade) * 3;
            out[size_t(i)] = static_cast<unsigned char>(lo.r + (hi.r - lo.r) * t + 0.5);
            out[size_t(i + 1)] = static_cast<unsigned char>(lo.g + (hi.g - lo.g) * t + 0.5);
            out[size_t(i + 2)] = static_cast<unsigned char>(lo.b + (hi.b - lo.b) * t + 0.5);
        }
    }
    return out;
}

const std::array<unsigned char, 768>& table()
{
    // Function-local static, built on the first call and shared by bytes() and rgb() afterwards.
    static const auto t = build();
    return t;
}

} // namespace

QByteArray bytes()
{
    return QByteArray(reinterpret_cast<const char*>(table().data()), 768);
}

unsigned rgb(int index)
{
    // Masking keeps any index inside the 256 entries; 256 reads entry 0 and -1 reads entry 255.
    const int i = (index & 0xFF) * 3;
    const auto& t = table();
    // Shifting by 18, 10 and 2 puts each 0..63 level into its byte multiplied by 4, so level 63
    // becomes 252.
    return (unsigned(t[size_t(i)]) << 18) | (unsigned(t[size_t(i + 1)]) << 10) | (unsigned(t[size_t(i + 2)]) << 2);
}

} // namespace demopalette
