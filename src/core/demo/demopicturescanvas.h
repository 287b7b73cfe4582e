#pragma once
// A small indexed drawing surface for the demo's procedural pictures: every
// pixel is a demo palette index or transparent. Pictures are drawn with a
// few shapes whose colour comes from a callback, so textures and shading are
// plain lambdas of the pixel position.

#include "core/demo/demonoise.h"
#include "core/demo/demopalette.h"
#include "core/pictures/palettetable.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <functional>
#include <vector>

namespace demopictures {

/// Colour of a pixel (x, y): a palette index, or -1 to leave it unchanged.
using Shader = std::function<int(int x, int y)>;

using demonoise::hashNoise;
using demonoise::smoothNoise;

/// A shade from a ramp, clamped to 0..15.
inline int shade(demopalette::Ramp ramp, double value) { return demopalette::index(ramp, int(value + 0.5)); }

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    int at(int x, int y) const;  // -1 when transparent or outside
    void set(int x, int y, int index);
    void clear(int x, int y) { set(x, y, -1); }

    void fillRect(int x, int y, int w, int h, const Shader& color);
    void fillEllipse(double cx, double cy, double rx, double ry, const Shader& color);
    /// Even-odd scanline fill of a polygon.
    void fillPolygon(const std::vector<QPointF>& points, const Shader& color);
    void line(double x0, double y0, double x1, double y1, int index);
    /// Applies a shader to every drawn pixel (recolouring, darkening edges).
    void recolor(const Shader& color);
    /// Outlines drawn pixels that touch a transparent one with `index`.
    void outline(int index);
    /// Pastes another canvas at (x, y), its transparent pixels left out.
    void paste(const Canvas& other, int x, int y);

    /// The picture as RLE8 bytes with its anchor offsets.
    QByteArray encode(int xOffset, int yOffset) const;
    /// The picture as ARGB32 (transparent pixels alpha 0).
    QImage toImage() const;

private:
    int m_width, m_height;
    std::vector<int16_t> m_pixels;
};

/// The demo palette as the codec takes it.
const PaletteTable& demoPaletteTable();
/// An ARGB32 image encoded as RLE8 in alpha-mask mode with the demo palette.
QByteArray encodeImage(const QImage& image, int xOffset, int yOffset);

/// Shader of one flat colour.
inline Shader flat(int index)
{
    return [index](int, int) { return index; };
}

/// The 36 x 18 ground diamond whose bottom corner is the cell anchor (18, 17).
bool inDiamond(int x, int y);
/// A ground tile: every diamond pixel coloured by `color`.
QByteArray groundTile(const Shader& color);

} // namespace demopictures
