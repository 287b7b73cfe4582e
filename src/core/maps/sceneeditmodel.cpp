/*
 * Holds the scene editor's data and rules: the loaded slot, the shown scene, cell reads and
 * writes, and the mouse presses and releases that become edits. Every edit runs beginEdit, then
 * its cell or event writes, then endEdit. endEdit snapshots the same rectangles again and keeps
 * only what changed in m_edit, which takeEdit hands out once. restore and putListEnd put pieces
 * and list ends back for undo and redo. mouseDown either acts at once or starts a drag, and
 * mouseUp finishes picks, block copies and elevation clicks or selections.
 */
#include "core/maps/sceneeditmodel.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/isogeometry.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"

#include <algorithm>
#include <utility>

using namespace mapshape;

bool SceneEditModel::loadSlot(const GameConfig& config, int slot, QString* error)
{
    Tmapstruct scenes;
    TDfile events;
    const bool ok = loadSceneSlot(config, slot, scenes, events, error);
    // A slot that failed to read shows no scene rather than a part of one.
    m_scenes = ok ? std::move(scenes) : Tmapstruct{};
    m_events = ok ? std::move(events) : TDfile{};
    // Scene 0 is asked for even after a failure, and selectScene turns it into -1 when the slot
    // has no scenes.
    selectScene(0);
    return ok;
}

void SceneEditModel::selectScene(int scene)
{
    m_scene = scene >= 0 && scene < sceneCount() ? scene : -1;
    clearEventSelection();
    redrawRequested = true;
}

Tmap& SceneEditModel::map()
{
    // A shared static empty map stands in when no scene is shown, so callers always get a
    // reference.
    static Tmap none;
    return hasScene() ? m_scenes.map[size_t(m_scene)] : none;
}

Tmapevent& SceneEditModel::events()
{
    if (m_scene >= 0 && m_scene < int(m_events.mapevent.size()))
        return m_events.mapevent[size_t(m_scene)];
    return m_spareEvents;
}

bool SceneEditModel::inside(QPoint c) const
{
    return hasScene() && insideMap(m_scenes.map[size_t(m_scene)], c.x(), c.y());
}

int SceneEditModel::cell(int layer, QPoint c) const
{
    // Cells outside the scene and layers the map lacks read as 0.
    if (!inside(c) || layer < 0 || layer >= layerCount(m_scenes.map[size_t(m_scene)]))
        return 0;
    return m_scenes.map[size_t(m_scene)].maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())];
}

void SceneEditModel::setCell(int layer, QPoint c, int value)
{
    if (inside(c) && layer >= 0 && layer < layerCount(map()))
        map().maplayer[size_t(layer)].pic[size_t(c.y())][size_t(c.x())] = int16_t(value);
}

void SceneEditModel::beginEdit(const std::vector<QRect>& rects, bool withEvents)
{
    // The before piece holds the event table only when withEvents is set.
    m_edit = Edit{m_scene, takeScenePiece(map(), events(), rects, withEvents), {}};
}

void SceneEditModel::endEdit()
{
    redrawRequested = true;
    if (!m_edit)
        return;
    std::vector<QRect> rects;
    for (const MapPatch& patch : m_edit->before.cells)
        rects.push_back(patch.rect);  // already clipped to the scene
    // The after piece takes the event table whenever the before piece's eventSize is non-negative,
    // so both pieces cover the same parts.
    m_edit->after = takeScenePiece(map(), events(), rects, m_edit->before.eventSize >= 0);
    // When nothing changed the edit is dropped, and takeEdit then gives none.
    if (!keepChangedParts(m_edit->before, m_edit->after))
        m_edit.reset();
}

std::optional<SceneEditModel::Edit> SceneEditModel::takeEdit()
{
    return std::exchange(m_edit, std::nullopt);
}

