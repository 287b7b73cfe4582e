// SceneMapEditor: the slot and scene lists, the buttons, the files and the history.
#include "gui/maps/scenemapeditor.h"
#include "gui/common/dialogfolders.h"
#include "core/model/integertext.h"
#include "core/model/fileio.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneevents.h"
#include "gui/common/editorundo.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Shared by exportBlock and importBlock, so both use the same file filter, module extension, block
// kind and folder key.
const ModuleFiles sceneModules{QStringLiteral("Scene Module files (*.smd)|*.smd"), moduleext::Scene, BlockKind::Scene,
                               QStringLiteral("block")};

} // namespace

// Unsaved changes of the old slot are saved or given up first (a cancel
// keeps the old slot on show). A slot that fails to read leaves no scene,
// and saving is refused until a slot loads.
void SceneMapEditor::slotChosen(int slot)
{
    // m_filling is set whenever this code moves the combo box itself, so that change is ignored
    // here; -1 comes from a cleared combo box.
    if (m_filling || slot < 0)
        return;
    // False means the question was cancelled: the combo box goes back to m_shownSlot while
    // m_filling is set, so this handler returns at once instead of reading the old slot again.
    if (!m_undo->settleBeforeReplacing()) {
        m_filling = true;
        m_slotChoice->setCurrentIndex(m_shownSlot);
        m_filling = false;
        return;
    }
    QString error;
    // The loaded flag set here is what readFailed() and the refusal to save both read.
    m_loadState.setLoaded(m_model.loadSlot(m_app.ctx.config, slot, &error));
    if (!m_loadState.loaded())
        failed(QStringLiteral("读取该进度的场景文件失败！"), QStringLiteral("reading save slot %1").arg(slot), error);
    else
        checkDamage(slot);
    // Set even when reading failed, so writeSlot and later moves of the combo box refer to the
    // slot now chosen.
    m_shownSlot = slot;
    // Called only after the model holds the new slot's scenes.
    m_undo->resetAfterLoad();
    fillSceneLabels();
    m_model.redrawRequested = true;
}

// What saving the slot unchanged would write, against the files just read.
void SceneMapEditor::checkDamage(int slot)
{
    // A batch built as for a real save; loadState compares it with the files under the game path
    // only when it could be built.
    FileBatch save;
    if (addSceneSlotSave(save, m_app.ctx.config, slot, m_model.scenes(), m_model.eventFile()))
        m_loadState.checkDamage(save, m_app.ctx.config.run.gamepath, m_app.prompts);
}

void SceneMapEditor::sceneChosen(int scene)
{
    // Same guard as slotChosen: a refill or a cleared list changes nothing.
    if (m_filling || scene < 0)
        return;
    m_model.selectScene(scene);
}

void SceneMapEditor::syncOperatingLayerPanels()
{
    // Operating layers are combo indexes minus one: 3 is "事件层", 4 and 5 are "建筑海拔" and "空中海拔"; any
    // other layer hides both panels.
    const int layer = m_model.operatingLayer();
    m_eventPanel->setVisible(layer == 3);
    m_elevationPanel->setVisible(layer == 4 || layer == 5);
}

void SceneMapEditor::layerChosen(int item)
{
    // "未选择" at index 0 becomes -1, "事件层" at index 4 becomes 3.
    m_model.setOperatingLayer(item - 1);
    syncOperatingLayerPanels();
}

void SceneMapEditor::undoLimitChanged(int value)
{
    // The limit given to the history is the model's undoSteps() rather than the raw spin value, so
    // the history, the model and the ini file hold the same number.
    m_model.applyUndoSpin(value);
    writeUndoIni();
    m_undo->setLimit(m_model.undoSteps());
}

// An edit that wrote what the scene already held is no step.
void SceneMapEditor::recordEdit(const QString& text)
{
    std::optional<SceneEditModel::Edit> edit = m_model.takeEdit();
    if (!edit)
        return;
    // Copied before the move, because the lambda must still know the edited scene after `edit` is
    // gone.
    const int scene = edit->scene;
    m_undo->record<ScenePiece>(text, std::move(edit->before), std::move(edit->after),
                               [this, scene](const ScenePiece& piece) { showRestored(scene, piece); });
}

// Undoing or redoing an edit of another scene shows that scene.
void SceneMapEditor::showRestored(int scene, const ScenePiece& piece)
{
    // The restore goes into `scene` whatever scene is shown; showScenes then brings the lists and
    // view in line and the side panel is refreshed for the hovered cell.
    m_model.restore(scene, piece);
    showScenes();
    updateSmallImg(m_hovered);
}

