/*
 * Each edit works on a copy of the shown item and hands the result to changeItems, which pushes
 * one RItemsStep built over m_file with a callback to showChange, so the list and selectors are
 * refreshed through that one path on do, undo and redo. editLine chooses a string, number or
 * reference dialog per line, and bulkChange applies one operator to the checked lines or to a
 * typed range of lines. Usage lookups build a UsageQuery whose overlay puts the tree edited here
 * in place of the slot it was read from. showItem rereads a slot first when it has to, so other
 * windows can jump to any item.
 */
#include "core/model/integertext.h"
#include "core/records/values.h"
#include "core/records/rbulk.h"
#include "core/records/ritemnames.h"
#include "core/records/ritems.h"
#include "core/records/rlines.h"
#include "core/refs/refgame.h"
#include "gui/common/columnvaluelist.h"
#include "gui/records/recordpicker.h"
#include "gui/records/recordeditor.h"
#include "gui/common/editorundo.h"
#include "gui/records/ritemsstep.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

// RecordEditor's editing commands: single values, bulk changes, items.

RecordPicker* RecordEditor::picker()
{
    // A picker kept by the services is shared with other windows; only without one is a private
    // picker made, once, parented to this editor and reused afterwards.
    if (auto* kept = m_services.keptForm<RecordPicker>())
        return kept;
    if (!m_ownPicker)
        m_ownPicker = new RecordPicker(this);
    return m_ownPicker;
}

// Returns true only for a real change, so callers push an undo step only then; a cancelled or
// unchanged answer returns false.
bool RecordEditor::editString(TRdatasingle& v)
{
    const QString current = getValueText(v, m_services.ctx.config.run.datacode);
    const auto answer = m_services.prompts.inputText(QStringLiteral("修改"), QStringLiteral("修改此项字符串"), current);
    // Storing the shown text again could drop bytes behind its terminator: only real changes go in.
    if (!answer || *answer == current)
        return false;
    // The same datacode decodes the shown text and encodes the new one, so the round trip keeps
    // the item's encoding.
    setValueText(v, *answer, m_services.ctx.config.run.datacode);
    return true;
}

bool RecordEditor::editNumber(TRdatasingle& v)
{
    const QString current = QString::number(getValueNumber(v));
    const auto answer = m_services.prompts.inputText(QStringLiteral("修改"), QStringLiteral("修改此项数值"), current);
    if (!answer || *answer == current)
        return false;
    int32_t n = 0;
    // A text that does not read as an integer leaves the value untouched and no step is made.
    if (!readTypedInteger(*answer, n, m_services.prompts))
        return false;
    setValueNumber(v, n);
    return true;
}

bool RecordEditor::editReference(TRdatasingle& v, int q)
{
    // The labels are those of category q in the tree as edited here, so items appended but not yet
    // saved can be picked too.
    const QStringList labels = rItemLabels(m_file, q, m_services.ctx.config.run.datacode);
    const auto chosen = picker()->pick(m_services.ctx.records.RTypeNames.value(q), labels, getValueNumber(v));
    // The picker returns the item number itself (−1 for none), so it compares directly with the
    // stored value.
    if (!chosen || *chosen == getValueNumber(v))
        return false;
    setValueNumber(v, *chosen);
    return true;
}

void RecordEditor::editLine(int line)
{
    const TRdata* shown = shownItem();
    // There is nothing to edit without a shown item or with a row outside the line map, such as −1
    // from a click on no row.
    if (!shown || line < 0 || line >= int(m_lines.size()))
        return;
    // The dialogs edit a copy: the step then carries the item before and after.
    TRdata edited = *shown;
    const Tselect s = m_lines[size_t(line)];
    // A null result means the line does not map to a value of this item, and the command does
    // nothing.
    TRdatasingle* v = rLineValue(edited, s);
    if (!v)
        return;
    // Datatype 1 is a text value; otherwise a line with quote ≥ 0 references items of category
    // quote, and any other line is a plain number.
    const bool changed = v->datatype == 1 ? editString(*v)
        : s.quote >= 0 ? editReference(*v, s.quote) : editNumber(*v);
    if (changed)
        changeItems(QStringLiteral("修改 %1").arg(s.name), item(), 1, {std::move(edited)}, true);
}

void RecordEditor::bulkChange()
{
    const TRdata* shown = shownItem();
    if (!shown)
        return;
    std::vector<int> which;
    if (m_checkedScope->isChecked()) {
        // Checked lines take precedence while the checked-scope radio is on, which is the default.
        which = m_list->checkedLines();
    } else {
        int32_t from = 0, to = 0;
        if (!readTypedInteger(m_from->text(), from, m_services.prompts)
            || !readTypedInteger(m_to->text(), to, m_services.prompts))
            return;
        // From and To are line numbers of the list; rRangeLines receives the line count to bound
        // them.
        which = rRangeLines(from, to, int(m_lines.size()));
    }
    // An operator text that does not parse falls back to assignment.
    const RBulkOp op = parseRBulkOp(m_operation->currentText()).value_or(RBulkOp::Assign);
    TRdata edited = *shown;
    const RBulkResult result = applyRBulk(edited, m_lines, which, op, m_operand->text(), m_services.ctx.config.run.datacode);
    // Lines changed before a stop stay changed: they are one step all the same.
    if (result.changed > 0)
        changeItems(QStringLiteral("赋值选中"), item(), 1, {std::move(edited)}, true);
    if (!result.error.isEmpty())
        m_services.prompts.message(result.error);
    // The list is rebuilt even when nothing changed, which also clears every check.
    displayR();
}

