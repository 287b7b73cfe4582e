// BattleMapEditor: opening, picture modes, the view timer, drawing and the mouse.
#include "gui/maps/battlemapeditor.h"
#include "core/model/fileio.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/maps/sceneview.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mapimagewidget.h"

#include <QPushButton>
#include <QComboBox>
#include <QLabel>

// The controls and undo buttons are built first and open() comes last, so they exist before
// anything opening does. Unsaved work is written through writeFields, the same writer as the save
// button but without the success message.
BattleMapEditor::BattleMapEditor(AppServices& app, QWidget* parent)
    : MapEditorWindow(app, "BattleMapEditor", {"WarMode", "battle map"}, parent)
{
    buildControls();
    trackUnsavedWork([this] { return writeFields(); });
    placeUndoButtons();
    open();
}

BattleMapEditor::~BattleMapEditor() = default;

bool BattleMapEditor::formCreate()
{
    QString error;
    // A palette that cannot be read is reported but does not stop the opening. Only a failed field
    // load below makes formCreate return false.
    if (!gamePaletteReadable(m_app.ctx.config, &error))
        failed(QStringLiteral("调色板设置失败！"), QStringLiteral("battle map palette"), error);
    m_pictures.setPalette(m_app.ctx.pictures.paletteTable);
    // The clean canvas starts at the battle view size with the RLE setup (true). applyMode sets it
    // up again for whichever mode is chosen.
    m_clean.setup(warViewSize.width(), warViewSize.height(), true, m_app.ctx.pictures.paletteTable);
    m_loadState.setLoaded(m_model.load(m_app.ctx.config, &error));
    if (!m_loadState.loaded()) {
        failed(QStringLiteral("战斗地图编辑器打开失败！原因可能是贴图或地图文件错误或不存在！请检查游戏路径设置，以及ini文件设置！"),
               QStringLiteral("reading the battle fields"), error);
        return false;
    }
    FileBatch save;
    // checkDamage runs only when a save batch for the loaded fields could be built; it gets that
    // batch and the game path.
    if (addWarFieldsSave(save, m_app.ctx.config, m_model.fields()))
        m_loadState.checkDamage(save, m_app.ctx.config.run.gamepath, m_app.prompts);
    // The field list is filled before the first redraw. WarmapInitial is set last, and the timer,
    // mouse and drop handlers return while it is false, so none of them runs against a half-opened
    // editor.
    fillFieldNumbers();
    openPictureMode();
    redraw();
    showWorking();
    WarmapInitial = true;
    return true;
}

MapPictureKeys BattleMapEditor::pictureKeys() const
{
    return MapPictureKeys::war(m_app.ctx.config);
}

void BattleMapEditor::applyMode(TMapEditMode mode)
{
    WarEditMode = mode;
    // Only the RLE mode passes true to the canvas setup. The mode button is checked without
    // running its handler. The redraw is left to the next timer tick through redrawRequested.
    m_clean.setup(warViewSize.width(), warViewSize.height(), mode == TMapEditMode::RLEMode, m_app.ctx.pictures.paletteTable);
    checkModeButton(m_modeChoice, mode);
    m_model.redrawRequested = true;
}

void BattleMapEditor::fillFieldNumbers()
{
    // m_filling makes fieldChosen ignore the index changes that clear() and addItem cause. An
    // index of -1 leaves nothing selected when the model has no field.
    m_filling = true;
    m_fieldChoice->clear();
    for (int i = 0; i < m_model.fieldCount(); ++i)
        m_fieldChoice->addItem(QString::number(i));
    m_fieldChoice->setCurrentIndex(m_model.hasField() ? m_model.field() : -1);
    m_filling = false;
}

// A chosen field is drawn at once.
void BattleMapEditor::fieldChosen(int field)
{
    // Index changes made while the list is refilled are not choices.
    if (m_filling)
        return;
    m_model.selectField(field);
    redraw();
    showWorking();
}

void BattleMapEditor::layerChosen(int item)
{
    // The list's first item "未选择" is index 0, so the model's layer is the item minus one: "未选择"
    // gives -1 and "地面" gives 0.
    m_model.setOperatingLayer(item - 1);
}

QPoint BattleMapEditor::anchorOf(QPoint cell) const
{
    return viewCellAnchor(warViewSize, cell);
}

QPoint BattleMapEditor::cellAt(QPoint pixel) const
{
    return viewCellAt(warViewSize, pixel);
}

