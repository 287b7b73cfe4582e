// TForm13: the buttons and the files.
#include "core/maps/exchangefiles.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/mapshapes.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"
#include "gui/maps/mainmapeditor.h"
#include "gui/maps/mapeditorparts.h"
#include "gui/maps/mainmapexporter.h"

#include <QComboBox>
#include <QDialog>

void TForm13::message(const QString& text)
{
    m_app.prompts.message(text);
}

// Logs why `what` failed beside the message the user sees.
void TForm13::failed(const QString& text, const QString& what, const QString& reason)
{
    qCWarning(lcMaps).noquote() << what << ":" << reason;
    message(text);
}

void TForm13::choosePictures()
{
    openPictureChooser(m_app, MMapEditMode, MapPictureKeys::mainMap(m_app.ctx.config));
}

void TForm13::save()
{
    if (writeMap())
        message(QStringLiteral("保存大地图成功！"));
}

bool TForm13::writeMap()
{
    if (!m_loadState.allowSave(m_app.prompts))
        return false;
    QString error;
    if (!SaveMainMap(m_app.ctx.config, m_model.map(), &error)) {
        failed(QStringLiteral("保存失败！"), QStringLiteral("saving the main map"), error);
        return false;
    }
    m_undo->markSaved();
    return true;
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
    const QString path = m_app.prompts.openFile(
        QString(), QString(), QStringLiteral("Main Map Module files (*.mmd)|*.mmd|All files (*.*)|*.*"));
    if (path.isEmpty())
        return;
    Tmap block;
    QString error;
    if (!ReadModuleFile(path, mapshape::MainLayers, block, &error)) {
        failed(QStringLiteral("地图错误！"), QStringLiteral("importing a main map block"), error);
        return;
    }
    m_model.importBlock(std::move(block));
    const QSignalBlocker blocker(m_layerChoice);  // the imported block stays held
    m_layerChoice->setCurrentIndex(MainMapEditModel::AllOp + 1);
    m_overlayStale = true;
}

void TForm13::exportBlock()
{
    if (m_model.operatingLayer() != MainMapEditModel::AllOp) {
        message(QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        return;
    }
    const QString name = m_app.prompts.saveFile(QString(), QString(), QStringLiteral("Main Map Module files (*.mmd)|*.mmd"));
    if (!name.isEmpty() && m_model.blockHeld()) {
        const QImage preview = blockPreviewPicture(m_model.block(), m_pictures, m_app.ctx.pictures.paletteTable, BlockKind::MainMap);
        QString error;
        if (!WriteModuleFile(name, moduleext::Main, m_model.block(), preview, nullptr, &error))
            failed(QStringLiteral("保存失败！"), QStringLiteral("exporting a main map block"), error);
    }
    m_model.forgetDrag();
}
