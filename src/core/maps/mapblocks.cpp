/*
 * Works with blocks, small maps cut from or laid onto a larger one: copying a rectangle out,
 * stamping chosen layers back at a target, drawing a block under the cursor and drawing it alone
 * as a preview picture. Every cell read goes through blockCell, which gives 0 for layers the block
 * lacks, and where a block cell lands is left to blockCellTarget. Scene blocks raise building and
 * air pictures by their height layers, while battle blocks use only layers 0 and 1.
 */
#include "core/maps/mapblocks.h"
#include "core/maps/mapcanvas.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneview.h"

namespace {

int blockCell(const Tmap& block, int layer, int i, int j)
{
    if (layer < 0 || layer >= layerCount(block))
        return 0;
    // Stored as [row][column], so i is the column and j the row; the layer is checked, but i and j
    // are not.
    return block.maplayer[size_t(layer)].pic[size_t(j)][size_t(i)];
}

// Lift of a drawn layer: scene building and air stand on their elevations.
int liftOf(const Tmap& block, BlockKind kind, int layer, int i, int j)
{
    if (kind != BlockKind::Scene)
        return 0;
    if (layer == mapshape::Building)
        return blockCell(block, mapshape::BuildingHeight, i, j);
    if (layer == mapshape::Air)
        return blockCell(block, mapshape::AirHeight, i, j);
    return 0;
}

// Block previews test the stored value itself, not its picture number.
bool drawn(int layer, int value) { return layer == 0 ? value >= 0 : value > 0; }

} // namespace

void drawBlockHover(QImage& working, const MapPictures& pictures, const Tmap& block, QPoint at, int layer,
                    BlockKind kind, const AnchorFn& anchorOf)
{
    const auto drawCell = [&](int l, int i, int j) {
        const int value = blockCell(block, l, i, j);
        if (!drawn(l, value))
            return;
        const QPoint cell = blockCellTarget(block, at, i, j);
        const QPoint a = anchorOf(cell.x(), cell.y());
        // Lift is applied only when all layers are drawn (layer below 0); a hover of a single
        // layer shows its pictures flat.
        const int lift = layer < 0 ? liftOf(block, kind, l, i, j) : 0;
        pictures.drawOnImage(working, pictureOf(value), a.x(), a.y() - lift);
    };
    if (kind == BlockKind::War && layer < 0) {
        // The battle map lays each cell whole, ground then building, before the next.
        for (int i = 0; i < block.x; ++i)
            for (int j = 0; j < block.y; ++j)
                for (int l = 0; l <= 1; ++l)
                    drawCell(l, i, j);
        return;
    }
    // Otherwise each layer covers the whole block before the next; a chosen layer narrows this to
    // that layer alone, and one beyond the last draws nothing.
    const int lastLayer = kind == BlockKind::War ? 1 : 2;
    for (int l = 0; l <= lastLayer; ++l) {
        if (layer >= 0 && l != layer)
            continue;
        for (int i = 0; i < block.x; ++i)
            for (int j = 0; j < block.y; ++j)
                drawCell(l, i, j);
    }
}

void stampBlock(Tmap& map, const Tmap& block, QPoint at, std::initializer_list<int> layers)
{
    for (int l : layers) {
        // Layers missing from the map or the block are skipped, and target cells off the map are
        // dropped, so a block partly over the edge writes only its inside part.
        if (l < 0 || l >= layerCount(map) || l >= layerCount(block))
            continue;
        for (int i = 0; i < block.x; ++i) {
            for (int j = 0; j < block.y; ++j) {
                const QPoint cell = blockCellTarget(block, at, i, j);
                if (insideMap(map, cell.x(), cell.y()))
                    map.maplayer[size_t(l)].pic[size_t(cell.y())][size_t(cell.x())] = int16_t(blockCell(block, l, i, j));
            }
        }
    }
}

Tmap copyBlock(const Tmap& map, QPoint a, QPoint b)
{
    const int c1 = std::min(a.x(), b.x()), r1 = std::min(a.y(), b.y());
    // Corners may come in either order: (5, 2) and (3, 4) copy columns 3 to 5 and rows 2 to 4 as a
    // 3 x 3 block, every layer of the map included; cells beyond the map are not copied.
    const int w = std::abs(a.x() - b.x()) + 1, h = std::abs(a.y() - b.y()) + 1;
    Tmap block = makeMap(layerCount(map), w, h);
    for (int l = 0; l < layerCount(map); ++l)
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (insideMap(map, c1 + i, r1 + j))
                    block.maplayer[size_t(l)].pic[size_t(j)][size_t(i)] = map.maplayer[size_t(l)].pic[size_t(r1 + j)][size_t(c1 + i)];
    return block;
}

QImage blockPreviewPicture(const Tmap& block, const MapPictures& pictures, const PaletteTable& palette, BlockKind kind)
{
    const int w = std::max(0, block.x), h = std::max(0, block.y);
    MapCanvas canvas;
    // A 3 x 2 block gets a canvas of (5 x 18 + 150) by (5 x 9 + 150), that is 240 x 195.
    canvas.setup((w + h) * 18 + 150, (w + h) * 9 + 150, !pictures.packMode(), palette);
    canvas.beginCompose();
    const int lastLayer = kind == BlockKind::War ? 1 : 2;
    for (int l = 0; l <= lastLayer; ++l) {
        for (int c = 0; c < w; ++c) {
            for (int r = 0; r < h; ++r) {
                const int value = blockCell(block, l, c, r);
                if (!drawn(l, value))
                    continue;
                // Adding h keeps c - r + h at least 1, so for cell (0, h - 1) x is 18 + 75 = 93
                // and no anchor lies further left.
                const QPoint anchor(18 * (c - r + h) + 75, 9 * (c + r) + 128 - liftOf(block, kind, l, c, r));
                drawMapPicture(canvas, pictures, pictureOf(value), anchor);
            }
        }
    }
    canvas.endCompose();
    return canvas.image();
}
