/*
 * Integer hashing gives each lattice point and seed a fixed value in 0..1, and smoothNoise blends
 * the four lattice values around a point with a smoothstep curve, so equal inputs always give
 * equal output.
 */
#include "core/demo/demonoise.h"

#include <cmath>
#include <cstdint>

namespace demonoise {

double hashNoise(int x, int y, int seed)
{
    // Unsigned arithmetic wraps modulo 2^32, so negative coordinates and seeds hash without
    // overflow.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double smoothNoise(double x, double y, double cell, int seed)
{
    const double fx = x / cell, fy = y / cell;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    // Example: x = 30, cell = 12 gives fx = 2.5, ix = 2, tx = 0.5, and smooth(0.5) = 0.5 weights
    // both neighbours equally.
    const double tx = fx - ix, ty = fy - iy;
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    const double c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * smooth(tx), bottom = c + (d - c) * smooth(tx);
    return top + (bottom - top) * smooth(ty);
}

} // namespace demonoise
