// BattleDataEditor's commands: reading and saving, battles added and removed, values edited.
#include "core/events/battledata.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "core/model/integertext.h"
#include "core/records/values.h"
#include "core/records/ritemnames.h"
#include "gui/maps/battledataeditor.h"
#include "gui/common/editorundo.h"
#include "gui/common/columnvaluelist.h"
#include "gui/records/recordpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>

void BattleDataEditor::readBattles()
{
    // When the undo stack does not agree to the battles being replaced, nothing is read.
    if (!m_undo->settleBeforeReplacing())
        return;
    QString error;
    m_loadState.setLoaded(m_model.load(warDefinePath(), &error));
    // The undo history is reset whether or not the read succeeded.
    m_undo->resetAfterLoad();
    // The drop-down and list are refilled even after a failed read, so they show what the model
    // now holds.
    fillBattleChoice();
    showBattle();
    if (!m_loadState.loaded())
        failed(QStringLiteral("打开战斗数据出错！"), QStringLiteral("reading the battle data"), error);
    else
        checkDamage();
}

// What saving the battles unchanged would write, against the file just read.
void BattleDataEditor::checkDamage()
{
    FileBatch save;
    // The bytes the model would write now are compared by the load state against the file on disk
    // under the game path.
    save.add(warDefinePath(), m_model.fileBytes());
    m_loadState.checkDamage(save, m_app.ctx.config.run.gamepath, m_app.prompts);
}

void BattleDataEditor::saveBattles()
{
    // The result is only needed by the undo stack's save route.
    writeBattles();
}

bool BattleDataEditor::writeBattles()
{
    // The load state may refuse saving, for instance after a failed read, and tells the user
    // itself.
    if (!m_loadState.allowSave(m_app.prompts))
        return false;
    QString error;
    if (!m_model.save(warDefinePath(), &error)) {
        failed(QStringLiteral("保存失败！"), QStringLiteral("saving the battle data"), error);
        return false;
    }
    // The saved mark is set only after the write succeeded.
    m_undo->markSaved();
    // Names shown by the other editors follow the saved battles.
    if (!loadBaseWarFile(m_app.ctx.config, m_app.ctx.events, &error))
        qCWarning(lcEvents).noquote() << "rereading the base battle data:" << error;
    return true;
}

void BattleDataEditor::addBattle()
{
    if (!m_app.prompts.askOkCancel(QStringLiteral("是否添加项到最后，以当前值为缺省值？"),
                                   QStringLiteral("添加项到最后")))
        return;
    const int added = m_model.appendBattle();
    // The step replaces nothing at the new index with the appended battle: with 10 battles, added
    // is 10 and undo removes element 10 again.
    recordBattles(QStringLiteral("新增战斗"), {{added, {}}, {added, {m_model.file().Wtype.Rdata.back()}}}, added);
    {
        const QSignalBlocker block(m_battleChoice);
        // Only the new item is added instead of refilling the whole drop-down.
        m_battleChoice->addItem(warName(m_model.file(), added, m_app.ctx.config.run.datacode));
    }
    selectBattle(added);
}

void BattleDataEditor::deleteLastBattle()
{
    // At least one battle always remains.
    if (m_model.battleCount() <= 1) {
        m_app.prompts.message(QStringLiteral("只剩最后一项，请不要删除！"));
        return;
    }
    // The user is shown the places that name the last battle before confirming.
    if (!confirmRemovalWithUsages(m_app, battleQuery(m_model.battleCount() - 1), QStringLiteral("是否删除最后一项？"),
                                  QStringLiteral("删除最后一项")))
        return;
    // The shown battle is kept to see afterwards whether removal moved the view.
    const int shown = m_model.battle();
    const int last = m_model.battleCount() - 1;
    TRdata removed = m_model.file().Wtype.Rdata.back();
    m_model.removeLastBattle();
    // Undone, the battle comes back into view; redone, the new last one shows.
    recordBattles(QStringLiteral("删除最后一个战斗"), {{last, {std::move(removed)}}, {last, {}}}, last);
    {
        const QSignalBlocker block(m_battleChoice);
        m_battleChoice->removeItem(m_battleChoice->count() - 1);
        // The drop-down follows the model, which may have left the removed battle.
        m_battleChoice->setCurrentIndex(m_model.battle());
    }
    // The list is redrawn only when the shown battle changed.
    if (shown != m_model.battle())
        showBattle();
    // The list row is applied again so the markers and note match it.
    clickLine(m_list->currentRow());
}

void BattleDataEditor::clickLine(int line)
{
    // The line is passed on unchecked; the note below is guarded, so row -1 shows an empty note.
    m_model.selectFromEntry(line);
    drawWarPos();
    const bool valid = line >= 0 && line < int(m_model.entries().size());
    m_noteBar->showMessage(valid ? m_model.entries()[size_t(line)].note : QString());
}

RecordPicker* BattleDataEditor::picker()
{
    // A picker kept by the application is preferred; otherwise one is made once and owned by this
    // window.
    if (auto* kept = m_app.keptForm<RecordPicker>())
        return kept;
    if (!m_ownPicker)
        m_ownPicker = new RecordPicker(this);
    return m_ownPicker;
}