void SceneEditModel::restore(int scene, const ScenePiece& piece)
{
    if (scene < 0 || scene >= sceneCount())
        return;
    // Switching scenes also clears the event selection and asks for a redraw.
    if (scene != m_scene)
        selectScene(scene);
    putScenePiece(map(), events(), piece);
    redrawRequested = true;
}

namespace {

QRect cellRect(QPoint c)
{
    return QRect(c, QSize(1, 1));
}

} // namespace

QRect SceneEditModel::blockTarget(QPoint at) const
{
    return QRect(blockCellTarget(m_block, at, 0, 0), QSize(m_block.x, m_block.y));
}

bool SceneEditModel::addScene()
{
    if (!hasScene())
        return false;
    // Copies are taken before push_back, because push_back may reallocate the vectors that map()
    // and events() refer into.
    const Tmap copy = map();
    const Tmapevent table = events();
    m_scenes.map.push_back(copy);
    m_events.mapevent.push_back(table);
    return true;
}

bool SceneEditModel::deleteLastScene()
{
    if (m_scenes.map.empty())
        return false;
    // When the shown scene is the last one, the one before it is shown first. With a single scene
    // this becomes -1, so no scene is shown.
    if (m_scene == sceneCount() - 1)
        selectScene(m_scene - 1);
    m_scenes.map.pop_back();
    // The event file may hold fewer tables than there are scenes.
    if (!m_events.mapevent.empty())
        m_events.mapevent.pop_back();
    return true;
}

SceneEditModel::ListEnd SceneEditModel::listEnd(size_t scenesBefore, size_t tablesBefore) const
{
    // For example, listEnd(3, 3) on five scenes and four tables keeps scenes 3 and 4 and table 3.
    ListEnd end{scenesBefore, tablesBefore, {}, {}};
    if (scenesBefore < m_scenes.map.size())
        end.scenes.assign(m_scenes.map.begin() + qsizetype(scenesBefore), m_scenes.map.end());
    if (tablesBefore < m_events.mapevent.size())
        end.tables.assign(m_events.mapevent.begin() + qsizetype(tablesBefore), m_events.mapevent.end());
    return end;
}

void SceneEditModel::putListEnd(const ListEnd& end)
{
    // Using min means resize never grows a list. Each list is cut back to its saved count and the
    // saved end is appended.
    m_scenes.map.resize(std::min(m_scenes.map.size(), end.scenesBefore));
    m_scenes.map.insert(m_scenes.map.end(), end.scenes.begin(), end.scenes.end());
    m_events.mapevent.resize(std::min(m_events.mapevent.size(), end.tablesBefore));
    m_events.mapevent.insert(m_events.mapevent.end(), end.tables.begin(), end.tables.end());
    // When the shown scene is gone the last scene is shown, or none when no scenes remain.
    if (!hasScene())
        selectScene(sceneCount() - 1);
    redrawRequested = true;
}

void SceneEditModel::setOperatingLayer(int layer)
{
    m_layer = layer;
    clearEventSelection();
    // Entering all-layers mode with no held block gives a one-cell block of six zero layers and
    // drops the current picture.
    if (layer == AllLayersOp && !m_blockHeld) {
        m_block = makeMap(SceneLayers, 1, 1);
        m_blockHeld = true;
        m_picture = -1;
    }
    if (onlyOperatingLayer)
        redrawRequested = true;
}

void SceneEditModel::holdBlock(Tmap block)
{
    m_block = std::move(block);
    m_blockHeld = true;
    m_picture = -1;
}

SceneEditModel::Effect SceneEditModel::deleteAt(QPoint c)
{
    Effect fx;
    // An event cell holds -1 when empty, so any value from 0 up is a marker. Picture cells count
    // only when greater than 0.
    if (m_layer == EventLayer && cell(EventLayer, c) >= 0) {
        beginEdit({cellRect(c)});
        setCell(EventLayer, c, -1);  // the event's words stay in the table
        endEdit();
    } else if (pictureLayer() && cell(m_layer, c) > 0) {
        beginEdit({cellRect(c)});
        setCell(m_layer, c, 0);
        endEdit();
        fx.panel = true;
    }
    return fx;
}

