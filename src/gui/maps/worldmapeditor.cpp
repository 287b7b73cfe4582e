// WorldMapEditor: opening, picture modes, the view timer, drawing and the mouse.
#include "gui/maps/worldmapeditor.h"
#include "core/model/fileio.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"

#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

using namespace mapshape;

WorldMapEditor::WorldMapEditor(AppServices& app, QWidget* parent)
    : MapEditorWindow(app, "WorldMapEditor", {"MMapMode", "main map"}, parent)
{
    // The controls are built, the unsaved-work tracker (which saves through writeMap) is set up
    // and the undo buttons are placed before open() runs.
    buildControls();
    trackUnsavedWork([this] { return writeMap(); });
    placeUndoButtons();
    open();
}

WorldMapEditor::~WorldMapEditor() = default;

bool WorldMapEditor::formCreate()
{
    QString error;
    // A palette that cannot be read stops the opening before any map is read.
    if (!gamePaletteReadable(m_app.ctx.config, &error)) {
        failed(QStringLiteral("大地图编辑器打开失败！原因是调色板设置失败，可能是调色板文件未找到。请检查游戏路径以及ini文件设置！"),
               QStringLiteral("main map palette"), error);
        return false;
    }
    // The palette is set before formResize, which builds the bitmaps with the same palette table.
    m_pictures.setPalette(m_app.ctx.pictures.paletteTable);
    formResize();
    openPictureMode();
    m_loadState.setLoaded(m_model.load(m_app.ctx.config, &error));
    if (!m_loadState.loaded()) {
        failed(QStringLiteral("大地图编辑器打开失败！地图文件数据错误或未找到。请检查游戏路径以及ini文件设置！"),
               QStringLiteral("reading the main map"), error);
        return false;
    }
    // As in the scene editor, a save batch is built from the map just read and compared with the
    // files on disk.
    FileBatch save;
    if (addMainMapSave(save, m_app.ctx.config, m_model.map()))
        m_loadState.checkDamage(save, m_app.ctx.config.run.gamepath, m_app.prompts);
    // Set only when every step above succeeded.
    MMapInitial = true;
    return true;
}

MapPictureKeys WorldMapEditor::pictureKeys() const
{
    return MapPictureKeys::mainMap(m_app.ctx.config);
}

void WorldMapEditor::applyMode(TMapEditMode mode)
{
    MMapEditMode = mode;
    // The bitmaps are rebuilt because the RLE setting is fixed when m_clean is set up.
    formResize();
    checkModeButton(m_modeChoice, mode);
}

// The bitmaps are (W + 400) x (H + 200) for an image of W x H.
void WorldMapEditor::formResize()
{
    // An 800 x 600 image gives a 1200 x 800 bitmap.
    const QSize bitmap = MainMapWindow::bitmapFor(m_mapImage->size());
    m_clean.setup(bitmap.width(), bitmap.height(), MMapEditMode == TMapEditMode::RLEMode, m_app.ctx.pictures.paletteTable);
    // The working image starts as a copy of the clean one; overlays are drawn only on the copy.
    m_working = m_clean.image().copy();
    m_model.redrawRequested = true;
}

MainMapWindow WorldMapEditor::viewWindow() const
{
    MainMapWindow w;
    // The scroll bar positions are the view's origin in the map.
    w.hs = m_horizontal->value();
    w.vs = m_vertical->value();
    w.bitmap = m_clean.image().size();
    return w;
}

void WorldMapEditor::layerChosen(int item)
{
    m_model.setOperatingLayer(item - 1);
    // The cells do not change, only the overlay for the new layer.
    m_overlayStale = true;
}

QPoint WorldMapEditor::anchorOf(QPoint cell) const
{
    return viewWindow().cellAnchor(cell);
}

QPoint WorldMapEditor::cellAt(QPoint pixel) const
{
    return viewWindow().cellAtImagePoint(pixel);
}

void WorldMapEditor::redraw()
{
    // Cleared before drawing, so a request made during the draw is kept for the next tick.
    m_model.redrawRequested = false;
    displayMmap(m_model.map(), m_pictures, m_clean, viewWindow());
    // The working copy is taken when the overlay is drawn again, right after.
    m_overlayStale = true;
}

void WorldMapEditor::viewTick()
{
    // `changed` is what followMouse reports and drives both the side panel and the overlay.
    const bool changed = followMouse();
    // After a redraw the overlay is drawn again at once rather than at the next move.
    if (m_model.redrawRequested)
        redraw();
    if (changed)
        updateMainSmallBmp(m_hovered);
    if (changed || m_overlayStale) {
        m_overlayStale = false;
        // A fresh copy of the clean image, so the old overlay does not stay on screen.
        m_working = m_clean.image().copy();
        showHoverOverlay();
    }
    showWorking();
}

// The remembered reference as the tool shows it beside a cell.
QString WorldMapEditor::referenceText()
{
    const QPoint ref = m_model.referenceToWrite();
    return QStringLiteral("(%1,%2)").arg(ref.x()).arg(ref.y());
}

HoverOverlay WorldMapEditor::hoverOverlay()
{
    const int layer = m_model.operatingLayer();
    const bool pictureLayer = layer >= MainMapEditModel::GroundOp && layer <= MainMapEditModel::BuildingOp;
    // While the mouse is held, an outline from the drag start shows only once the mouse has left
    // the start cell.
    if (m_model.mouseHeld())
        return m_hovered != m_model.dragStart() ? HoverOverlay::outline(m_model.dragStart()) : HoverOverlay{};
    // The checks run in a fixed priority: drag, current picture, reference text, held block.
    if (pictureLayer && m_model.currentPicture() >= 0)
        return HoverOverlay::pictureOf(m_model.currentPicture());
    if (layer == MainMapEditModel::ReferenceOp)
        return HoverOverlay::text(referenceText());
    if (m_model.blockHeld() && (pictureLayer || layer == MainMapEditModel::AllOp))
        return HoverOverlay::heldBlock(m_model.block(), layer == MainMapEditModel::AllOp ? -1 : layer, BlockKind::MainMap);
    return {};
}

