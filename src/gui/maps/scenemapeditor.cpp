// SceneMapEditor: opening, picture modes, the two timers, drawing the views and the mouse.
#include "gui/maps/scenemapeditor.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneevents.h"
#include "core/maps/sceneview.h"
#include "core/model/inifile.h"
#include "gui/common/editorundo.h"
#include "core/records/ritemnames.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

// Order matters: buildControls makes the widgets formCreate fills, trackUnsavedWork must come
// before placeUndoButtons, which takes m_undo's actions, and before open; the animation timer
// starts only when open succeeded, since a failed window is already queued to close.
SceneMapEditor::SceneMapEditor(AppServices& app, QWidget* parent)
    : MapEditorWindow(app, "SceneMapEditor", {"SceneMode", "scene"}, parent)
{
    buildControls();
    trackUnsavedWork([this] { return writeSlot(); });
    placeUndoButtons();
    followUndoActions();
    m_animationTimer = new QTimer(this);
    // 100 ms steps through the hovered event's pictures in the panel, apart from the 25 ms view
    // timer.
    m_animationTimer->setInterval(100);
    connect(m_animationTimer, &QTimer::timeout, this, &SceneMapEditor::animationTick);
    if (open())
        m_animationTimer->start();
}

SceneMapEditor::~SceneMapEditor() = default;

bool SceneMapEditor::formCreate()
{
    m_pictures.setPalette(m_app.ctx.pictures.paletteTable);
    m_filling = true;
    for (const SaveSlot& slot : m_app.ctx.config.files.saveSlots)
        m_slotChoice->addItem(slot.RecordNote);
    // With no save slots nothing is selected (-1) rather than index 0 of an empty list.
    m_slotChoice->setCurrentIndex(m_app.ctx.config.files.saveSlots.empty() ? -1 : 0);
    m_filling = false;
    // Set up for RLE first; applyMode sets it up again for whichever mode openPictureMode settles
    // on.
    m_clean.setup(sceneViewSize.width(), sceneViewSize.height(), true, m_app.ctx.pictures.paletteTable);
    QString error;
    // Slot 0 is always read first, matching the first slot chosen in the box above.
    m_loadState.setLoaded(m_model.loadSlot(m_app.ctx.config, 0, &error));
    if (!m_loadState.loaded()) {
        failed(QStringLiteral("场景地图编辑器打开失败！场景文件错误或找不到！可能是游戏路径设置问题，或者ini配置问题！"),
               QStringLiteral("reading save slot 0"), error);
        // False makes open queue the close; ScenemapInitial stays false.
        return false;
    }
    checkDamage(0);
    fillSceneLabels();
    readUndoIni();
    {
        // Signals are blocked so setting the box runs no change handling.
        const QSignalBlocker block(m_undoLimit);
        m_undoLimit->setValue(m_model.undoAmount() - 1);  // shown within 10..100, undoAmount unchanged
    }
    // The undo keeps as many steps as the model allows.
    m_undo->setLimit(m_model.undoSteps());
    openPictureMode();
    redraw();
    showWorking();
    // Raised last: view ticks, mouse handlers and the animation do nothing until the whole form is
    // ready.
    ScenemapInitial = true;
    return true;
}

void SceneMapEditor::readUndoIni()
{
    const IniFile ini(m_app.ctx.config.iniPath);
    // 10 when the key is absent.
    m_model.setUndoAmount(ini.readInt(QStringLiteral("Run"), QStringLiteral("undoAmount"), 10));
}

void SceneMapEditor::writeUndoIni()
{
    IniFile::writeKey(m_app.ctx.config.iniPath, QStringLiteral("Run"), QStringLiteral("undoAmount"),
                      QString::number(m_model.undoAmount()));
}

void SceneMapEditor::fillSceneLabels()
{
    m_filling = true;
    m_sceneChoice->clear();
    for (int i = 0; i < m_model.sceneCount(); ++i)
        m_sceneChoice->addItem(rItemName(m_app.ctx.records, m_app.ctx.config.run.datacode, 3, i));
    m_sceneChoice->setCurrentIndex(m_model.scene());
    m_filling = false;
}

// After scenes came back or went with undo and redo: a scene added gets its
// number as "添加场景地图" gives it, and the shown scene is chosen.
void SceneMapEditor::showScenes()
{
    m_filling = true;
    // Extra items go from the end, then numbers pad the list: with 5 items and 7 scenes, "5" and
    // "6" are added.
    while (m_sceneChoice->count() > m_model.sceneCount())
        m_sceneChoice->removeItem(m_sceneChoice->count() - 1);
    while (m_sceneChoice->count() < m_model.sceneCount())
        m_sceneChoice->addItem(QString::number(m_sceneChoice->count()));
    m_sceneChoice->setCurrentIndex(m_model.scene());
    m_filling = false;
}

