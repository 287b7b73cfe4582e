#pragma once
// Small GIF files built byte by byte for the tests (Qt reads GIF but cannot
// write it), and RLE8 pictures read back into palette indexes by the tests'
// own row walk.

#include <QByteArray>
#include <QRgb>
#include <vector>

struct TinyGifFrame {
    std::vector<int> pixels;    // width x height colour indexes 0..3, row by row
    int transparentIndex = -1;  // a graphic control extension marks it transparent
};

/// A GIF89a of up to four global colours with `background` as the logical
/// screen's background index; every frame covers the whole screen.
QByteArray tinyGif(int width, int height, const std::vector<QRgb>& colours, int background,
                   const std::vector<TinyGifFrame>& frames);

struct RLE8Indexes {
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    std::vector<int> pixels;  // width x height palette indexes, -1 where nothing is drawn
    int at(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

/// Walks an RLE8 picture's rows (skip, count, indexes); false when the bytes
/// end early or a row draws past the stored width.
bool readRLE8Indexes(const QByteArray& picture, RLE8Indexes& out);
