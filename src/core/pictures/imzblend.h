#pragma once
// Blending of decoded pack frames into a scene buffer: the inner loop of every
// map view in the pack modes. Works on raw rows, allocates nothing.

#include "core/pictures/picturetypes.h"

/// Gives the buffer `width` x `height` pixels, all bytes 0.
void initScenePNGBuf(TScenePNGbuf& buf, int width, int height);
/// Sets every byte of the buffer to 0, keeping its size.
void clearScenePNGBuf(TScenePNGbuf& buf);

/// Blends `frame` with its top-left corner at (left, top), clipped to the
/// buffer. Alpha 255 copies the four bytes; otherwise blue, green and red
/// become (a * frame + (255 - a) * buffer) div 255 and the fourth byte stays.
void blendPNGBuf(const TPNGbuf& frame, TScenePNGbuf& buf, int left, int top);

/// Exact v div 255 for 0 <= v <= 255 * 255, without a division.
constexpr unsigned div255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }

/// One channel of a decoded frame laid over a background channel as the PNG
/// itself is drawn: the frame was decoded over black, so its colour already
/// carries its alpha and only the background is weighted, by 255 - alpha.
constexpr unsigned overBackground(unsigned frame, unsigned alpha, unsigned background)
{
    const unsigned v = frame + div255((255 - alpha) * background);
    return v < 255 ? v : 255;
}
