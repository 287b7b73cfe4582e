/*
 * Converts the main map's building references between map cells and block-relative cells, around a
 * copy and a paste. ReferenceLayers points at the building layer and the two reference layers of a
 * block. When the block has too few layers they stay null, and both conversions do nothing.
 * copyMainBlock copies a rectangle and makes its references relative; calBackCopyMap turns them
 * back for a paste target.
 */
#include "core/maps/mainmapblocks.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapshapes.h"

#include <algorithm>

using namespace mapshape;

namespace {

// The three layers the references are judged by; null when the block lacks them.
struct ReferenceLayers {
    std::vector<std::vector<int16_t>>* building = nullptr;
    std::vector<std::vector<int16_t>>* x = nullptr;
    std::vector<std::vector<int16_t>>* y = nullptr;
    explicit ReferenceLayers(Tmap& block)
    {
        // A block without the MainRefY layer keeps null pointers, which the callers check.
        if (layerCount(block) <= MainRefY)
            return;
        building = &block.maplayer[MainBuilding].pic;
        x = &block.maplayer[MainRefX].pic;
        y = &block.maplayer[MainRefY].pic;
    }
    bool hasBuilding(const Tmap& block, QPoint c) const
    {
        // The relative cell must lie inside the block and hold a building value of 1 or more.
        return insideMap(block, c.x(), c.y()) && (*building)[size_t(c.y())][size_t(c.x())] >= 1;
    }
};

} // namespace

void copyMap(Tmap& dest, const Tmap& source)
{
    dest = source;
}

void calCopyMap(Tmap& block, const QRect& copied)
{
    const ReferenceLayers refs(block);
    if (!refs.building)
        return;
    for (int j = 0; j < block.y; ++j) {
        for (int i = 0; i < block.x; ++i) {
            int16_t& rx = (*refs.x)[size_t(j)][size_t(i)];
            int16_t& ry = (*refs.y)[size_t(j)][size_t(i)];
            // Copied from (10, 20), a reference to (12, 21) becomes (2, 1) if block cell (2, 1)
            // has a building. A reference to (5, 5) becomes (-1, -1).
            const QPoint relative(rx - copied.left(), ry - copied.top());
            // (0, 0) is the map's "none", never translated even when the rectangle contains (0,
            // 0).
            const bool none = rx == 0 && ry == 0;
            const bool kept = !none && copied.contains(rx, ry) && refs.hasBuilding(block, relative);
            rx = int16_t(kept ? relative.x() : -1);
            ry = int16_t(kept ? relative.y() : -1);
        }
    }
}

void calBackCopyMap(Tmap& block, const QRect& target, QSize mapSize)
{
    const ReferenceLayers refs(block);
    if (!refs.building)
        return;
    const QRect map(QPoint(0, 0), mapSize);
    for (int j = 0; j < block.y; ++j) {
        for (int i = 0; i < block.x; ++i) {
            int16_t& rx = (*refs.x)[size_t(j)][size_t(i)];
            int16_t& ry = (*refs.y)[size_t(j)][size_t(i)];
            // Negative parts cover the "no reference" pair (-1, -1).
            const QPoint relative(rx, ry);
            // Relative (2, 1) pasted into a target at (100, 50) becomes (102, 51); past mapSize it
            // becomes (0, 0).
            const QPoint onMap = relative + target.topLeft();
            const bool kept = rx >= 0 && ry >= 0 && refs.hasBuilding(block, relative) && map.contains(onMap);
            rx = int16_t(kept ? onMap.x() : 0);
            ry = int16_t(kept ? onMap.y() : 0);
        }
    }
}

QRect pasteTarget(const Tmap& block, QPoint at)
{
    // A 3 × 2 block at (10, 10) covers columns 8..10 and rows 9..10.
    return QRect(QPoint(at.x() - block.x + 1, at.y() - block.y + 1), QSize(block.x, block.y));
}

Tmap copyMainBlock(const Tmap& map, QPoint a, QPoint b)
{
    Tmap block = copyBlock(map, a, b);
    // The smaller corner of the two cells is the origin calCopyMap measures the references from.
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    calCopyMap(block, QRect(topLeft, QSize(block.x, block.y)));
    return block;
}

Tmap emptyMainBlock()
{
    Tmap block = makeMap(MainLayers, 1, 1);
    // (-1, -1) is the block's "none"; a 0 here would read as relative cell (0, 0).
    block.maplayer[MainRefX].pic[0][0] = -1;
    block.maplayer[MainRefY].pic[0][0] = -1;
    return block;
}
