// BattleMapEditor: the field list's buttons and the files.
#include "core/maps/exchangefiles.h"
#include "core/maps/mapfiles.h"
#include "gui/common/editorundo.h"
#include "gui/maps/battlemapeditor.h"

#include <QComboBox>

namespace {

// The file filter, extension, block kind and log wording shared by importBlock and exportBlock.
const ModuleFiles warModules{QStringLiteral("War Module files (*.wmd)|*.wmd"), moduleext::War, BlockKind::War,
                             QStringLiteral("battle block")};

} // namespace

// With no field left, the new field is an empty one and is shown.
void BattleMapEditor::addField()
{
    // Whether any field existed is read before adding, because afterwards the model has one.
    const bool none = !m_model.hasField();
    if (!m_model.addField()) {
        failed(QStringLiteral("添加失败"), QStringLiteral("adding a battle field"), QStringLiteral("the field could not be added"));
        return;
    }
    // The step records a copy of the new last field at its index, with nothing removed.
    recordFields(QStringLiteral("添加地图到最后"), m_model.fieldCount() - 1, {}, {m_model.fields().map.back()});
    m_fieldChoice->addItem(QString::number(m_model.fieldCount() - 1));
    // The new field is selected only when the list had none before. Selecting it runs fieldChosen,
    // which draws it.
    if (none)
        m_fieldChoice->setCurrentIndex(m_model.fieldCount() - 1);
    message(QStringLiteral("添加贴图成功！已复制当前场景的到新场景！"));
}

void BattleMapEditor::deleteLastField()
{
    const int last = m_model.fieldCount() - 1;
    // With no field, last is -1 and the failure is reported.
    if (last < 0) {
        failed(QStringLiteral("删除失败！"), QStringLiteral("deleting the last battle field"), QStringLiteral("there is no field"));
        return;
    }
    // The selection moves off the field while the model still holds it. With a single field this
    // becomes -1.
    if (m_fieldChoice->currentIndex() == last)
        m_fieldChoice->setCurrentIndex(last - 1);  // drawn at once
    // The field is copied for the undo step before the model drops it.
    std::vector<Tmap> removed{m_model.fields().map.back()};
    m_model.deleteLastField();
    recordFields(QStringLiteral("删除最后一个地图"), last, std::move(removed), {});
    // The item is removed with m_filling set, so the list's own index change is not taken for a
    // choice.
    m_filling = true;
    m_fieldChoice->removeItem(last);
    m_filling = false;
    message(QStringLiteral("删除成功！"));
}

void BattleMapEditor::save()
{
    if (writeFields())
        message(QStringLiteral("保存成功！"));
}

bool BattleMapEditor::writeFields()
{
    return writeFiles([this](QString* error) { return saveWarFields(m_app.ctx.config, m_model.fields(), error); },
                      QStringLiteral("saving the battle fields"));
}

// A click that wrote what the cells already held is no step.
void BattleMapEditor::recordCells(MapPatch before)
{
    // The after patch covers the same rectangle as before. keepChangedLayers returning false means
    // nothing differed, and no step is kept.
    MapPatch after = takePatch(m_model.map(), before.rect);
    if (!keepChangedLayers(before, after))
        return;
    // The field is captured now, so undo and redo restore into the field that was edited,
    // whichever one is shown later.
    const int field = m_model.field();
    m_undo->record<MapPatch>(QStringLiteral("修改地图"), std::move(before), std::move(after),
                             [this, field](const MapPatch& cells) { showRestored(field, cells); });
}

// Undoing or redoing cells of another field shows that field.
void BattleMapEditor::showRestored(int field, const MapPatch& cells)
{
    m_model.restore(field, cells);
    // showFields refills the list from the model's field and redraws.
    showFields();
}

void BattleMapEditor::recordFields(const QString& text, int at, std::vector<Tmap> removed, std::vector<Tmap> added)
{
    // removed and added sit at the same index, so one step describes either an insert or a
    // removal. The callback re-syncs the model and the view after each undo or redo.
    RangeChange<std::vector<Tmap>> change{{at, std::move(removed)}, {at, std::move(added)}};
    m_undo->push(new RangeStep<std::vector<Tmap>>(
        text, [this]() -> std::vector<Tmap>& { return m_model.fields().map; }, std::move(change), [this] {
            m_model.fieldsChanged();
            showFields();
        }));
}

void BattleMapEditor::showFields()
{
    fillFieldNumbers();
    redraw();
    showWorking();
}

void BattleMapEditor::importBlock()
{
    Tmap block;
    if (!readModule(warModules, m_model.blockLayers(), block))
        return;
    m_model.importBlock(std::move(block));
    // The blocker keeps layerChosen from running, so choosing "全部" here does not call
    // setOperatingLayer after the import.
    const QSignalBlocker blocker(m_layerChoice);
    m_layerChoice->setCurrentIndex(WarEditModel::AllOp + 1);
}

void BattleMapEditor::exportBlock()
{
    const bool allLayers = m_model.operatingLayer() == WarEditModel::AllOp;
    // exportModule gets null when no block is held. The drag is forgotten only when the export
    // reports success.
    if (exportModule(warModules, allLayers, m_model.blockHeld() ? &m_model.block() : nullptr))
        m_model.forgetDrag();
}

void BattleMapEditor::showCell(int field, int layer, QPoint cell)
{
    // A field outside the list's range is ignored.
    if (field < 0 || field >= m_fieldChoice->count())
        return;
    // layer uses the same plus-one offset that layerChosen takes off.
    m_fieldChoice->setCurrentIndex(field);  // fieldChosen shows it
    m_layerChoice->setCurrentIndex(layer + 1);
    scrollToCell(cell);
    m_model.redrawRequested = true;
}