void RecordEditor::appendItem()
{
    const TRtype* type = shownType();
    if (!type || !m_services.prompts.askOkCancel(QStringLiteral("是否添加项到最后，以当前值为缺省值？"),
                                                  QStringLiteral("添加项到最后")))
        return;
    // The new item starts from the category's layout with every value zero, then takes the shown
    // item's values when there is one.
    TRdata added = rZeroedItem(m_services.ctx.records.RLayout[size_t(category())]);
    if (const TRdata* source = shownItem())
        copyRItem(*source, added);
    // first = the current item count with nothing removed inserts after the last item.
    changeItems(QStringLiteral("添加项目"), int(type->Rdata.size()), 0, {std::move(added)}, true);
}

void RecordEditor::removeLastItem()
{
    const TRtype* type = shownType();
    if (!type)
        return;
    // At least one item always stays in the category.
    if (type->Rdata.size() <= 1) {
        m_services.prompts.message(QStringLiteral("存在的项目数量太少（小于1），请不要删除！"));
        return;
    }
    const int last = int(type->Rdata.size()) - 1;
    if (!confirmRemovalWithUsages(m_services, itemQuery(last), QStringLiteral("是否删除最后一项？"),
                                  QStringLiteral("删除最后一项")))
        return;
    const int previous = item();
    // Removes one item at index last and inserts none; edits is false for a removal.
    changeItems(QStringLiteral("删除项目"), int(type->Rdata.size()) - 1, 1, {}, false);
    // If the removed item was the one on show, previous is no longer a valid index: with 5 items
    // and item 4 shown, the count drops to 4 and −1 is selected.
    selectItem(previous < m_items->count() ? previous : -1);
}

void RecordEditor::changeItems(const QString& text, int first, int removed, std::vector<TRdata> items, bool edits)
{
    m_undo->push(new RItemsStep(text, m_file, category(), first, removed, std::move(items), edits,
                                [this](int c, int n) { showChange(c, n); }));
}

// After a step: the same item stays on show with its checks; another item or
// a changed item count rebuilds the selectors.
void RecordEditor::showChange(int c, int n)
{
    const TRtype& type = m_file.Rtype[size_t(c)];
    // The quick path rewrites lines in place and keeps checks; it needs the same category, the
    // same item and an unchanged item count, e.g. after appending, 6 items against 5 entries
    // forces a rebuild.
    if (c == category() && n == item() && m_items->count() == int(type.Rdata.size())) {
        for (int line = 0; line < int(m_lines.size()); ++line)
            changeRitem(line);
        refreshItemEntry(n);
        return;
    }
    if (c != category())
        m_categories->setCurrentIndex(c);
    arrange();
    selectItem(n);
}

void RecordEditor::findItemUsages()
{
    // showUsages may be unset, and a negative item means nothing is shown.
    if (item() >= 0 && m_services.showUsages)
        m_services.showUsages(itemQuery(item()));
}

// The records as edited here stand in for the file of the slot they were read from.
UsageQuery RecordEditor::itemQuery(int n) const
{
    const int c = category();
    UsageQuery query;
    query.target.kind = TargetKind::RItem;
    query.target.category = c;
    query.target.slot = m_fileSlot;
    query.first = n;
    // first and last give the half-open range [n, n + 1): one item.
    query.last = n + 1;
    query.what = QStringLiteral("%1 第 %2 项").arg(m_categories->currentText()).arg(n);
    // The overlay is offered only for a tree that read whole and has a known slot; it captures a
    // copy of m_file as it is now.
    if (m_loadState.loaded() && m_fileSlot >= 0) {
        query.overlay = [file = m_file, s = m_fileSlot](RefGame& game) {
            // rSlots grows when the slot lies beyond it, so the overlay can always be written.
            if (size_t(s) >= game.rSlots.size())
                game.rSlots.resize(size_t(s) + 1);
            game.rSlots[size_t(s)] = file;
        };
        query.overlaid = RefSource::RFiles;
    }
    return query;
}

void RecordEditor::showItem(int slotNumber, int categoryNumber, int itemNumber, const QString& field)
{
    // The slot is read only when it differs from the one held and exists in the slot selector.
    if (slotNumber != m_fileSlot && slotNumber >= 0 && slotNumber < m_slots->count()) {
        m_slots->setCurrentIndex(slotNumber);
        readSlot();
    }
    // A failed read or an unknown slot leaves m_fileSlot different, and nothing is shown.
    if (slotNumber != m_fileSlot)
        return;
    selectCategory(categoryNumber);
    selectItem(itemNumber);
    if (field.isEmpty())
        return;
    // The first line whose name equals field is made current and scrolled into view; no match
    // leaves the selection as selectItem set it.
    for (size_t line = 0; line < m_lines.size(); ++line) {
        if (m_lines[line].name == field) {
            m_list->setCurrentRow(int(line));
            m_list->scrollToItem(m_list->item(int(line)));
            return;
        }
    }
}
