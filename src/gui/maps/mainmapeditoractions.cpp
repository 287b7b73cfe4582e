// TForm13: the buttons and the files.
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mainmapeditor.h"
#include "gui/maps/mainmapexporter.h"

#include <QComboBox>
#include <QDialog>

namespace {

const ModuleFiles mainModules{QStringLiteral("Main Map Module files (*.mmd)|*.mmd"), moduleext::Main,
                              BlockKind::MainMap, QStringLiteral("main map block")};

} // namespace

void TForm13::save()
{
    if (writeMap())
        message(QStringLiteral("保存大地图成功！"));
}

bool TForm13::writeMap()
{
    return writeFiles([this](QString* error) { return SaveMainMap(m_app.ctx.config, m_model.map(), error); },
                      QStringLiteral("saving the main map"));
}

// The export dialog runs modally over the editor, so the map and the
// pictures it draws from stay as they are while it works.
void TForm13::exportMap()
{
    QDialog* dialog = m_app.keptForm ? m_app.keptForm(QStringLiteral("TForm93")) : nullptr;
    if (auto* exporter = dynamic_cast<MainMapExporter*>(dialog))
        exporter->exportMap(m_model.map(), m_pictures);
}

void TForm13::importBlock()
{
    Tmap block;
    if (!readModule(mainModules, mapshape::MainLayers, block))
        return;
    m_model.importBlock(std::move(block));
    const QSignalBlocker blocker(m_layerChoice);  // the imported block stays held
    m_layerChoice->setCurrentIndex(MainMapEditModel::AllOp + 1);
    m_overlayStale = true;
}

void TForm13::exportBlock()
{
    const bool allLayers = m_model.operatingLayer() == MainMapEditModel::AllOp;
    if (exportModule(mainModules, allLayers, m_model.blockHeld() ? &m_model.block() : nullptr))
        m_model.forgetDrag();
}
