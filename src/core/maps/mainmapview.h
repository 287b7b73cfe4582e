#pragma once
// The main map window: a 480 x 480 map seen through a bitmap of
// (W + 400) x (H + 200) centred on the cell the two scroll bars choose,
// swept screen row by screen row, buildings sorted back to front.

#include "core/maps/mapcanvas.h"
#include "core/maps/mappictures.h"

#include <QPoint>
#include <QSize>
#include <vector>

struct MainMapWindow {
    int hs = 239;           // horizontal scroll position
    int vs = 239;           // vertical scroll position
    QSize bitmap;           // (W + 400) x (H + 200)
    int mapColumns = 480;
    int mapRows = 480;

    /// The bitmap for an image of W x H.
    static QSize bitmapFor(QSize image) { return QSize(image.width() + 400, image.height() + 200); }
    /// Cell under the view centre: (hs + vs - y div 2, vs + y div 2 - hs).
    QPoint centreCell() const { return QPoint(hs + vs - mapRows / 2, vs + mapRows / 2 - hs); }
    int cx() const { return bitmap.width() / 2; }
    int cy() const { return (bitmap.height() - 200) / 2; }
    /// Anchor of the cell at offsets (a, b) from the centre cell.
    QPoint anchor(int a, int b) const { return QPoint(cx() + 18 * (a - b), cy() + 9 * (a + b)); }
    /// Anchor in the bitmap of a map cell.
    QPoint cellAnchor(QPoint cell) const
    {
        const QPoint o = centreCell();
        return anchor(cell.x() - o.x(), cell.y() - o.y());
    }
    /// The map cell under a point of the image, which shows the bitmap from
    /// column 200 on; it may lie outside the map.
    QPoint cellAtImagePoint(QPoint point) const;
    /// Scroll positions that put `cell` under the centre (clamped to 0 .. max side - 1).
    static MainMapWindow centredOn(QPoint cell, QSize bitmap, int columns = 480, int rows = 480);
};

/// Offsets (a, b) from the centre cell in visiting order (cells off the map included).
std::vector<QPoint> mainMapSweep(QSize bitmap);

/// A building collected for sorting.
struct SortedBuilding {
    int a = 0, b = 0;   // offsets from the centre cell
    int picture = 0;
    int ka = 0, kb = 0; // sort keys
};
/// ka = 2a - ((w + 35) div 36) + 1, kb = 2b - ((h + 35) div 36) + 1.
SortedBuilding makeSortedBuilding(int a, int b, int picture, QSize pictureSize);
/// Orders by ka + kb ascending; equal sums keep their collection order.
void sortBuildings(std::vector<SortedBuilding>& list);
inline constexpr int MaxBuildings = 1000;

/// Draws the window into the canvas (sized to `window.bitmap`).
void displayMmap(const Tmap& map, const MapPictures& pictures, MapCanvas& canvas, const MainMapWindow& window);