SceneEditModel::Effect SceneEditModel::eventLayerDown(QPoint c, MapButton button)
{
    Effect fx;
    const int e = cell(EventLayer, c);
    if (button == MapButton::Right && e < 0) {
        // When all 200 indexes are used on the event layer, the right click does nothing.
        const int free = smallestFreeEventIndex(map());
        if (free < 0)
            return fx;
        // withEvents is set because initNewEvent writes event words as well as the cell.
        beginEdit({cellRect(c)}, true);
        setCell(EventLayer, c, free);
        initNewEvent(events(), free, c.x(), c.y());
        endEdit();
    } else if (button == MapButton::Left && e >= 0) {
        m_selectedCell = c;
        m_selectedIndex = e;
        fx.eventSelected = true;
    }
    return fx;
}

SceneEditModel::Effect SceneEditModel::placeAt(QPoint c)
{
    Effect fx;
    if (m_layer == AllLayersOp && m_blockHeld) {
        beginEdit({blockTarget(c)});
        // The event layer is left out, so an all-layers stamp never moves event markers.
        stampBlock(map(), m_block, c, {Ground, Building, Air, BuildingHeight, AirHeight});
    } else if (pictureLayer() && m_picture >= 0) {
        beginEdit({cellRect(c)});
        // Pictures are stored doubled: picture 7 is written as 14, and pictureOf halves it back.
        setCell(m_layer, c, m_picture * 2);
    } else if (pictureLayer() && m_blockHeld) {
        beginEdit({blockTarget(c)});
        stampBlock(map(), m_block, c, {m_layer});
    } else {
        return fx;
    }
    endEdit();
    fx.panel = true;
    return fx;
}

SceneEditModel::Effect SceneEditModel::mouseDown(QPoint c, MapButton button)
{
    if (!hasScene())
        return {};
    if (deleteMode)
        return inside(c) ? deleteAt(c) : Effect{};
    if (m_layer == EventLayer)
        return inside(c) ? eventLayerDown(c, button) : Effect{};
    // On elevation layers a press starts a drag from any cell, even one outside the scene, and
    // drops the previous selection.
    if (elevationLayer()) {
        m_elevationSelection = false;
        m_dragStart = c;
        m_mouseHeld = true;
        return {};
    }
    if (!inside(c))
        return {};
    if (button == MapButton::Right)
        return placeAt(c);
    // mouseUp ignores the release in NoLayer mode, so there the press only marks the drag start
    // and asks for a redraw.
    if (button == MapButton::Left && (m_layer == NoLayer || pictureLayer() || m_layer == AllLayersOp)) {
        m_mouseHeld = true;
        m_dragStart = c;
        redrawRequested = true;
    }
    return {};
}

QPoint SceneEditModel::clamped(QPoint c) const
{
    const Tmap& m = m_scenes.map[size_t(m_scene)];
    // Drags that end outside the scene snap to its edge. For example, on a 64-by-64 scene (70, -3)
    // becomes (63, 0).
    return QPoint(std::clamp(c.x(), 0, m.x - 1), std::clamp(c.y(), 0, m.y - 1));
}

SceneEditModel::Effect SceneEditModel::releasePictureLayer(QPoint c)
{
    m_mouseHeld = false;
    // On a picture layer, a click that did not move picks that cell's picture. A drag, or any
    // release in all-layers mode, copies the block between the start and the clamped end.
    if (m_layer != AllLayersOp && c == m_dragStart) {
        m_picture = pictureOf(cell(m_layer, c));
        m_blockHeld = false;
    } else if (inside(m_dragStart)) {
        holdBlock(copyBlock(map(), m_dragStart, clamped(c)));
    }
    return {};
}

