// TForm12: the slot and scene lists, the buttons, the files and the history.
#include "gui/maps/scenemapeditor.h"
#include "core/maps/exchangefiles.h"
#include "core/maps/mapblocks.h"
#include "core/maps/mapfiles.h"
#include "core/maps/sceneevents.h"
#include "gui/maps/mapimagewidget.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>

void TForm12::message(const QString& text)
{
    m_app.prompts.message(text);
}

void TForm12::ComboBox1Select(int slot)
{
    if (m_filling || slot < 0)
        return;
    // Unsaved changes of the old slot are dropped without asking.
    if (!m_model.loadSlot(m_app.ctx, slot))
        message(QStringLiteral("场景地图编辑器打开失败！场景文件错误或找不到！可能是游戏路径设置问题，或者ini配置问题！"));
    fillSceneLabels();
    m_model.redrawRequested = true;
}

void TForm12::ComboBox2Select(int scene)
{
    if (m_filling || scene < 0)
        return;
    m_model.selectScene(scene);
}

void TForm12::syncOperatingLayerPanels()
{
    const int layer = m_model.operatingLayer();
    m_eventPanel->setVisible(layer == 3);
    m_elevationPanel->setVisible(layer == 4 || layer == 5);
}

void TForm12::ComboBox3Select(int item)
{
    m_model.setOperatingLayer(item - 1);
    syncOperatingLayerPanels();
}

void TForm12::SpinEdit1Change(int value)
{
    m_model.applyUndoSpin(value);
    writeundoini();
}

void TForm12::undo()
{
    m_model.undo();
}

void TForm12::redo()
{
    m_model.redo();
}

void TForm12::addScene()
{
    if (!m_model.addScene()) {
        message(QStringLiteral("添加失败"));
        return;
    }
    ComboBox2->addItem(QString::number(m_model.sceneCount() - 1));
    message(QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
}

void TForm12::deleteLastScene()
{
    const int last = m_model.sceneCount() - 1;
    if (last < 0) {
        message(QStringLiteral("删除失败！"));
        return;
    }
    if (ComboBox2->currentIndex() == last)
        ComboBox2->setCurrentIndex(last - 1);
    m_model.deleteLastScene();
    m_filling = true;
    ComboBox2->removeItem(last);
    m_filling = false;
    m_model.redrawRequested = true;
    message(QStringLiteral("删除最后一个场景成功！"));
}

void TForm12::choosePictures()
{
    if (!m_app.openEditor)
        return;
    const GameContext& ctx = m_app.ctx;
    if (SceneEditMode == TMapEditMode::RLEMode) {
        if (QWidget* viewer = m_app.openEditor(QStringLiteral("TForm3")))
            QMetaObject::invokeMethod(viewer, "showGroup", Q_ARG(QString, ctx.gameFile(ctx.SMAPIDX)),
                                      Q_ARG(QString, ctx.gameFile(ctx.SMAPGRP)));
        return;
    }
    const bool pack = SceneEditMode == TMapEditMode::IMZMode;
    if (QWidget* imz = m_app.openEditor(QStringLiteral("TImzForm")))
        QMetaObject::invokeMethod(imz, "showPack", Q_ARG(QString, ctx.gameFile(pack ? ctx.SMAPIMZ : ctx.SMAPPNGPATH)),
                                  Q_ARG(bool, pack));
}

void TForm12::save()
{
    SaveSceneSlot(m_app.ctx, ComboBox1->currentIndex(), m_model.scenes(), m_model.eventFile(), m_app.prompts);
}

void TForm12::importScene()
{
    if (!m_model.hasScene())
        return;
    m_busy = true;
    const QString path = m_app.prompts.openFile(QString(), QString(), QStringLiteral("Map files (*.Map)|*.Map|All files (*.*)|*.*"));
    if (!path.isEmpty()) {
        if (!QFileInfo::exists(path))
            message(QStringLiteral("文件不存在！"));
        else if (!readSceneExchange(path, m_model.map()))
            message(QStringLiteral("地图错误！"));
        else
            m_model.sceneImported();
    }
    m_busy = false;
}

void TForm12::exportScene()
{
    if (!m_model.hasScene())
        return;
    m_busy = true;
    const QString name = m_app.prompts.saveFile(QString(), QString(), QStringLiteral("Map files (*.Map)|*.Map"));
    if (!name.isEmpty() && !writeSceneExchange(name, m_model.map()))
        message(QStringLiteral("保存失败！"));
    m_busy = false;
}

void TForm12::exportBlock()
{
    if (m_model.operatingLayer() != SceneEditModel::AllLayersOp) {
        message(QStringLiteral("请选择操作图层为\"全部\"，然后用鼠标括出一块区域"));
        return;
    }
    m_busy = true;
    const QString name = m_app.prompts.saveFile(QString(), QString(), QStringLiteral("Scene Module files (*.smd)|*.smd"));
    if (!name.isEmpty() && m_model.blockHeld()) {
        const QImage preview = blockPreviewPicture(m_model.block(), m_pictures, m_app.ctx.paletteTable, BlockKind::Scene);
        if (!WriteModuleFile(name, moduleext::Scene, m_model.block(), preview))
            message(QStringLiteral("保存失败！"));
    }
    m_model.forgetDrag();
    m_busy = false;
}

void TForm12::importBlock()
{
    m_busy = true;
    const QString path = m_app.prompts.openFile(QString(), QString(),
                                                QStringLiteral("Scene Module files (*.smd)|*.smd|All files (*.*)|*.*"));
    Tmap block;
    if (!path.isEmpty()) {
        const int layers = m_model.hasScene() ? m_model.map().layernum : 6;
        if (ReadModuleFile(path, layers, block)) {
            m_model.holdBlock(block);
            ComboBox3->setCurrentIndex(SceneEditModel::AllLayersOp + 1);
        } else {
            message(QStringLiteral("地图错误！"));
        }
    }
    m_model.forgetDrag();
    m_busy = false;
}

bool TForm12::readBoxes(std::initializer_list<QLineEdit*> boxes, std::vector<int>& out)
{
    out.clear();
    for (QLineEdit* box : boxes) {
        bool ok = false;
        const int v = box->text().trimmed().toInt(&ok);
        if (!ok) {
            message(QStringLiteral("'%1' is not a valid integer value").arg(box->text()));
            return false;
        }
        out.push_back(v);
    }
    return true;
}

void TForm12::assignElevation()
{
    std::vector<int> value;
    const int layer = m_model.operatingLayer();
    if ((layer != 4 && layer != 5) || m_model.mouseHeld() || !readBoxes({Edit12}, value))
        return;
    m_model.assignElevation(value[0]);
}

void TForm12::confirmEvent()
{
    if (m_model.operatingLayer() != 3)
        return;
    std::vector<int> values;
    if (!readBoxes({eventEdits[0], eventEdits[1], eventEdits[2], eventEdits[3], eventEdits[4], eventEdits[5],
                    eventEdits[6], eventEdits[7], eventEdits[8], eventEdits[9], eventEdits[10]}, values))
        return;
    std::array<int, 11> words{};
    std::copy(values.begin(), values.end(), words.begin());
    m_model.confirmEvent(words);
    redraw();
    showWorking();
}