MapPictureKeys SceneMapEditor::pictureKeys() const
{
    return MapPictureKeys::scene(m_app.ctx.config);
}

void SceneMapEditor::applyMode(TMapEditMode mode)
{
    SceneEditMode = mode;
    // Rebuilt for the new mode, with the RLE flag true only in RLE mode; the request makes the
    // next view tick redraw.
    m_clean.setup(sceneViewSize.width(), sceneViewSize.height(), mode == TMapEditMode::RLEMode, m_app.ctx.pictures.paletteTable);
    checkModeButton(m_modeChoice, mode);
    m_model.redrawRequested = true;
}

QPoint SceneMapEditor::anchorOf(QPoint cell) const
{
    return viewCellAnchor(sceneViewSize, cell);
}

QPoint SceneMapEditor::cellAt(QPoint pixel) const
{
    return viewCellAt(sceneViewSize, pixel);
}

void SceneMapEditor::redraw()
{
    m_model.redrawRequested = false;
    SceneDrawOptions options;
    options.operatingLayer = m_model.operatingLayer();
    options.onlyOperatingLayer = m_model.onlyOperatingLayer;
    options.grid = m_model.showGrid;
    // A pass stops when a newer request arrives while it runs.
    options.overtaken = [this] { return m_model.redrawRequested; };
    static const Tmapevent noEvents;
    // Without a scene an empty map and no events are drawn, so the view is cleared.
    const SceneDrawResult r = m_model.hasScene()
        ? displaySceneMap(m_model.map(), m_model.events(), m_pictures, m_clean, options)
        : displaySceneMap(Tmap{}, noEvents, m_pictures, m_clean, options);
    // An overtaken pass keeps the previous event list; the request that overtook it makes the next
    // tick draw again.
    if (r.finished)
        m_eventsInUse = r.eventIndexesInUse;
    // Overlays go only on the working copy, so the clean image can wipe them.
    m_working = m_clean.image().copy();
}

void SceneMapEditor::viewTick()
{
    // Skipped while a mouse handler is running, so the model is not drawn mid-change.
    if (!ScenemapInitial || m_busy)
        return;
    // followMouse first, so m_hovered is current for both steps below.
    const bool changed = followMouse();
    if (m_model.redrawRequested) {
        redraw();
        drawElevationSelection();
        showWorking();
    }
    // On a new hovered cell the working copy restarts from the clean image, so the old overlay
    // goes before the panel, overlay and elevation outline are drawn, in that order.
    if (changed) {
        m_working = m_clean.image().copy();
        updateSmallImg(m_hovered);
        showHoverOverlay();
        drawElevationSelection();
        showWorking();
    }
}

void SceneMapEditor::drawElevationSelection()
{
    const int layer = m_model.operatingLayer();
    // On operating layers 4 and 5 the finished drag stays outlined once the button is up.
    if ((layer == 4 || layer == 5) && !m_model.mouseHeld() && m_model.hasElevationSelection())
        outlineRectangle(m_model.dragStart(), m_model.elevationEnd());
}

HoverOverlay SceneMapEditor::hoverOverlay()
{
    const int layer = m_model.operatingLayer();
    const bool pictureLayer = layer >= 0 && layer <= 2;
    // During a drag on those layers and on 0 to 2 the outline appears only after the mouse leaves
    // the start cell.
    if ((pictureLayer || layer == 4 || layer == 5) && m_model.mouseHeld() && m_hovered != m_model.dragStart())
        return HoverOverlay::outline(m_model.dragStart());
    if (pictureLayer && !m_model.mouseHeld() && !m_model.deleteMode) {
        const int picture = m_model.currentPicture();
        // Picture 0 is shown only on the ground layer; a 0 elsewhere, or a negative, falls through
        // to the held block.
        if (picture > 0 || (picture == 0 && layer == mapshape::Ground))
            return HoverOverlay::pictureOf(picture);
        // A held block shows its own layer here; all layers pass -1.
        if (m_model.blockHeld())
            return HoverOverlay::heldBlock(m_model.block(), layer, BlockKind::Scene);
    } else if (layer == SceneEditModel::AllLayersOp) {
        // All layers outline the drag even before it leaves its first cell.
        if (m_model.mouseHeld())
            return HoverOverlay::outline(m_model.dragStart());
        if (m_model.blockHeld())
            return HoverOverlay::heldBlock(m_model.block(), -1, BlockKind::Scene);
    }
    // Anything else shows nothing.
    return {};
}