BattleEditModel::Effect BattleDataEditor::editString(int line, const TRdatasingle& v)
{
    const QString current = getValueText(v, m_app.ctx.config.run.datacode);
    const auto answer = m_app.prompts.inputText(QStringLiteral("修改"), QStringLiteral("修改此项字符串"), current);
    // Cancelling the prompt gives an empty Effect, so no undo step is made.
    return answer ? m_model.setText(line, *answer, m_app.ctx.config.run.datacode) : BattleEditModel::Effect{};
}

BattleEditModel::Effect BattleDataEditor::editNumber(int line, const TRdatasingle& v)
{
    const QString current = QString::number(getValueNumber(v));
    const auto answer = m_app.prompts.inputText(QStringLiteral("修改"), QStringLiteral("修改此项数值"), current);
    if (!answer)
        return {};
    int32_t n = 0;
    // Text that is no integer is reported through the prompts and changes nothing.
    if (!readTypedInteger(*answer, n, m_app.prompts))
        return {};
    return m_model.setNumber(line, n);
}

BattleEditModel::Effect BattleDataEditor::editReference(int line, const TRdatasingle& v, int category)
{
    const QStringList labels = rItemLabels(m_app.ctx.records.BaseRFile, category, m_app.ctx.config.run.datacode);
    // The picker lists the records of the category and starts on the current value.
    const auto chosen = picker()->pick(m_app.ctx.records.RTypeNames.value(category), labels, getValueNumber(v));
    return chosen ? m_model.setNumber(line, *chosen) : BattleEditModel::Effect{};
}

void BattleDataEditor::editLine(int line)
{
    const TRdatasingle* v = m_model.entryValue(line);
    // A line with no value behind it cannot be edited.
    if (!v)
        return;
    const int battle = m_model.battle();
    // The battle is copied before editing so the undo step can restore it.
    TRdata before = *m_model.shownBattle();
    const int quote = m_model.entries()[size_t(line)].quote;
    // Text values get a text prompt; numbers with a positive quote pick a record from that
    // category, e.g. quote 3 opens category 3; other numbers get a number prompt.
    const BattleEditModel::Effect effect = v->datatype != 0 ? editString(line, *v)
        : quote > 0 ? editReference(line, *v, quote) : editNumber(line, *v);
    // Cancelled or unchanged edits leave no undo step.
    if (!effect.changed)
        return;
    recordShownBattle(QStringLiteral("修改 %1").arg(m_model.entries()[size_t(line)].name), battle, std::move(before));
    afterEdit(line, effect);
}

// ---- Undo: a step holds the battles a change replaced --------------------------

void BattleDataEditor::recordShownBattle(const QString& text, int battle, TRdata before)
{
    // A one-element change at the battle's index: the copy from before against a copy of the
    // battle now.
    recordBattles(text, {{battle, {std::move(before)}}, {battle, {m_model.file().Wtype.Rdata[size_t(battle)]}}},
                  battle);
}

void BattleDataEditor::recordBattles(const QString& text, RangeChange<std::vector<TRdata>> change, int shown)
{
    // The step reaches the live vector through the accessor each time it runs, and afterwards
    // shows the battle it changed.
    m_undo->push(new RangeStep<std::vector<TRdata>>(
        text, [this]() -> std::vector<TRdata>& { return m_model.file().Wtype.Rdata; }, std::move(change),
        [this, shown] { showAfterStep(shown); }));
}

// Undo and redo show the battle the step changed (or the last one, when that went).
void BattleDataEditor::showAfterStep(int battle)
{
    m_model.selectBattle(battle);
    // The whole drop-down is refilled because a step may add or remove a battle.
    fillBattleChoice();
    showBattle();
}

void BattleDataEditor::afterEdit(int line, const BattleEditModel::Effect& effect)
{
    // Only an edit that changed the name renames the drop-down item.
    if (effect.name) {
        const QSignalBlocker block(m_battleChoice);
        m_battleChoice->setItemText(m_model.battle(), warName(m_model.file(), m_model.battle(), m_app.ctx.config.run.datacode));
    }
    displayW();
    // Rebuilding the list drops the current row, so it is set back before the markers and note are
    // redrawn.
    m_list->setCurrentRow(line);
    // The field is redrawn only when the edit changed it and the thumbnail is shown.
    if (effect.field && m_showThumbnail->isChecked())
        redoThumbnail();
    clickLine(line);
}

void BattleDataEditor::findBattleUsages()
{
    // Nothing happens with no battle shown or no usage view in the application.
    if (m_model.battle() >= 0 && m_app.showUsages)
        m_app.showUsages(battleQuery(m_model.battle()));
}

// Only events name battles, and this editor holds none, so the events on disk are asked.
UsageQuery BattleDataEditor::battleQuery(int n)
{
    UsageQuery query;
    query.target.kind = TargetKind::Battle;
    query.first = n;
    // The range ends after the battle, e.g. battle 4 asks for 4 up to 5.
    query.last = n + 1;
    query.what = QStringLiteral("战斗 %1").arg(n);
    return query;
}
