// EventEditor: whole events: choosing, adding and removing them, the clipboard
// text, the popup menu's copies, saving and the text export.

#include "gui/events/eventchangescope.h"
#include "gui/common/dialogfolders.h"
#include "gui/events/eventnumberchoice.h"

#include "core/events/eventdecode.h"
#include "core/events/textexport.h"
#include "core/model/logging.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>

namespace {

// Filter for the text export's file dialog; exportDialogues passes the same text as a literal of
// its own.
const QString TextFilter = QStringLiteral("文本文件(*.txt)");

}  // namespace

void EventEditor::selectEvent(int n)
{
    // The document decides whether `n` names an event; when it refuses, the combo box, the listing
    // and the parameter list stay as they were.
    if (!m_doc.selectEvent(n))
        return;
    m_eventChoice->setCurrentIndex(n);
    displayEvent();
    // No instruction is selected in a freshly shown event, so the parameter list is emptied.
    m_words->clear();
}

void EventEditor::showInstruction(int event, int line)
{
    selectEvent(event);
    // A refused number leaves another event shown, and nothing is then selected.
    if (m_doc.shown().current != event)
        return;
    // The listing shows the jumps' labels as lines of their own; `line`
    // counts the instructions as stored, without them.
    const std::vector<Tattrib>& rows = m_doc.shown().nowevent.attrib;
    for (int row = 0, stored = 0; row < int(rows.size()); ++row) {
        if (isLabelEntry(rows[size_t(row)]))
            continue;
        if (stored++ == line) {
            selectLine(row);
            return;
        }
    }
}

void EventEditor::addEvent()
{
    // The scope is made before the checks, so the command is one undo step whichever way it
    // returns; without read files nothing is added.
    const ChangeScope change(*this, QStringLiteral("添加事件"));
    if (!m_loadState.loaded())
        return;
    const int n = m_doc.addEvent();
    // The combo box gains the new number so that it keeps one entry per event.
    m_eventChoice->appendNumber();
    m_prompts.message(QStringLiteral("添加事件完成，编号") + QString::number(n));
}

void EventEditor::deleteLastEvent()
{
    const ChangeScope change(*this, QStringLiteral("删除最后事件"));
    // The file keeps at least one event, so with one (or none) the command only warns.
    if (m_doc.events().size() <= 1) {
        qCWarning(lcEvents).noquote() << "deleting an event: the file keeps at least one";
        m_prompts.message(QStringLiteral("只剩一个事件，无法删除！"));
        return;
    }
    if (!m_prompts.askOkCancel(QStringLiteral("确实要删除最后一个事件吗？"), QStringLiteral("删除事件")))
        return;
    // Kept to tell afterwards whether the removed event was the one shown.
    const int shownBefore = m_doc.shown().current;
    m_doc.deleteLastEvent();
    m_eventChoice->removeLastNumber();
    if (m_doc.shown().current != shownBefore) {
        // The removed event was shown: the document shows the new last one.
        m_eventChoice->setCurrentIndex(m_doc.shown().current);
        displayEvent();
        m_words->clear();
    }
}

// ---- Clipboard text -------------------------------------------------------------

void EventEditor::copyToClipboard()
{
    const ShownEvent& shown = m_doc.shown();
    // With no shown event, or an empty one, the clipboard is left as it was.
    if (shown.current < 0 || shown.nowevent.attrib.empty())
        return;
    QGuiApplication::clipboard()->setText(eventClipboardText(shown.nowevent, shown.current, m_listingNames));
}

void EventEditor::pasteFromClipboard()
{
    const ChangeScope change(*this, QStringLiteral("从剪切板复制"));
    if (m_doc.shown().current < 0)
        return;
    QString error;
    // A failed paste is logged and reported with a generic message; the listing is redrawn either
    // way.
    if (!m_doc.pasteEventText(QGuiApplication::clipboard()->text(), &error)) {
        qCWarning(lcEvents).noquote() << "pasting an event:" << error;
        m_prompts.message(QStringLiteral("从剪切板复制失败！"));
    }
    displayEvent();
    m_words->clear();
}

// ---- Popup menu -------------------------------------------------------------------

void EventEditor::copyInstructions()
{
    const Tevent& ev = m_doc.shown().nowevent;
    std::vector<Tattrib> copied;
    // Bounded by both the listing and the entries; only selected rows whose entry passes
    // isInstructionEntry are taken.
    for (int row = 0; row < m_listing->count() && row < int(ev.attrib.size()); ++row)
        if (m_listing->item(row)->isSelected() && isInstructionEntry(ev.attrib[size_t(row)]))
            copied.push_back(ev.attrib[size_t(row)]);
    // An empty selection keeps the earlier copy, which a later paste still uses.
    if (copied.empty())
        return;
    m_copiedInstructions = std::move(copied);
    // Starts at -1 and turns positive only here, which pasteInstructions checks before pasting.
    m_instructionsCopied = 1;
}

void EventEditor::copyWholeEvent()
{
    if (m_doc.shown().current < 0)
        return;
    // A later copy replaces m_copiedEvent; the flag only tells that one exists.
    copyEvent(m_doc.shown().nowevent, m_copiedEvent);
    m_eventCopied = 1;
}

void EventEditor::pasteInstructions()
{
    const ChangeScope change(*this, QStringLiteral("粘贴指令"));
    if (m_instructionsCopied <= 0 || m_doc.shown().current < 0)
        return;
    // With no current row the copies go in at row 0.
    m_doc.pasteInstructions(std::max(0, currentRow()), m_copiedInstructions);
    displayEvent();
    m_words->clear();
}

void EventEditor::pasteEvent()
{
    const ChangeScope change(*this, QStringLiteral("粘贴事件"));
    if (m_eventCopied <= 0 || m_doc.shown().current < 0)
        return;
    // Pasting replaces the whole shown event, so it asks first.
    if (!m_prompts.askOkCancel(QStringLiteral("确实要覆盖这个事件吗？"), QStringLiteral("粘贴事件")))
        return;
    m_doc.pasteEvent(m_copiedEvent);
    displayEvent();
    m_words->clear();
}

// ---- Saving and exporting -----------------------------------------------------------

void EventEditor::saveFiles()
{
    // The same conditions as in writeEventFiles, checked before the question so that it is not
    // asked when saving would be refused.
    if (!m_loadState.allowSave(m_prompts) || m_doc.events().empty())
        return;
    if (!m_prompts.askOkCancel(QStringLiteral("确实要事件文件和对话文件吗？"), QStringLiteral("保存文件")))
        return;
    writeEventFiles(true);
}

// Without `announce` (saving on closing) success is not reported.
bool EventEditor::writeEventFiles(bool announce)
{
    if (!m_loadState.allowSave(m_prompts) || m_doc.events().empty())
        return false;
    QString error;
    if (!m_doc.save(&error)) {
        qCWarning(lcEvents).noquote() << "saving the event and dialogue files:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    if (announce)
        m_prompts.message(QStringLiteral("保存事件文件和对话文件成功！"));
    return true;
}

void EventEditor::exportEvents()
{
    const QString chosen = DialogFolders(m_prompts, m_ctx.config).saveFile(QStringLiteral("text"), QStringLiteral("导出事件"), TextFilter);
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    QString error;
    // The chosen name gets the .txt extension through withTxtExtension; failure is logged with its
    // reason.
    if (!writeUtf16Lines(withTxtExtension(chosen), eventExportLines(m_doc.events(), m_listingNames), &error)) {
        qCWarning(lcEvents).noquote() << "exporting the events:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
    }
}