// `before` is the end of the lists from where the change begins, taken before it.
void SceneMapEditor::recordSceneList(const QString& text, SceneEditModel::ListEnd before)
{
    // `after` starts from the same scene and table counts as `before`, so both ends cover the same
    // part of the lists and putListEnd can swap one for the other.
    SceneEditModel::ListEnd after = m_model.listEnd(before.scenesBefore, before.tablesBefore);
    m_undo->record<SceneEditModel::ListEnd>(text, std::move(before), std::move(after),
                                            [this](const SceneEditModel::ListEnd& end) {
                                                m_model.putListEnd(end);
                                                showScenes();
                                            });
}

void SceneMapEditor::addScene()
{
    // Taken at the current sizes, before the new scene exists, so `before` ends where the list
    // ends now.
    SceneEditModel::ListEnd before = m_model.listEnd(m_model.scenes().map.size(), m_model.eventFile().mapevent.size());
    if (!m_model.addScene()) {
        failed(QStringLiteral("添加失败"), QStringLiteral("adding a scene"), QStringLiteral("no scene is on show to copy"));
        return;
    }
    recordSceneList(QStringLiteral("添加场景地图"), std::move(before));
    // The new item is the new last index: with 5 scenes after adding, it reads "4".
    m_sceneChoice->addItem(QString::number(m_model.sceneCount() - 1));
    message(QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
}

void SceneMapEditor::deleteLastScene()
{
    // -1 when the list is empty.
    const int last = m_model.sceneCount() - 1;
    if (last < 0) {
        failed(QStringLiteral("删除失败！"), QStringLiteral("deleting the last scene"), QStringLiteral("there is no scene"));
        return;
    }
    // Moving the selection first fires sceneChosen with the previous scene; with only scene 0
    // left, -1 is passed and sceneChosen ignores it.
    if (m_sceneChoice->currentIndex() == last)
        m_sceneChoice->setCurrentIndex(last - 1);
    const size_t tables = m_model.eventFile().mapevent.size();
    // The end starts at the last scene and, when there is one, at the last event table; with no
    // tables it starts at 0 rather than wrapping the unsigned count below zero.
    SceneEditModel::ListEnd before = m_model.listEnd(size_t(last), tables > 0 ? tables - 1 : 0);
    m_model.deleteLastScene();
    recordSceneList(QStringLiteral("删除最后地图"), std::move(before));
    // The removal must not reach sceneChosen, which already followed the earlier index change.
    m_filling = true;
    m_sceneChoice->removeItem(last);
    m_filling = false;
    m_model.redrawRequested = true;
    message(QStringLiteral("删除最后一个场景成功！"));
}

void SceneMapEditor::save()
{
    if (writeSlot())
        message(QStringLiteral("保存成功！"));
}

// The scenes go back to the slot they were read from.
bool SceneMapEditor::writeSlot()
{
    // Writes to m_shownSlot, the slot the scenes were read from.
    const auto write = [this](QString* error) {
        return saveSceneSlot(m_app.ctx.config, m_shownSlot, m_model.scenes(), m_model.eventFile(), error);
    };
    return writeFiles(write, QStringLiteral("saving save slot %1").arg(m_shownSlot));
}

void SceneMapEditor::importScene()
{
    // Importing and exporting a scene both need a scene on show.
    if (!m_model.hasScene())
        return;
    m_busy = true;
    const QString path = DialogFolders(m_app.prompts, m_app.ctx.config).openFile(QStringLiteral("map"), QString(), QStringLiteral("Map files (*.Map)|*.Map|All files (*.*)|*.*"));
    QString error;
    if (!path.isEmpty()) {
        if (!QFileInfo::exists(path))
            failed(QStringLiteral("文件不存在！"), QStringLiteral("importing a scene"), path + QStringLiteral(" does not exist"));
        else if (Tmap read = m_model.map(); !readSceneExchange(path, read, &error))  // the scene's shape, the file's cells
            failed(QStringLiteral("地图错误！"), QStringLiteral("importing a scene"), error);
        else
            m_model.importScene(std::move(read));
    }
    // Reached on every path: a cancelled dialog or a failed read changes nothing, and recordEdit
    // records nothing for an edit that changed nothing.
    recordEdit(QStringLiteral("导入场景"));
    m_busy = false;
}

void SceneMapEditor::exportScene()
{
    if (!m_model.hasScene())
        return;
    m_busy = true;
    const QString name = DialogFolders(m_app.prompts, m_app.ctx.config).saveFile(QStringLiteral("map"), QString(), QStringLiteral("Map files (*.Map)|*.Map"));
    QString error;
    if (!name.isEmpty() && !writeSceneExchange(name, m_model.map(), nullptr, &error))
        failed(QStringLiteral("保存失败！"), QStringLiteral("exporting a scene"), error);
    m_busy = false;
}

void SceneMapEditor::exportBlock()
{
    m_busy = true;
    // The held block goes out only when one is held; otherwise null is passed.
    const bool allLayers = m_model.operatingLayer() == SceneEditModel::AllLayersOp;
    // The drag is forgotten only after a successful export.
    if (exportModule(sceneModules, allLayers, m_model.blockHeld() ? &m_model.block() : nullptr))
        m_model.forgetDrag();
    m_busy = false;
}

void SceneMapEditor::importBlock()
{
    m_busy = true;
    Tmap block;
    // Without a scene the block is read with 6 layers.
    if (readModule(sceneModules, m_model.hasScene() ? layerCount(m_model.map()) : 6, block)) {
        m_model.holdBlock(block);
        // Combo indexes are layers plus one; setting the index runs layerChosen, which also
        // updates the side panels.
        m_layerChoice->setCurrentIndex(SceneEditModel::AllLayersOp + 1);
    }
    m_model.forgetDrag();
    m_busy = false;
}

bool SceneMapEditor::readBoxes(std::initializer_list<QLineEdit*> boxes, std::vector<int>& out)
{
    // Stops at the first box that is not an integer and shows its text; `out` then holds only the
    // earlier values, which callers ignore on false.
    out.clear();
    for (QLineEdit* box : boxes) {
        int32_t v = 0;
        if (!parseValueInteger(box->text().trimmed(), v)) {
            message(notAnIntegerMessage(box->text()));
            return false;
        }
        out.push_back(v);
    }
    return true;
}

void SceneMapEditor::assignElevation()
{
    std::vector<int> value;
    const int layer = m_model.operatingLayer();
    // Only on the two elevation layers, not during a mouse drag, and only for a whole number.
    if ((layer != 4 && layer != 5) || m_model.mouseHeld() || !readBoxes({m_elevation}, value))
        return;
    // Safe because readBoxes returned true for exactly one box.
    m_model.assignElevation(value[0]);
    recordEdit(QStringLiteral("修改海拔"));
}

void SceneMapEditor::confirmEvent()
{
    if (m_model.operatingLayer() != 3)
        return;
    std::vector<int> values;
    if (!readBoxes({m_eventWords[0], m_eventWords[1], m_eventWords[2], m_eventWords[3], m_eventWords[4],
                    m_eventWords[5], m_eventWords[6], m_eventWords[7], m_eventWords[8], m_eventWords[9],
                    m_eventWords[10]}, values))
        return;
    // Eleven boxes were read, so all eleven words are filled.
    std::array<int, 11> words{};
    std::copy(values.begin(), values.end(), words.begin());
    m_model.confirmEvent(words);
    recordEdit(QStringLiteral("修改事件"));
    // Drawn at once rather than at the next timer tick, so the changed event shows immediately.
    redraw();
    showWorking();
}

void SceneMapEditor::showCell(int slot, int scene, int layer, QPoint cell)
{
    // The slot must be one of the combo box's items.
    if (slot < 0 || slot >= m_slotChoice->count())
        return;
    // When the question about unsaved changes is cancelled, m_shownSlot keeps the old slot and the
    // check below stops here.
    m_slotChoice->setCurrentIndex(slot);  // slotChosen reads it
    // The scene is checked against the slot that is now loaded.
    if (m_shownSlot != slot || scene < 0 || scene >= m_model.sceneCount())
        return;
    m_sceneChoice->setCurrentIndex(scene);
    m_model.selectScene(scene);
    m_layerChoice->setCurrentIndex(layer + 1);
    scrollToCell(cell);
    m_model.redrawRequested = true;
}

void SceneMapEditor::showSceneEvent(int slot, int scene, int event)
{
    QPoint at(-1, -1);
    // Layer 3 is the event layer.
    showCell(slot, scene, 3, at);
    // Stops when the slot was not changed or the scene is not shown.
    if (m_shownSlot != slot || m_model.scene() != scene)
        return;
    const Tmap& map = m_model.scenes().map[size_t(scene)];
    // Searches row by row and stops at the first cell whose event layer holds `event`: with the
    // event at (2,0) and (0,1), (2,0) is chosen.
    for (int y = 0; y < map.y && at.x() < 0; ++y)
        for (int x = 0; x < map.x && at.x() < 0; ++x)
            if (m_model.cell(3, QPoint(x, y)) == event)
                at = QPoint(x, y);
    // When no cell holds the event, the view stays where showCell left it.
    if (at.x() >= 0)
        scrollToCell(at);
}