void BattleMapEditor::redraw()
{
    // The flag is cleared before drawing, and drawWarField reads it through the callback. A
    // request made during the draw therefore stays set for the next tick.
    m_model.redrawRequested = false;
    drawWarField(m_model.map(), m_pictures, m_clean, [this] { return m_model.redrawRequested; });
    // Overlays are drawn on this copy, so the clean canvas stays unmarked for the next hover.
    m_working = m_clean.image().copy();
}

void BattleMapEditor::viewTick()
{
    if (!WarmapInitial)
        return;
    // A pending redraw is done even when the hover has not changed. Only a reported change
    // rebuilds the working image, the cell panel and the overlay.
    const bool changed = followMouse();
    if (m_model.redrawRequested) {
        redraw();
        showWorking();
    }
    if (!changed)
        return;
    m_working = m_clean.image().copy();
    updateWarSmallImg(m_hovered);
    showHoverOverlay();
    showWorking();
}

HoverOverlay BattleMapEditor::hoverOverlay()
{
    const int layer = m_model.operatingLayer();
    const int picture = m_model.currentPicture();
    // While the mouse is held on a cell other than the drag start, the outline from the drag start
    // takes precedence over any picture or block.
    if (m_model.mouseHeld() && m_hovered != m_model.dragStart())
        return HoverOverlay::outline(m_model.dragStart());
    // Picture 0 is shown only on the ground layer. A held block shows with its own layer on ground
    // or building, and with -1 when all layers are operated.
    if (picture > 0 || (picture == 0 && layer == WarEditModel::GroundOp))
        return HoverOverlay::pictureOf(picture);
    if (m_model.blockHeld() && (layer == WarEditModel::GroundOp || layer == WarEditModel::BuildingOp))
        return HoverOverlay::heldBlock(m_model.block(), layer, BlockKind::War);
    if (m_model.blockHeld() && layer == WarEditModel::AllOp)
        return HoverOverlay::heldBlock(m_model.block(), -1, BlockKind::War);
    return {};
}

void BattleMapEditor::updateWarSmallImg(QPoint cell)
{
    // Cells outside the model are ignored. Layer 0 is ground and layer 1 is building.
    if (!m_model.inside(cell))
        return;
    const int ground = m_model.cell(0, cell);
    const int building = m_model.cell(1, cell);
    m_panelNumbers[0]->setText(QString::number(pictureOf(ground)));
    m_panelNumbers[1]->setText(QString::number(pictureOf(building)));
    // The ground picture is drawn whenever pictureOf gives 0 or more. The building picture is
    // drawn only when the raw cell value is 1 or more, so a building value of 0 leaves that panel
    // white.
    showPanelPicture(m_panelImages[0], m_pictures, pictureOf(ground) >= 0 ? pictureOf(ground) : -1);
    showPanelPicture(m_panelImages[1], m_pictures, building >= 1 ? pictureOf(building) : -1);
}

void BattleMapEditor::mouseDown(QPoint at, Qt::MouseButton button)
{
    if (!WarmapInitial)
        return;
    m_mouse = at;
    const QPoint cell = cellAt(at);
    // Only a right click has a reach. The cells it may write are copied before the model changes
    // them, so the step can be undone.
    const QRect reach = button == Qt::RightButton ? m_model.rightClickReach(cell) : QRect();
    MapPatch before = takePatch(m_model.map(), reach);
    const WarEditModel::Effect fx = m_model.mouseDown(cell, mapButton(button));
    // Edits are drawn at once.
    if (!fx.changed.isEmpty()) {
        // recordCells compares this copy with the cells after the edit.
        recordCells(std::move(before));
        redraw();
        showWorking();
    }
    // The panel follows the clicked cell whenever the model asks for it, even when no cell
    // changed.
    if (fx.panel)
        updateWarSmallImg(cell);
}

void BattleMapEditor::mouseUp(QPoint at, Qt::MouseButton button)
{
    // Only the left button is passed on to the model. The working image is then reset to the clean
    // one, which drops any drag outline.
    if (!WarmapInitial || button != Qt::LeftButton)
        return;
    m_model.mouseUp(cellAt(at), MapButton::Left);
    m_working = m_clean.image().copy();
    showWorking();
}

void BattleMapEditor::pictureDropped()
{
    // A dropped picture is refused while all layers are operated or when droppedPictureFits says
    // no. Otherwise it becomes the current picture and the editor comes to the front.
    if (!WarmapInitial || m_model.operatingLayer() == WarEditModel::AllOp || !droppedPictureFits())
        return;
    m_model.setCurrentPicture(m_app.draggedPicture);
    bringEditorToFront(this);
}
