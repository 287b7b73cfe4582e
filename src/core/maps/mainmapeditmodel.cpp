/*
 * Holds the main map's editing state: the map, the operating layer, the current picture or a held
 * block, the reference to write and the start of a left drag. A right press writes a picture, a
 * building, a reference or the held block at a cell, and returns the changed rectangle. A left
 * press starts a drag in picture layers and "全部". Its release copies a block, picks the picture
 * under the cursor or, in the reference layer, chooses the building cell to refer to. Picking a
 * picture drops the held block, and holding a block sets the picture to -1. redrawRequested is
 * raised wherever the view must repaint.
 */
#include "core/maps/mainmapeditmodel.h"
#include "core/maps/mainmapblocks.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

#include <algorithm>

using namespace mapshape;

bool MainMapEditModel::load(const GameConfig& config, QString* error)
{
    Tmap map;
    const bool ok = loadMainMap(config, map, error);
    // A failed load leaves an empty map, so inside() is false everywhere and every edit does
    // nothing.
    m_map = ok ? std::move(map) : Tmap{};
    redrawRequested = true;
    return ok;
}

bool MainMapEditModel::inside(QPoint c) const
{
    // The map must also have all its layers, or no cell counts as inside.
    return layerCount(m_map) >= MainLayers && insideMap(m_map, c.x(), c.y());
}

int MainMapEditModel::cell(int layer, QPoint c) const
{
    // Reads outside the map or of a missing layer give 0.
    if (!inside(c) || layer < 0 || layer >= layerCount(m_map))
        return 0;
    return m_map.maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())];
}

QPoint MainMapEditModel::referenceOf(QPoint c) const
{
    return QPoint(cell(MainRefX, c), cell(MainRefY, c));
}

void MainMapEditModel::setCell(int layer, QPoint c, int value)
{
    if (inside(c) && layer >= 0 && layer < layerCount(m_map))
        m_map.maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())] = int16_t(value);
}

void MainMapEditModel::setOperatingLayer(int layer)
{
    m_layer = layer;
    // Entering the reference layer starts from (0, 0), "no reference".
    if (layer == ReferenceOp)
        m_reference = QPoint(0, 0);
    // "全部" always starts from an empty cell, whatever was held before.
    if (layer == AllOp) {
        m_block = emptyMainBlock();
        m_blockHeld = true;
        // A held block with picture -1 is the state rightDown treats as "block".
        m_picture = -1;
    }
}

void MainMapEditModel::setCurrentPicture(int picture)
{
    m_picture = picture;
    m_blockHeld = false;
}

void MainMapEditModel::importBlock(Tmap block)
{
    m_block = std::move(block);
    m_blockHeld = true;
    m_picture = -1;
    m_layer = AllOp;
    // Switches to "全部", so the next right press pastes all five layers.
    forgetDrag();
}

QPoint MainMapEditModel::referenceToWrite()
{
    // A held reference whose cell is no longer inside the map is written as "none".
    if (!inside(m_reference))
        m_reference = QPoint(0, 0);
    return m_reference;
}

QRect MainMapEditModel::placePicture(int layer, QPoint c, int picture)
{
    if (!inside(c))
        return {};
    // The layer stores twice the picture number: picture 5 is written as 10.
    setCell(layer, c, picture * 2);
    return QRect(c, QSize(1, 1));
}

QRect MainMapEditModel::placeBuilding(QPoint c, int picture)
{
    if (!inside(c))
        return {};
    // Picture 0 removes the building and writes "none"; any other building refers to its own cell.
    const QPoint self = picture == 0 ? QPoint(0, 0) : c;
    setCell(MainBuilding, c, picture * 2);
    setCell(MainRefX, c, self.x());
    setCell(MainRefY, c, self.y());
    return QRect(c, QSize(1, 1));
}

QRect MainMapEditModel::writeReference(QPoint c, QPoint reference)
{
    if (!inside(c))
        return {};
    setCell(MainRefX, c, reference.x());
    setCell(MainRefY, c, reference.y());
    return QRect(c, QSize(1, 1));
}

QRect MainMapEditModel::stampLayer(int layer, QPoint at)
{
    if (!m_blockHeld)
        return {};
    stampBlock(m_map, m_block, at, {layer});
    // Only the part of the block that falls on the map is reported as changed.
    return pasteTarget(m_block, at).intersected(mapRect());
}

