// EventEditor: the listing and the commands on single instructions.

#include "gui/events/eventchangescope.h"
#include "core/model/logging.h"
#include "gui/events/addinstructiondialog.h"

#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/instructiontable.h"
#include "core/model/integertext.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

/// How many instructions stand before an entry: an instruction keeps this
/// number when its event is stored and relabelled.
int instructionOrdinal(const Tevent& ev, int index)
{
    int n = 0;
    for (int i = 0; i < index && i < int(ev.attrib.size()); ++i)
        if (isInstructionEntry(ev.attrib[size_t(i)]))
            ++n;
    return n;
}

int entryOfOrdinal(const Tevent& ev, int ordinal)
{
    int n = 0;
    for (int i = 0; i < int(ev.attrib.size()); ++i) {
        if (!isInstructionEntry(ev.attrib[size_t(i)]))
            continue;
        if (n++ == ordinal)
            return i;
    }
    return -1;
}

}  // namespace

// ---- Listing ------------------------------------------------------------------

void EventEditor::displayEvent()
{
    const QSignalBlocker block(m_listing);
    m_listing->clear();
    m_listing->addItems(eventListing(m_shown.nowevent, m_listingNames));
    // A narrow list cuts long dialogue lines with "…"; the tip shows the whole line.
    for (int row = 0; row < m_listing->count(); ++row)
        m_listing->item(row)->setToolTip(m_listing->item(row)->text());
}

void EventEditor::selectLine(int row)
{
    if (row < 0 || row >= m_listing->count())
        return;
    {
        const QSignalBlocker block(m_listing);
        m_listing->clearSelection();
    }
    m_listing->setCurrentRow(row);
    listingClicked();
}

int EventEditor::currentRow() const
{
    const int row = m_listing->currentRow();
    return row >= 0 && row < int(m_shown.nowevent.attrib.size()) ? row : -1;
}

// The entry the instruction commands work on: the current line's, or for a
// label line the jump that owns the label.
int EventEditor::targetEntry() const
{
    const int row = currentRow();
    if (row < 0)
        return -1;
    return isLabelEntry(m_shown.nowevent.attrib[size_t(row)]) ? jumpIndexOf(m_shown.nowevent, row) : row;
}

void EventEditor::listingClicked()
{
    if (currentRow() < 0)
        return;
    fillWords(targetEntry());
    pairSelection();
}

void EventEditor::fillWords(int entry)
{
    m_words->clear();
    if (entry < 0)
        return;
    for (int16_t w : m_shown.nowevent.attrib[size_t(entry)].par)
        m_words->addItem(QString::number(w));
}

// A selected label selects its jump, and a selected jump its label, so that
// the two are always copied together.
void EventEditor::pairSelection()
{
    const QSignalBlocker block(m_listing);
    const Tevent& ev = m_shown.nowevent;
    for (QListWidgetItem* item : m_listing->selectedItems()) {
        const int row = m_listing->row(item);
        if (row >= int(ev.attrib.size()))
            continue;
        const Tattrib& a = ev.attrib[size_t(row)];
        const int pair = isLabelEntry(a) ? jumpIndexOf(ev, row) : isJumpEntry(a) ? labelIndexOf(ev, row) : -1;
        if (pair >= 0 && pair < m_listing->count())
            m_listing->item(pair)->setSelected(true);
    }
}

void EventEditor::commitAndSelect(int ordinal)
{
    commitEvent(m_events, m_shown, m_table);
    displayEvent();
    m_words->clear();
    selectLine(entryOfOrdinal(m_shown.nowevent, ordinal));
}

// ---- Instruction commands -----------------------------------------------------

void EventEditor::insertInstruction()
{
    const ChangeScope change(*this, QStringLiteral("插入指令"));
    AddInstructionDialog* picker = m_dialogs->addInstruction();
    if (!picker || m_shown.current < 0)
        return;
    picker->prepare(m_table);
    if (picker->exec() != QDialog::Accepted || picker->list()->currentRow() < 0)
        return;
    m_words->clear();
    const int row = std::max(0, currentRow());
    const int code = picker->chosenCode();
    const int label = isJumpCode(m_table, code) ? ++m_shown.LabelCounter : -1;
    const Tattrib q = makeInstruction(code, m_table, label, picker->jumpOnMet(), picker->jumpUpward());
    const int at = insertAttrib(m_shown.nowevent, q, row, m_table);
    displayEvent();
    selectLine(at);
    editCurrentInstruction();
}

void EventEditor::deleteInstruction()
{
    const ChangeScope change(*this, QStringLiteral("删除指令"));
    if (m_shown.current < 0)
        return;
    if (m_shown.nowevent.attrib.size() == 1) {
        qCWarning(lcEvents).noquote() << "deleting an instruction: an event keeps at least one";
        m_prompts.message(QStringLiteral("只剩一个指令，无法删除！"));
        return;
    }
    const int target = targetEntry();
    if (target < 0)
        return;
    const QString line = listingLine(m_shown.nowevent.attrib[size_t(target)]);
    if (!m_prompts.askOkCancel(QStringLiteral("确实要删除指令:") + line + QStringLiteral(" 吗？"),
                               QStringLiteral("删除指令")))
        return;
    const int ordinal = instructionOrdinal(m_shown.nowevent, target);
    deleteAttrib(m_shown.nowevent, target, m_table, &m_shown.LabelCounter);
    commitAndSelect(ordinal);
}

void EventEditor::applyWords()
{
    const ChangeScope change(*this, QStringLiteral("应用参数修改"));
    const int target = targetEntry();
    if (m_words->count() == 0 || target < 0)
        return;
    QVector<int> words;
    for (int i = 0; i < m_words->count(); ++i)
        words << m_words->item(i)->text().toInt();
    const int at = ::applyWords(m_shown.nowevent, target, words, m_table);
    commitAndSelect(instructionOrdinal(m_shown.nowevent, at));
}

void EventEditor::moveUp()
{
    const ChangeScope change(*this, QStringLiteral("上移"));
    const int row = currentRow();
    if (row <= 0 || !swapNeighbours(m_shown.nowevent, row - 1, m_table))
        return;
    displayEvent();
    selectLine(row - 1);
}

void EventEditor::moveDown()
{
    const ChangeScope change(*this, QStringLiteral("下移"));
    const int row = currentRow();
    if (row < 0 || !swapNeighbours(m_shown.nowevent, row, m_table))
        return;
    displayEvent();
    selectLine(row + 1);
}

void EventEditor::editCurrentInstruction()
{
    const ChangeScope change(*this, QStringLiteral("修改指令"));
    const int row = currentRow();
    if (row < 0)
        return;
    Tattrib& entry = m_shown.nowevent.attrib[size_t(row)];
    const int code = entry.attribnum;
    const bool stored = editIct(entry, *m_env, *m_dialogs);
    displayEvent();
    selectLine(row);
    // Text typed into the dialogue box but not yet applied stays, unless the
    // dialog changed the dialogues (a cancelled dialog may still have added or
    // removed some: the list follows).
    if ((stored && dialogChangesDialogue(code)) || int(m_talk.size()) != m_talkChoice->count())
        refreshDialogueList();
}

// Changes one word of the parameter list; the instruction itself changes
// only with "应用参数修改".
void EventEditor::editWord(int row)
{
    QListWidgetItem* item = m_words->item(row);
    if (!item)
        return;
    const std::optional<QString> answer =
        m_prompts.inputText(QStringLiteral("修改"), QStringLiteral("修改此项值"), item->text());
    int32_t n = 0;
    if (answer && parseValueInteger(answer->trimmed(), n))
        item->setText(QString::number(int16_t(n)));
}
