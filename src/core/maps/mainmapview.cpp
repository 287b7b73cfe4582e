/*
 * Places main map cells on the window bitmap and draws them. Scroll positions and the centre cell
 * convert into each other, image points are picked back to cells, and a sweep of offsets from the
 * centre cell gives the visiting order. displayMmap walks that sweep twice: first for ground, then
 * for surface while it collects buildings, which it sorts by key sum and draws last, so every
 * building lies over all surfaces. The sweep is cached per thread and rebuilt only when the bitmap
 * size changes.
 */
#include "core/maps/mainmapview.h"
#include "core/maps/isogeometry.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneview.h"

#include <algorithm>

MainMapWindow MainMapWindow::centredOn(QPoint cell, QSize bitmap, int columns, int rows)
{
    // O = hs + vs - rows/2 and Q = vs + rows/2 - hs, solved for hs and vs.
    MainMapWindow w;
    w.bitmap = bitmap;
    w.mapColumns = columns;
    w.mapRows = rows;
    const int top = std::max(columns, rows) - 1;
    // For cell (239, 239) in a 480-row map, vs = 478 / 2 = 239 and hs = 239 + 240 - 239 = 240,
    // giving the centre (239, 239); for (240, 239) the halving drops one, so the centre lands on
    // (240, 238). Far cells are clamped to the nearest edge position.
    w.vs = std::clamp((cell.x() + cell.y()) / 2, 0, top);
    w.hs = std::clamp(cell.x() + rows / 2 - w.vs, 0, top);
    return w;
}

QPoint MainMapWindow::cellAtImagePoint(QPoint point) const
{
    // Picked around the image centre, which is the bitmap's (cx, cy).
    return iso::pickCell(cx(), cy(), point.x() + 200, point.y()) + centreCell();
}

std::vector<QPoint> mainMapSweep(QSize bitmap)
{
    std::vector<QPoint> out;
    // For a 1040 x 800 bitmap, rowsOut = 22 and n = 14, so 45 values of i, each run twice.
    const int rowsOut = bitmap.height() / 36;
    const int n = bitmap.width() / 72;
    for (int i = -rowsOut; i <= rowsOut; ++i) {
        for (int shift = 0; shift <= 1; ++shift) {
            // Anchors on screen row cy + 18 i first, then half a cell lower and right.
            for (int k = 1; k <= n - 1; ++k)
                out.emplace_back(i + k + shift, i - k);
            // Counts down from offset (i + shift, i) itself, so together with the first run each
            // pass holds 2n + 1 offsets: 29 for n = 14.
            for (int k = 0; k >= -(n + 1); --k)
                out.emplace_back(i + k + shift, i - k);
        }
    }
    return out;
}

SortedBuilding makeSortedBuilding(int a, int b, int picture, QSize size)
{
    const int w = std::max(0, size.width()), h = std::max(0, size.height());
    SortedBuilding s;
    s.a = a;
    s.b = b;
    s.picture = picture;
    // A picture 72 wide gives (72 + 35) / 36 = 2, so a building at a = 5 keys 10 - 2 + 1 = 9;
    // larger pictures get smaller keys and are drawn earlier. A negative size counts as 0.
    s.ka = 2 * a - (w + 35) / 36 + 1;
    s.kb = 2 * b - (h + 35) / 36 + 1;
    return s;
}

void sortBuildings(std::vector<SortedBuilding>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const SortedBuilding& x, const SortedBuilding& y) { return x.ka + x.kb < y.ka + y.kb; });
}

namespace {

const std::vector<QPoint>& cachedSweep(QSize bitmap)
{
    // Thread-local, so threads drawing at once each keep their own sweep; the returned reference
    // stays valid until the same thread asks for another size.
    static thread_local std::vector<QPoint> sweep;
    static thread_local QSize shape;
    if (shape != bitmap) {
        sweep = mainMapSweep(bitmap);
        shape = bitmap;
    }
    return sweep;
}

} // namespace

void displayMmap(const Tmap& map, const MapPictures& pictures, MapCanvas& canvas, const MainMapWindow& window)
{
    canvas.beginCompose();
    // A map without ground, surface and building layers draws nothing, but the compose is still
    // begun and ended.
    if (!hasWholeLayers(map, mapshape::MainBuilding + 1)) {
        canvas.endCompose();
        return;
    }
    const QPoint centre = window.centreCell();
    const std::vector<QPoint>& sweep = cachedSweep(window.bitmap);
    auto cellValue = [&](int layer, int c, int r) { return int(map.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)]); };
    auto inside = [&](int c, int r) { return c >= 0 && r >= 0 && c < map.x && r < map.y; };

    for (const QPoint& o : sweep) {
        const int c = centre.x() + o.x(), r = centre.y() + o.y();
        if (inside(c, r))
            if (const int g = pictureOf(cellValue(mapshape::MainGround, c, r)); g >= 0)
                drawMapPicture(canvas, pictures, g, window.anchor(o.x(), o.y()));
    }
    std::vector<SortedBuilding> buildings;
    buildings.reserve(MaxBuildings);
    for (const QPoint& o : sweep) {
        const int c = centre.x() + o.x(), r = centre.y() + o.y();
        if (!inside(c, r))
            continue;
        if (const int s = pictureOf(cellValue(mapshape::MainSurface, c, r)); s > 0)
            drawMapPicture(canvas, pictures, s, window.anchor(o.x(), o.y()));
        // A building stands where the stored value is above 0 (a 1 shows picture 0).
        const int value = cellValue(mapshape::MainBuilding, c, r);
        // Once MaxBuildings are collected, later buildings in sweep order are left out; offsets,
        // not map cells, are kept because anchor takes offsets.
        if (value > 0 && int(buildings.size()) < MaxBuildings)
            buildings.push_back(makeSortedBuilding(o.x(), o.y(), pictureOf(value), pictures.size(pictureOf(value))));
    }
    sortBuildings(buildings);
    for (const SortedBuilding& b : buildings)
        drawMapPicture(canvas, pictures, b.picture, window.anchor(b.a, b.b));
    canvas.endCompose();
}
