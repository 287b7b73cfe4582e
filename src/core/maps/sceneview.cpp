/*
 * Draws a scene or a battle field into a MapCanvas by walking the cells in a cached shell order
 * and painting each cell's pictures between beginCompose and endCompose. After the composition
 * ends, the scene pass writes event labels and an optional grid straight onto the canvas image and
 * reports how many event indexes the map uses. Both passes ask the overtaken callback before each
 * cell. When it returns true, they return at once without ending the composition.
 */
#include "core/maps/sceneview.h"
#include "core/maps/isogeometry.h"
#include "core/maps/mapoverlays.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"

namespace {

using namespace mapshape;

// Draws one cell of a scene; layers the filter hides are skipped.
struct SceneCellPainter {
    const Tmap& scene;
    const Tmapevent& events;
    const MapPictures& pictures;
    MapCanvas& canvas;
    RLE8Surface8 surface;
    const SceneDrawOptions& options;

    bool shown(int layer) const
    {
        // A layer is drawn when all layers are operated on, when the filter is off, or when it is
        // the operating layer.
        return options.operatingLayer == AllLayers || !options.onlyOperatingLayer || options.operatingLayer == layer;
    }
    // A missing layer reads as 0. Rows and columns are not checked here, so this relies on
    // validShape having passed.
    int cell(int layer, int c, int r) const { return layerCount(scene) > layer ? scene.maplayer[size_t(layer)].pic[size_t(r)][size_t(c)] : 0; }
    // An indexed canvas draws through the RLE surface; any other canvas draws into the 32-bit
    // composition buffer.
    void draw(int picture, int x, int y) const
    {
        if (canvas.indexed())
            pictures.draw(surface, picture, x, y);
        else
            pictures.draw(canvas.buffer(), picture, x, y);
    }
    void paint(int c, int r, QPoint a) const
    {
        // The building height lifts both the building and the event picture; the air picture uses
        // its own height layer.
        const int buildingLift = cell(BuildingHeight, c, r);
        if (const int g = pictureOf(cell(Ground, c, r)); g >= 0 && shown(Ground))
            draw(g, a.x(), a.y());
        // Ground is drawn for picture 0 too, while building and air are drawn only above 0.
        if (const int b = pictureOf(cell(Building, c, r)); b > 0 && shown(Building))
            draw(b, a.x(), a.y() - buildingLift);
        if (const int s = pictureOf(cell(Air, c, r)); s > 0 && shown(Air))
            draw(s, a.x(), a.y() - cell(AirHeight, c, r));
        const int e = cell(EventLayer, c, r);
        // Event indexes outside 0 .. EventCount - 1 draw nothing. Word 5 is the event's start
        // picture, and a value below 1 draws none.
        if (e >= 0 && e < EventCount && shown(EventLayer)) {
            const int start = eventWord(events, e, 5);
            if (start >= 1)
                draw(pictureOf(start), a.x(), a.y() - buildingLift);
        }
    }
};

bool validShape(const Tmap& m, int layers)
{
    // Every layer, not only the first `layers`, needs at least y rows of at least x cells, so the
    // later [r][c] reads stay inside.
    if (layerCount(m) < layers || m.x <= 0 || m.y <= 0)
        return false;
    for (int l = 0; l < layerCount(m); ++l) {
        const auto& rows = m.maplayer[size_t(l)].pic;
        if (int(rows.size()) < m.y)
            return false;
        for (const auto& row : rows)
            if (int(row.size()) < m.x)
                return false;
    }
    return true;
}

const std::vector<QPoint>& cachedShellOrder(int columns, int rows)
{
    // The order is kept per thread and recomputed only when the shape changes. The returned
    // reference holds until the same thread asks for another shape.
    static thread_local std::vector<QPoint> order;
    static thread_local QSize shape;
    if (shape != QSize(columns, rows)) {
        order = iso::shellOrder(columns, rows);
        shape = QSize(columns, rows);
    }
    return order;
}

int drawLabelsAndGrid(const Tmap& scene, MapCanvas& canvas, QPoint origin, bool grid)
{
    // Starting at -1 makes a map with no events report 0; events 0 and 7 give 8.
    int largest = -1;
    const uint8_t yellow = canvas.indexOf(qRgb(255, 255, 0));
    const bool hasEvents = layerCount(scene) > EventLayer;
    for (int r = 0; r < scene.y; ++r) {
        for (int c = 0; c < scene.x; ++c) {
            const QPoint a = iso::cellAnchor(origin.x(), origin.y(), c, r);
            const int e = hasEvents ? scene.maplayer[EventLayer].pic[size_t(r)][size_t(c)] : -1;
            if (e >= 0) {
                // Each label sits 5 pixels left of and 18 pixels above the cell anchor.
                drawEventLabel(canvas.image(), a.x() - 5, a.y() - 18, e, yellow);
                largest = std::max(largest, e);
            }
        }
    }
    // The grid is drawn after every label, so its lines cross over the labels.
    if (grid)
        for (int r = 0; r < scene.y; ++r)
            for (int c = 0; c < scene.x; ++c)
                drawSquare(canvas.image(), iso::cellAnchor(origin.x(), origin.y(), c, r), GridColour);
    return largest + 1;
}

} // namespace

