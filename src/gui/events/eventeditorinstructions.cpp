// EventEditor: the listing and the commands on single instructions.

#include "gui/events/eventchangescope.h"
#include "core/model/logging.h"
#include "gui/events/addinstructiondialog.h"

#include "core/events/attribtext.h"
#include "core/events/eventdecode.h"
#include "core/model/integertext.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

// ---- Listing ------------------------------------------------------------------

void EventEditor::displayEvent()
{
    const QSignalBlocker block(m_listing);
    m_listing->clear();
    m_listing->addItems(eventListing(m_doc.shown().nowevent, m_listingNames));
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
    return row >= 0 && row < int(m_doc.shown().nowevent.attrib.size()) ? row : -1;
}

// The entry the instruction commands work on: the current line's, or for a
// label line the jump that owns the label.
int EventEditor::targetEntry() const
{
    const int row = currentRow();
    if (row < 0)
        return -1;
    const Tevent& ev = m_doc.shown().nowevent;
    return isLabelEntry(ev.attrib[size_t(row)]) ? jumpIndexOf(ev, row) : row;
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
    for (int16_t w : m_doc.shown().nowevent.attrib[size_t(entry)].par)
        m_words->addItem(QString::number(w));
}

// A selected label selects its jump, and a selected jump its label, so that
// the two are always copied together.
void EventEditor::pairSelection()
{
    const QSignalBlocker block(m_listing);
    const Tevent& ev = m_doc.shown().nowevent;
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

// After a change that relabelled the shown event.
void EventEditor::showChangedListing(int row)
{
    displayEvent();
    m_words->clear();
    selectLine(row);
}

// ---- Instruction commands -----------------------------------------------------

void EventEditor::insertInstruction()
{
    const ChangeScope change(*this, QStringLiteral("插入指令"));
    AddInstructionDialog* picker = m_dialogs->addInstruction();
    if (!picker || m_doc.shown().current < 0)
        return;
    picker->prepare(m_doc.table());
    if (picker->exec() != QDialog::Accepted || picker->list()->currentRow() < 0)
        return;
    m_words->clear();
    const int at = m_doc.insertInstruction(std::max(0, currentRow()), picker->chosenCode(), picker->jumpOnMet(),
                                           picker->jumpUpward());
    displayEvent();
    selectLine(at);
    editCurrentInstruction();
}

void EventEditor::deleteInstruction()
{
    const ChangeScope change(*this, QStringLiteral("删除指令"));
    if (m_doc.shown().current < 0)
        return;
    if (m_doc.shown().nowevent.attrib.size() == 1) {
        qCWarning(lcEvents).noquote() << "deleting an instruction: an event keeps at least one";
        m_prompts.message(QStringLiteral("只剩一个指令，无法删除！"));
        return;
    }
    const int target = targetEntry();
    if (target < 0)
        return;
    const QString line = listingLine(m_doc.shown().nowevent.attrib[size_t(target)]);
    if (!m_prompts.askOkCancel(QStringLiteral("确实要删除指令:") + line + QStringLiteral(" 吗？"),
                               QStringLiteral("删除指令")))
        return;
    showChangedListing(m_doc.deleteInstruction(target));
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
    showChangedListing(m_doc.applyWords(target, words));
}

void EventEditor::moveUp()
{
    const ChangeScope change(*this, QStringLiteral("上移"));
    const int row = currentRow();
    if (row <= 0 || !m_doc.moveUp(row))
        return;
    displayEvent();
    selectLine(row - 1);
}

void EventEditor::moveDown()
{
    const ChangeScope change(*this, QStringLiteral("下移"));
    const int row = currentRow();
    if (row < 0 || !m_doc.moveDown(row))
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
    Tattrib& entry = m_doc.shownEntry(row);
    const int code = entry.attribnum;
    const bool stored = editIct(entry, *m_env, *m_dialogs);
    displayEvent();
    selectLine(row);
    // Text typed into the dialogue box but not yet applied stays, unless the
    // dialog changed the dialogues (a cancelled dialog may still have added or
    // removed some: the list follows).
    if ((stored && dialogChangesDialogue(code)) || int(m_doc.talk().size()) != m_talkChoice->count())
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