void WorldMapEditor::updateMainSmallBmp(QPoint cell)
{
    // A cell outside the map leaves the panel as it was.
    if (!m_model.inside(cell))
        return;
    const int ground = m_model.cell(MainGround, cell);
    const int surface = m_model.cell(MainSurface, cell);
    const int building = m_model.cell(MainBuilding, cell);
    const QPoint ref = m_model.referenceOf(cell);
    // The fourth panel shows the building picture at the cell's reference, not at the cell itself.
    const int covering = pictureOf(m_model.cell(MainBuilding, ref));
    m_panelNumbers[0]->setText(QString::number(pictureOf(ground)));
    m_panelNumbers[1]->setText(QString::number(pictureOf(surface)));
    m_panelNumbers[2]->setText(QString::number(pictureOf(building)));
    m_panelNumbers[3]->setText(QStringLiteral("(%1,%2)").arg(ref.x()).arg(ref.y()));
    // A cell value of zero or less passes -1 in place of a picture number.
    showPanelPicture(m_panelImages[0], m_pictures, ground > 0 ? pictureOf(ground) : -1);
    showPanelPicture(m_panelImages[1], m_pictures, surface > 0 ? pictureOf(surface) : -1);
    showPanelPicture(m_panelImages[2], m_pictures, building > 0 ? pictureOf(building) : -1);
    showPanelPicture(m_panelImages[3], m_pictures, m_model.inside(ref) && covering >= 1 ? covering : -1);
}

void WorldMapEditor::mouseDown(QPoint at, Qt::MouseButton button)
{
    m_mouse = at;
    m_mapImage->setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(at);
    // Only a right click gets a reach; the patch is taken before mouseDown writes, so it holds the
    // old cells.
    const QRect reach = button == Qt::RightButton ? m_model.rightClickReach(cell) : QRect();
    MapPatch before = takePatch(m_model.map(), reach);
    const MainMapEditModel::Effect fx = m_model.mouseDown(cell, mapButton(button));
    // A step is recorded only when the model reports changed cells.
    if (!fx.changed.isEmpty())
        recordCells(std::move(before));
    if (fx.panel)
        updateMainSmallBmp(cell);
}

// A click that wrote what the cells already held is no step.
void WorldMapEditor::recordCells(MapPatch before)
{
    // `after` covers the same rectangle as `before`, so one can replace the other on undo and
    // redo.
    MapPatch after = takePatch(m_model.map(), before.rect);
    if (!keepChangedLayers(before, after))
        return;
    m_undo->record<MapPatch>(QStringLiteral("修改地图"), std::move(before), std::move(after),
                             [this](const MapPatch& cells) { showRestored(cells); });
}

void WorldMapEditor::showRestored(const MapPatch& cells)
{
    m_model.restore(cells);
    updateMainSmallBmp(m_hovered);
}

void WorldMapEditor::mouseUp(QPoint at, Qt::MouseButton button)
{
    const QPoint cell = cellAt(at);
    const MainMapEditModel::Effect fx = m_model.mouseUp(cell, mapButton(button));
    // The reference label is drawn on a fresh copy and the overlay is marked current, so the next
    // tick keeps the label until the mouse moves.
    m_overlayStale = true;
    if (fx.referenceShown) {
        m_working = m_clean.image().copy();
        drawCellLabel(cell, referenceText());
        m_overlayStale = false;
        showWorking();
    }
}

// The wheel moves the view up and down (with Shift, or a sideways wheel,
// left and right) by the system's lines per notch.
void WorldMapEditor::wheelTurned(QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    const int lines = QApplication::wheelScrollLines();
    const bool sideways = angleDelta.x() != 0 || (modifiers & Qt::ShiftModifier);
    // One notch is 120 units: with 3 lines per notch, a delta of +120 moves the bar 3 lines back;
    // a delta under 120 moves nothing.
    const int notches = (angleDelta.x() != 0 ? angleDelta.x() : angleDelta.y()) / 120;
    QScrollBar* bar = sideways ? m_horizontal : m_vertical;
    bar->setValue(bar->value() - notches * lines);
}

void WorldMapEditor::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = nullptr;
    int step = 0;
    switch (event->key()) {
    // Arrow keys move one step, PageUp and PageDown one page of the vertical bar.
    case Qt::Key_Left: bar = m_horizontal; step = -1; break;
    case Qt::Key_Right: bar = m_horizontal; step = 1; break;
    case Qt::Key_Up: bar = m_vertical; step = -1; break;
    case Qt::Key_Down: bar = m_vertical; step = 1; break;
    case Qt::Key_PageUp: bar = m_vertical; step = -m_vertical->pageStep(); break;
    case Qt::Key_PageDown: bar = m_vertical; step = m_vertical->pageStep(); break;
    // Other keys go to the base class unaccepted.
    default: QWidget::keyPressEvent(event); return;
    }
    bar->setValue(bar->value() + step);
    event->accept();
}

void WorldMapEditor::pictureDropped()
{
    if (m_model.operatingLayer() == MainMapEditModel::AllOp) {
        message(QStringLiteral("请选择其他图层再进行拖拽操作！"));
        return;
    }
    // A picture that does not fit changes nothing.
    if (!droppedPictureFits())
        return;
    // The dragged picture becomes the current picture, and the overlay shows it at the next tick.
    m_model.setCurrentPicture(m_app.draggedPicture);
    m_overlayStale = true;
    bringEditorToFront(this);
}