QPoint viewCellAnchor(QSize size, QPoint cell)
{
    const QPoint o = viewOrigin(size);
    return iso::cellAnchor(o.x(), o.y(), cell.x(), cell.y());
}

QPoint viewCellAt(QSize size, QPoint pixel)
{
    const QPoint o = viewOrigin(size);
    return iso::pickCell(o.x(), o.y(), pixel.x(), pixel.y());
}

void drawMapPicture(MapCanvas& canvas, const MapPictures& pictures, int picture, QPoint anchor)
{
    if (canvas.indexed())
        pictures.draw(canvas.surface(), picture, anchor.x(), anchor.y());
    else
        pictures.draw(canvas.buffer(), picture, anchor.x(), anchor.y());
}

SceneDrawResult displaySceneMap(const Tmap& scene, const Tmapevent& events, const MapPictures& pictures,
                                MapCanvas& canvas, const SceneDrawOptions& options)
{
    SceneDrawResult result;
    canvas.beginCompose();
    // A map whose shape fails the check returns finished with 0 event indexes in use.
    if (!validShape(scene, 1))
        return result;
    const QPoint origin = viewOrigin(canvas.image().size());
    const SceneCellPainter painter{scene, events, pictures, canvas, canvas.surface(), options};
    for (const QPoint& cell : cachedShellOrder(scene.x, scene.y)) {
        if (options.overtaken && options.overtaken()) {
            result.finished = false;
            return result;
        }
        painter.paint(cell.x(), cell.y(), iso::cellAnchor(origin.x(), origin.y(), cell.x(), cell.y()));
    }
    canvas.endCompose();
    result.eventIndexesInUse = drawLabelsAndGrid(scene, canvas, origin, options.grid);
    return result;
}

bool drawWarField(const Tmap& field, const MapPictures& pictures, MapCanvas& canvas,
                  const std::function<bool()>& overtaken)
{
    canvas.beginCompose();
    if (!validShape(field, WarLayers)) {
        canvas.endCompose();  // a black view, not the last one's leftovers
        return true;
    }
    const QPoint origin = viewOrigin(canvas.image().size());
    for (const QPoint& cell : cachedShellOrder(field.x, field.y)) {
        if (overtaken && overtaken())
            return false;
        const QPoint a = iso::cellAnchor(origin.x(), origin.y(), cell.x(), cell.y());
        const size_t r = size_t(cell.y()), c = size_t(cell.x());
        // A ground picture must also be below pictures.count(); a building picture only needs to
        // be above 0.
        if (const int g = pictureOf(field.maplayer[0].pic[r][c]); g >= 0 && g < pictures.count())
            drawMapPicture(canvas, pictures, g, a);
        if (const int b = pictureOf(field.maplayer[1].pic[r][c]); b > 0)
            drawMapPicture(canvas, pictures, b, a);
    }
    canvas.endCompose();
    return true;
}
