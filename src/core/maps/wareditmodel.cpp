/*
 * Holds the battle fields and the editor's selection state. A right press writes the shown field
 * and reports the rectangle written. A left press and release either pick a cell's picture or copy
 * the dragged rectangle as the held block. Setting a current picture clears the held block, and
 * taking a block clears the picture. Calls that change the view set redrawRequested.
 */
#include "core/maps/wareditmodel.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"

#include <algorithm>

using namespace mapshape;

bool WarEditModel::load(const GameConfig& config, QString* error)
{
    Tmapstruct fields;
    const bool ok = loadWarFields(config, fields, error);
    // A failed load leaves no fields, so selectField(0) shows none.
    m_fields = ok ? std::move(fields) : Tmapstruct{};
    selectField(0);
    return ok;
}

void WarEditModel::selectField(int field)
{
    m_field = field >= 0 && field < fieldCount() ? field : -1;
    redrawRequested = true;
}

Tmap* WarEditModel::shown()
{
    return hasField() ? &m_fields.map[size_t(m_field)] : nullptr;
}

const Tmap& WarEditModel::map() const
{
    // A shared empty map stands in when no field is shown, so callers always get a reference.
    static const Tmap none;
    return hasField() ? m_fields.map[size_t(m_field)] : none;
}

bool WarEditModel::inside(QPoint c) const
{
    return hasField() && insideMap(map(), c.x(), c.y());
}

int WarEditModel::cell(int layer, QPoint c) const
{
    if (!inside(c) || layer < 0 || layer >= layerCount(map()))
        return 0;
    return map().maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())];
}

bool WarEditModel::addField()
{
    // The new field goes to the end, and the shown field does not change.
    m_fields.map.push_back(hasField() ? map() : makeMap(WarLayers, WarSide, WarSide));
    return true;
}

bool WarEditModel::deleteLastField()
{
    if (m_fields.map.empty())
        return false;
    // The previous field is selected before the pop so m_field stays in range; deleting the only
    // field leaves none shown.
    if (m_field == fieldCount() - 1)
        selectField(m_field - 1);
    m_fields.map.pop_back();
    return true;
}

void WarEditModel::setOperatingLayer(int layer)
{
    m_layer = layer;
    // Switching to all layers without a held block gives an empty 1 x 1 block; a block already
    // held is kept.
    if (layer == AllOp && !m_blockHeld) {
        m_block = makeMap(blockLayers(), 1, 1);
        m_blockHeld = true;
        m_picture = -1;
    }
}

void WarEditModel::setCurrentPicture(int picture)
{
    m_picture = picture;
    m_blockHeld = false;
}

int WarEditModel::blockLayers() const
{
    return hasField() ? layerCount(map()) : WarLayers;
}

void WarEditModel::importBlock(Tmap block)
{
    m_block = std::move(block);
    m_blockHeld = true;
    m_picture = -1;
    m_layer = AllOp;
    forgetDrag();
}

QRect WarEditModel::placePicture(int layer, QPoint c, int picture)
{
    Tmap* m = shown();
    if (!m || !inside(c) || layer < 0 || layer >= layerCount(*m))
        return {};
    // The cell stores twice the picture number.
    m->maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())] = int16_t(picture * 2);
    return QRect(c, QSize(1, 1));
}

QRect WarEditModel::stampLayers(QPoint at, std::initializer_list<int> layers)
{
    Tmap* m = shown();
    if (!m || !m_blockHeld)
        return {};
    stampBlock(*m, m_block, at, layers);
    return blockTarget(at).intersected(QRect(0, 0, m->x, m->y));
}

QRect WarEditModel::blockTarget(QPoint at) const
{
    // The block's last column and row land on `at`, so a 3 x 2 block at (5, 5) covers columns 3..5
    // and rows 4..5.
    return QRect(QPoint(at.x() - m_block.x + 1, at.y() - m_block.y + 1), QSize(m_block.x, m_block.y));
}

QRect WarEditModel::rightClickReach(QPoint c) const
{
    if (!inside(c))
        return {};
    const QRect self(c, QSize(1, 1));
    return (m_blockHeld ? self.united(blockTarget(c)) : self).intersected(QRect(0, 0, map().x, map().y));
}

void WarEditModel::restore(int field, const MapPatch& patch)
{
    if (field < 0 || field >= fieldCount())
        return;
    putPatch(m_fields.map[size_t(field)], patch);
    selectField(field);
}

void WarEditModel::fieldsChanged()
{
    if (!hasField())
        selectField(fieldCount() - 1);
    redrawRequested = true;
}

WarEditModel::Effect WarEditModel::rightDown(QPoint c)
{
    Effect fx;
    if (!inside(c))
        return fx;
    // A picture on a ground or building layer wins over a held block. With all layers the block
    // stamps layers 0 and 1; otherwise it stamps only the operating layer.
    if (pictureLayer() && m_picture >= 0)
        fx.changed = placePicture(m_layer, c, m_picture);
    else if (m_layer == AllOp && m_blockHeld)
        fx.changed = stampLayers(c, {0, 1});
    else if (pictureLayer() && m_blockHeld)
        fx.changed = stampLayers(c, {m_layer});
    else
        return fx;
    redrawRequested = true;
    fx.panel = true;
    return fx;
}

WarEditModel::Effect WarEditModel::mouseDown(QPoint c, MapButton button)
{
    if (button == MapButton::Right)
        return rightDown(c);
    // A left press outside the field starts no drag, so the following release is ignored.
    if (button == MapButton::Left && inside(c)) {
        m_mouseHeld = true;
        m_dragStart = c;
        redrawRequested = true;
    }
    return {};
}

QPoint WarEditModel::clamped(QPoint c) const
{
    return QPoint(std::clamp(c.x(), 0, map().x - 1), std::clamp(c.y(), 0, map().y - 1));
}

// A release without a press on the field (the press was outside it) does
// nothing: the drag start would be left over from an earlier drag.
WarEditModel::Effect WarEditModel::mouseUp(QPoint c, MapButton button)
{
    if (button != MapButton::Left || !m_mouseHeld)
        return {};
    m_mouseHeld = false;
    // A release on the pressed cell is a click, which on a picture layer picks that cell's
    // picture. With all layers even a click copies, giving a 1 x 1 block.
    if (m_layer != AllOp && c == m_dragStart) {
        if (pictureLayer() && inside(c)) {
            m_picture = pictureOf(cell(m_layer, c));
            m_blockHeld = false;
        }
    } else if (m_layer != NoLayer && inside(m_dragStart)) {
        // The release cell is clamped, so dragging past an edge copies up to that edge; the press
        // itself had to be inside the field.
        m_block = copyBlock(map(), m_dragStart, clamped(c));
        m_blockHeld = true;
        m_picture = -1;
    }
    return {};
}