void SceneMapEditor::updateSmallImg(QPoint cell)
{
    // Reset so the animation starts again from the new cell's first picture.
    m_animationCounter = 0;
    // A cell off the map leaves the panel as it was.
    if (!m_model.inside(cell))
        return;
    const int ground = m_model.cell(mapshape::Ground, cell);
    const int building = m_model.cell(mapshape::Building, cell);
    const int air = m_model.cell(mapshape::Air, cell);
    const int e = m_model.cell(mapshape::EventLayer, cell);
    // Only 0 to EventCount - 1 are events; a negative value means none.
    const bool hasEvent = e >= 0 && e < mapshape::EventCount;
    const int eventPicture = hasEvent ? pictureOf(eventWord(m_model.events(), e, eventword::StartPicture)) : -1;
    m_panelNumbers[0]->setText(QString::number(pictureOf(ground)));
    m_panelNumbers[1]->setText(QString::number(pictureOf(building)));
    m_panelNumbers[2]->setText(QString::number(pictureOf(air)));
    m_panelNumbers[3]->setText(QString::number(e >= 0 ? eventPicture : -1));
    // Ground shows any picture from 0 up, while building and air need a cell value above 0, as in
    // hoverOverlay.
    showPanelPicture(m_panelImages[0], m_pictures, pictureOf(ground) >= 0 ? pictureOf(ground) : -1);
    showPanelPicture(m_panelImages[1], m_pictures, building > 0 ? pictureOf(building) : -1);
    showPanelPicture(m_panelImages[2], m_pictures, air > 0 ? pictureOf(air) : -1);
    showPanelPicture(m_panelImages[3], m_pictures, hasEvent ? eventPicture : -1);
}

void SceneMapEditor::animationTick()
{
    if (!ScenemapInitial || !m_model.inside(m_hovered))
        return;
    const int e = m_model.cell(mapshape::EventLayer, m_hovered);
    if (e < 0 || e >= mapshape::EventCount)
        return;
    const int first = eventWord(m_model.events(), e, eventword::StartPicture);
    const int last = eventWord(m_model.events(), e, eventword::EndPicture);
    // An event with a single picture, or a reversed range, does not animate.
    if (first >= last)
        return;
    ++m_animationCounter;
    // With first and last pictures 50 and 52, the ticks show 51, 52, then 53 is past 52, so 50
    // shows and the counter restarts.
    int picture = pictureOf(first) + m_animationCounter;
    if (picture > pictureOf(last)) {
        picture = pictureOf(first);
        m_animationCounter = 0;
    }
    m_panelNumbers[3]->setText(QString::number(picture));
    showPanelPicture(m_panelImages[3], m_pictures, picture);
}

void SceneMapEditor::mouseDown(QPoint at, Qt::MouseButton button)
{
    if (!ScenemapInitial || m_busy)
        return;
    // Held while the model works, so view ticks and other mouse handlers wait it out.
    m_busy = true;
    // Stored so followMouse sees the press point even with no move before it.
    m_mouse = at;
    const QPoint cell = cellAt(at);
    const SceneEditModel::Effect fx = m_model.mouseDown(cell, mapButton(button));
    if (fx.panel)
        updateSmallImg(cell);
    if (fx.eventSelected)
        fillEventBoxes(m_model.selectedEventIndex());
    // Every press goes through recordEdit with this label.
    recordEdit(QStringLiteral("修改地图"));
    m_busy = false;
}

void SceneMapEditor::mouseUp(QPoint at, Qt::MouseButton button)
{
    // In delete mode a release does nothing.
    if (!ScenemapInitial || m_busy || m_model.deleteMode)
        return;
    m_busy = true;
    const int layer = m_model.operatingLayer();
    const SceneEditModel::Effect fx = m_model.mouseUp(cellAt(at), mapButton(button));
    // For picture layers and all layers the working copy restarts from the clean image, so the
    // drag outline goes at once.
    if ((layer >= 0 && layer <= 2) || layer == SceneEditModel::AllLayersOp) {
        m_working = m_clean.image().copy();
        showWorking();
    }
    if (fx.elevationShown)
        m_elevation->setText(QString::number(fx.elevation));
    // Every handled release goes through recordEdit under the elevation label, whatever the layer.
    recordEdit(QStringLiteral("修改海拔"));
    m_busy = false;
}

void SceneMapEditor::pictureDropped()
{
    // Ignored on all layers and for a picture from the other picture set.
    if (!ScenemapInitial || m_model.operatingLayer() == SceneEditModel::AllLayersOp || !droppedPictureFits())
        return;
    m_model.setCurrentPicture(m_app.draggedPicture);
    bringEditorToFront(this);
}

void SceneMapEditor::fillEventBoxes(int index)
{
    const auto words = m_model.eventWords(index);
    // The boxes show the first 11 words of the event.
    for (int i = 0; i < 11; ++i)
        m_eventWords[size_t(i)]->setText(QString::number(words[size_t(i)]));
}
