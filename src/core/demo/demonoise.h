#pragma once
// Deterministic value noise for the demo's procedural pictures and maps, so
// the same seed always draws the same game.

namespace demonoise {

/// Noise 0..1 of an integer point and a seed.
double hashNoise(int x, int y, int seed);
/// Smooth noise 0..1 at a scale of `cell` units.
double smoothNoise(double x, double y, double cell, int seed);

} // namespace demonoise