SceneEditModel::Effect SceneEditModel::releaseElevation(QPoint c, MapButton button)
{
    Effect fx;
    m_mouseHeld = false;
    if (c != m_dragStart && inside(m_dragStart)) {
        m_elevationEnd = clamped(c);
        m_elevationSelection = true;
    } else if (c == m_dragStart && inside(c)) {
        beginEdit({cellRect(c)});
        // A left click raises the cell by one and a right click lowers it. Any other button writes
        // the same value, so endEdit finds no change and keeps no edit.
        const int step = button == MapButton::Left ? 1 : button == MapButton::Right ? -1 : 0;
        setCell(m_layer, c, cell(m_layer, c) + step);
        fx.elevationShown = true;
        // The value is read back after the write, so it shows the 16-bit value actually stored.
        fx.elevation = cell(m_layer, c);
        endEdit();
    }
    return fx;
}

SceneEditModel::Effect SceneEditModel::mouseUp(QPoint c, MapButton button)
{
    if (!hasScene() || deleteMode)
        return {};
    if ((pictureLayer() || m_layer == AllLayersOp) && button == MapButton::Left)
        return releasePictureLayer(c);
    if (elevationLayer())
        return releaseElevation(c, button);
    return {};
}

bool SceneEditModel::assignElevation(int value)
{
    // Nothing is assigned while a drag is still held.
    if (!hasScene() || !elevationLayer() || m_mouseHeld)
        return false;
    if (hasElevationSelection()) {
        const QPoint a = m_dragStart, b = m_elevationEnd;
        // The two corners are normalised into one rectangle whatever way the drag went. For
        // example, start (5, 2) and end (1, 4) give the rectangle (1, 2) to (5, 4).
        beginEdit({QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                         QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))});
        for (const QPoint& c : iso::rectangleCells(m_dragStart, m_elevationEnd))
            setCell(m_layer, c, value);
    } else if (inside(m_dragStart)) {
        beginEdit({cellRect(m_dragStart)});
        setCell(m_layer, m_dragStart, value);
    } else {
        return false;
    }
    endEdit();
    return true;
}

std::array<int16_t, 11> SceneEditModel::eventWords(int index)
{
    std::array<int16_t, 11> w{};
    for (int i = 0; i < 11; ++i)
        w[size_t(i)] = eventWord(events(), index, i);
    return w;
}

void SceneEditModel::confirmEvent(const std::array<int, 11>& words)
{
    if (!hasScene() || m_layer != EventLayer)
        return;
    const QPoint target(words[eventword::X], words[eventword::Y]);
    // The marker leaves one cell for another, perhaps far away: two rectangles of one cell each.
    beginEdit({cellRect(m_selectedCell), cellRect(target)}, true);
    // The index is re-read from the old cell, which is cleared; the marker then moves to the
    // target.
    if (inside(m_selectedCell)) {
        m_selectedIndex = cell(EventLayer, m_selectedCell);
        setCell(EventLayer, m_selectedCell, -1);
    }
    m_selectedCell = target;
    // If the target lies outside the scene, the marker is removed and no words are written.
    if (inside(target) && m_selectedIndex >= 0) {
        setCell(EventLayer, target, m_selectedIndex);
        for (int w = 0; w < 11; ++w)
            setEventWord(events(), m_selectedIndex, w, int16_t(words[size_t(w)]));
    }
    endEdit();
}

int SceneEditModel::applyUndoSpin(int value)
{
    // For example, 5 becomes 10, and undoAmount becomes 11.
    value = std::clamp(value, 10, 100);
    m_undoAmount = value + 1;
    return value;
}

void SceneEditModel::importScene(Tmap read)
{
    // A scene keeps its shape: what it is read into was made in that shape.
    if (!hasScene() || read.x != map().x || read.y != map().y || layerCount(read) != layerCount(map()))
        return;
    // The whole scene and its event table are noted, because the import replaces every cell and
    // resets every event.
    beginEdit({QRect(0, 0, map().x, map().y)}, true);
    map() = std::move(read);
    resetEventTable(events());
    clearEventSelection();
    endEdit();
}
