#pragma once
// The battle field thumbnail of the battle data editor: a square of 128 x s
// pixels onto which the 2304 x 1152 field view is stretched, the starting
// positions drawn on it as small diamonds, and the cell under the mouse.

#include "core/events/battlepositions.h"

#include <QImage>
#include <QPoint>
#include <optional>

namespace warthumb {
constexpr int Side = 128;           // pixels per unit of scale
constexpr int MinScale = 1, MaxScale = 20, DefaultScale = 3;
inline constexpr QRgb AllyColour = 0xFFFF0000;     // red
inline constexpr QRgb EnemyColour = 0xFF0000FF;    // blue
inline constexpr QRgb SelectedColour = 0xFFFFFF00; // yellow
}

/// The marker point of cell (x, y) on a thumbnail of scale s: the scaled
/// anchor (bottom corner) of the cell, (64 s + s (x - y), 2 s + s (x + y)).
QPoint warMarkerPoint(int x, int y, int scale);

/// The cell under a thumbnail point (nearest, halves to even); may lie off the field.
QPoint warThumbnailCell(QPoint at, int scale);

/// `drawWarPoint`: a filled diamond of radius s whose bottom corner is
/// (posx, posy); pixels outside the image are skipped.
void drawWarPoint(QImage& image, int posx, int posy, int scale, QRgb colour);

/// `drawWarPos` on a copy of the clean thumbnail: every shown enemy in blue,
/// every shown ally in red, then the selected position in yellow.
void drawWarPos(QImage& image, const WarPositions& positions, std::optional<WarPositionRef> selected, int scale);
