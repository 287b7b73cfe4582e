// WorldMapEditor: the buttons and the files.
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "gui/common/editorundo.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/worldmapexporter.h"

#include <QComboBox>
#include <QDialog>
#include <QScrollBar>

namespace {

// The filter, extension, block kind and description that readModule and exportModule use for
// main-map block files.
const ModuleFiles mainModules{QStringLiteral("Main Map Module files (*.mmd)|*.mmd"), moduleext::Main,
                              BlockKind::MainMap, QStringLiteral("main map block")};

} // namespace

void WorldMapEditor::save()
{
    // The success message appears only when writeMap returned true.
    if (writeMap())
        message(QStringLiteral("保存大地图成功！"));
}

bool WorldMapEditor::writeMap()
{
    // writeFiles runs the lambda, which gives saveMainMap an error string to fill; its return
    // value becomes writeMap's result.
    return writeFiles([this](QString* error) { return saveMainMap(m_app.ctx.config, m_model.map(), error); },
                      QStringLiteral("saving the main map"));
}

// The export dialog runs modally over the editor, so the map and the
// pictures it draws from stay as they are while it works.
void WorldMapEditor::exportMap()
{
    QDialog* dialog = m_app.keptFormNamed ? m_app.keptFormNamed(QStringLiteral("WorldMapExportDialog")) : nullptr;
    // The cast yields null when no kept form has that name or it is not a WorldMapExporter, and
    // the click then does nothing.
    if (auto* exporter = dynamic_cast<WorldMapExporter*>(dialog))
        exporter->exportMap(m_model.map(), m_pictures);
}

void WorldMapEditor::importBlock()
{
    Tmap block;
    // When readModule rejects the file, nothing in the model changes.
    if (!readModule(mainModules, mapshape::MainLayers, block))
        return;
    m_model.importBlock(std::move(block));
    const QSignalBlocker blocker(m_layerChoice);  // the imported block stays held
    // Combo items sit one above their layer numbers because item 0 is "未选择", so AllOp + 1 selects
    // "全部".
    m_layerChoice->setCurrentIndex(MainMapEditModel::AllOp + 1);
    // This draws the overlay again at the unchanged cell, so the imported block shows without a
    // mouse move.
    m_overlayStale = true;
}

void WorldMapEditor::exportBlock()
{
    const bool allLayers = m_model.operatingLayer() == MainMapEditModel::AllOp;
    // The held block is passed only when there is one; only a successful export drops the drag
    // state.
    if (exportModule(mainModules, allLayers, m_model.blockHeld() ? &m_model.block() : nullptr))
        m_model.forgetDrag();
}

void WorldMapEditor::showCell(int layer, QPoint cell)
{
    m_layerChoice->setCurrentIndex(layer + 1);
    // setCurrentIndex does not emit QComboBox::activated, so layerChosen is called directly.
    layerChosen(layer + 1);
    const Tmap& map = m_model.map();
    // centredOn works out the scroll values that put `cell` in the middle of an image of this size
    // on a map of map.x by map.y.
    const MainMapWindow w = MainMapWindow::centredOn(cell, m_clean.image().size(), map.x, map.y);
    m_horizontal->setValue(w.hs);
    m_vertical->setValue(w.vs);
    m_model.redrawRequested = true;
}
