#pragma once
// Isometric shapes for the demo pictures. A footprint is measured in map
// cells back from its front (bottom) corner: `a` cells towards the upper
// left, `b` cells towards the upper right; one cell is 36 x 18 pixels.

#include "core/demo/demopicturescanvas.h"

#include <functional>

namespace demopictures {

struct IsoAnchor {
    double x, y;  // the front corner of the footprint on the canvas
    /// Canvas point of the ground point (a, b) lifted by h pixels.
    QPointF at(double a, double b, double h = 0) const
    {
        return QPointF(x - 18 * a + 18 * b, y - 9 * a - 9 * b - h);
    }
};

struct BoxStyle {
    demopalette::Ramp left, right, top;
    double leftShade = 10, rightShade = 6, topShade = 12;
    int seed = 1;
};

/// A solid block of a x b cells and `height` pixels: two lit walls and a top.
void drawBox(Canvas& c, const IsoAnchor& o, double a, double b, double height, const BoxStyle& style);

struct HouseStyle {
    demopalette::Ramp wall = demopalette::Sand;
    demopalette::Ramp roof = demopalette::RoofRed;
    demopalette::Ramp trim = demopalette::Wood;
    bool door = true;
    int windows = 1;
    int seed = 1;
};

/// A house of a x b cells: walls of `wallHeight`, a tiled gable roof rising
/// `roofHeight` with eaves that overhang the walls.
void drawHouse(Canvas& c, const IsoAnchor& o, double a, double b, double wallHeight, double roofHeight,
               const HouseStyle& style);

/// A heightfield over a x b cells seen from the front, painted back to front;
/// `color(height, slope, a, b)` picks each column's colour.
void drawTerrain(Canvas& c, const IsoAnchor& o, double a, double b, const std::function<double(double, double)>& height,
                 const std::function<int(double h, double light, double a, double b)>& color);

/// A dithered round shadow on the ground (every other pixel darkened).
void drawShadow(Canvas& c, double cx, double cy, double rx, double ry);

/// Trees: a broadleaf crown of clustered blobs, a layered pine, a bamboo clump.
void drawBroadleaf(Canvas& c, double baseX, double baseY, double height, double crownRadius, demopalette::Ramp leaves,
                   int seed);
void drawPine(Canvas& c, double baseX, double baseY, double height, double width, int seed);
void drawBamboo(Canvas& c, double baseX, double baseY, double height, int seed);

/// A canvas for a footprint of a x b cells rising `top` pixels above it, with
/// the picture's anchor at the footprint's front corner.
struct Stage {
    Canvas canvas;
    IsoAnchor anchor;
    int anchorX, anchorY;
};

Stage isoStage(double a, double b, int top, int margin);
/// The stage encoded as an RLE8 picture anchored at its front corner.
inline QByteArray finish(const Stage& s) { return s.canvas.encode(s.anchorX, s.anchorY); }

} // namespace demopictures