QRect MainMapEditModel::pasteBlock(QPoint at, std::initializer_list<int> layers)
{
    if (!m_blockHeld)
        return {};
    Tmap copy;
    // calBackCopyMap rewrites references in place, so it works on a copy and the held block stays
    // relative for later pastes.
    copyMap(copy, m_block);
    const QRect target = pasteTarget(copy, at);
    calBackCopyMap(copy, target, QSize(m_map.x, m_map.y));
    stampBlock(m_map, copy, at, layers);
    return target.intersected(mapRect());
}

QRect MainMapEditModel::rightClickReach(QPoint c) const
{
    if (!inside(c))
        return {};
    const QRect self(c, QSize(1, 1));
    // A right press may change the cell itself and, with a block held, the block's whole paste
    // rectangle.
    return (m_blockHeld ? self.united(pasteTarget(m_block, c)) : self).intersected(mapRect());
}

void MainMapEditModel::restore(const MapPatch& patch)
{
    putPatch(m_map, patch);
    redrawRequested = true;
}

MainMapEditModel::Effect MainMapEditModel::rightDown(QPoint c)
{
    Effect fx;
    if (!inside(c))
        return fx;
    // With neither a picture chosen nor a block held, both flags are false and the press changes
    // nothing.
    const bool flat = m_layer == GroundOp || m_layer == SurfaceOp;
    const bool picture = !m_blockHeld && m_picture >= 0;
    const bool block = m_blockHeld && m_picture < 0;
    if (m_layer == ReferenceOp) {
        // References are not drawn: the panel shows the change.
        fx.changed = writeReference(c, referenceToWrite());
        fx.panel = true;
        return fx;
    }
    // Flat layers take a picture or that layer of the block; the building layer takes a building
    // or the block's building and references; "全部" takes every layer.
    if (picture && flat)
        fx.changed = placePicture(m_layer, c, m_picture);
    else if (picture && m_layer == BuildingOp)
        fx.changed = placeBuilding(c, m_picture);
    else if (block && flat)
        fx.changed = stampLayer(m_layer, c);
    else if (block && m_layer == BuildingOp)
        fx.changed = pasteBlock(c, {MainBuilding, MainRefX, MainRefY});
    else if (block && m_layer == AllOp)
        fx.changed = pasteBlock(c, {MainGround, MainSurface, MainBuilding, MainRefX, MainRefY});
    else
        return fx;
    redrawRequested = true;
    fx.panel = true;
    return fx;
}

MainMapEditModel::Effect MainMapEditModel::mouseDown(QPoint c, MapButton button)
{
    if (button == MapButton::Right)
        return rightDown(c);
    if (button != MapButton::Left)
        return {};
    // Other layers keep no drag, so their release only picks or sets a reference.
    m_mouseHeld = pictureLayer() || m_layer == AllOp;
    if (m_mouseHeld) {
        m_dragStart = c;
        redrawRequested = true;
    }
    return {};
}

QPoint MainMapEditModel::clamped(QPoint c) const
{
    // On a 480 × 480 map, a release at (500, -3) becomes (479, 0), so a drag past the edge copies
    // up to it.
    return QPoint(std::clamp(c.x(), 0, m_map.x - 1), std::clamp(c.y(), 0, m_map.y - 1));
}

MainMapEditModel::Effect MainMapEditModel::leftUp(QPoint c)
{
    Effect fx;
    const bool held = m_mouseHeld;
    m_mouseHeld = false;
    if (m_layer == ReferenceOp) {
        // A release on a building chooses that cell as the reference to write; anywhere else
        // chooses "none".
        m_reference = pictureOf(cell(MainBuilding, c)) >= 1 ? c : QPoint(0, 0);
        fx.referenceShown = true;
    } else if (held && (c != m_dragStart || m_layer == AllOp)) {
        // A drag that starts off the map copies nothing.
        if (inside(m_dragStart)) {
            // In "全部" even a click without movement copies its single cell; in picture layers only
            // a real drag copies.
            m_block = copyMainBlock(m_map, m_dragStart, clamped(c));
            m_blockHeld = true;
            m_picture = -1;
        }
    } else if (pictureLayer() && inside(c)) {
        // A plain click picks the picture under the cursor as the current one and drops the held
        // block.
        m_picture = pictureOf(cell(m_layer, c));
        m_blockHeld = false;
        redrawRequested = true;
    }
    return fx;
}

MainMapEditModel::Effect MainMapEditModel::mouseUp(QPoint c, MapButton button)
{
    // Only the left button acts on release; a right release does nothing.
    return button == MapButton::Left ? leftUp(c) : Effect{};
}
