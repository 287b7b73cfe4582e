// EventEditor: whole events: choosing, adding and removing them, the clipboard
// text, the popup menu's copies, saving and the text export.

#include "gui/events/eventchangescope.h"
#include "gui/common/dialogfolders.h"

#include "core/events/eventdecode.h"
#include "core/events/eventedit.h"
#include "core/events/textexport.h"
#include "core/model/fileio.h"
#include "core/model/logging.h"
#include "gui/common/editorundo.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>

namespace {

const QString TextFilter = QStringLiteral("文本文件(*.txt)");

}  // namespace

void EventEditor::selectEvent(int n)
{
    if (m_events.empty() || n < 0 || n >= int(m_events.size()))
        return;
    storeShownEvent(m_events, m_shown);
    ::showEvent(m_events, n, m_table, m_shown);
    m_eventChoice->setCurrentIndex(n);
    displayEvent();
    m_words->clear();
}

void EventEditor::addEvent()
{
    const ChangeScope change(*this, QStringLiteral("添加事件"));
    if (!m_loadState.loaded())
        return;
    m_events.push_back(newEventData());
    const int n = int(m_events.size()) - 1;
    m_eventChoice->addItem(QString::number(n));
    m_prompts.message(QStringLiteral("添加事件完成，编号") + QString::number(n));
}

void EventEditor::deleteLastEvent()
{
    const ChangeScope change(*this, QStringLiteral("删除最后事件"));
    if (m_events.size() <= 1) {
        qCWarning(lcEvents).noquote() << "deleting an event: the file keeps at least one";
        m_prompts.message(QStringLiteral("只剩一个事件，无法删除！"));
        return;
    }
    if (!m_prompts.askOkCancel(QStringLiteral("确实要删除最后一个事件吗？"), QStringLiteral("删除事件")))
        return;
    m_events.pop_back();
    const int last = int(m_events.size()) - 1;
    m_eventChoice->removeItem(m_eventChoice->count() - 1);
    if (m_shown.current > last) {
        // The removed event was shown: show the new last one without storing the removed one.
        ::showEvent(m_events, last, m_table, m_shown);
        m_eventChoice->setCurrentIndex(last);
        displayEvent();
        m_words->clear();
    }
}

// ---- Clipboard text -------------------------------------------------------------

void EventEditor::copyToClipboard()
{
    if (m_shown.current < 0 || m_shown.nowevent.attrib.empty())
        return;
    QGuiApplication::clipboard()->setText(eventClipboardText(m_shown.nowevent, m_shown.current, m_listingNames));
}

void EventEditor::pasteFromClipboard()
{
    const ChangeScope change(*this, QStringLiteral("从剪切板复制"));
    if (m_shown.current < 0)
        return;
    storeShownEvent(m_events, m_shown);
    Tevent parsed;
    QString error;
    if (!parseEventClipboardText(QGuiApplication::clipboard()->text(), m_table, parsed, &error)) {
        qCWarning(lcEvents).noquote() << "pasting an event:" << error;
        m_prompts.message(QStringLiteral("从剪切板复制失败！"));
        ::showEvent(m_events, m_shown.current, m_table, m_shown);
    } else {
        replaceShownEvent(m_shown, parsed, m_table);
    }
    displayEvent();
    m_words->clear();
}

// ---- Popup menu -------------------------------------------------------------------

void EventEditor::copyInstructions()
{
    std::vector<Tattrib> copied;
    for (int row = 0; row < m_listing->count() && row < int(m_shown.nowevent.attrib.size()); ++row)
        if (m_listing->item(row)->isSelected() && isInstructionEntry(m_shown.nowevent.attrib[size_t(row)]))
            copied.push_back(m_shown.nowevent.attrib[size_t(row)]);
    if (copied.empty())
        return;
    m_copiedInstructions = std::move(copied);
    m_instructionsCopied = 1;
}

void EventEditor::copyWholeEvent()
{
    if (m_shown.current < 0)
        return;
    copyEvent(m_shown.nowevent, m_copiedEvent);
    m_eventCopied = 1;
}

void EventEditor::pasteInstructions()
{
    const ChangeScope change(*this, QStringLiteral("粘贴指令"));
    if (m_instructionsCopied <= 0 || m_shown.current < 0)
        return;
    const int row = std::max(0, currentRow());
    // Inserted last first, each before the same line, so they keep their order.
    for (auto it = m_copiedInstructions.rbegin(); it != m_copiedInstructions.rend(); ++it)
        insertAttrib(m_shown.nowevent, *it, row, m_table);
    commitEvent(m_events, m_shown, m_table);
    displayEvent();
    m_words->clear();
}

void EventEditor::pasteEvent()
{
    const ChangeScope change(*this, QStringLiteral("粘贴事件"));
    if (m_eventCopied <= 0 || m_shown.current < 0)
        return;
    if (!m_prompts.askOkCancel(QStringLiteral("确实要覆盖这个事件吗？"), QStringLiteral("粘贴事件")))
        return;
    copyEvent(m_copiedEvent, m_shown.nowevent);
    commitEvent(m_events, m_shown, m_table);
    displayEvent();
    m_words->clear();
}

// ---- Saving and exporting -----------------------------------------------------------

void EventEditor::saveFiles()
{
    if (!m_loadState.allowSave(m_prompts) || m_events.empty())
        return;
    if (!m_prompts.askOkCancel(QStringLiteral("确实要事件文件和对话文件吗？"), QStringLiteral("保存文件")))
        return;
    writeEventFiles(true);
}

// Without `announce` (saving on closing) success is not reported.
bool EventEditor::writeEventFiles(bool announce)
{
    if (!m_loadState.allowSave(m_prompts) || m_events.empty())
        return false;
    storeShownEvent(m_events, m_shown);
    // Events and dialogue refer to each other: both pairs are replaced, or neither.
    FileBatch batch;
    addEventFiles(batch, m_ctx.config.gameFile(m_ctx.config.files.kdefidx), m_ctx.config.gameFile(m_ctx.config.files.kdefgrp), m_events);
    addTalkFiles(batch, m_ctx.config.gameFile(m_ctx.config.files.talkidx), m_ctx.config.gameFile(m_ctx.config.files.talkgrp), m_talk, m_ctx.config.run.talkinvert);
    QString error;
    if (!batch.commit(&error)) {
        qCWarning(lcEvents).noquote() << "saving the event and dialogue files:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
        return false;
    }
    m_undo->markSaved();
    if (announce)
        m_prompts.message(QStringLiteral("保存事件文件和对话文件成功！"));
    return true;
}

void EventEditor::exportEvents()
{
    const QString chosen = DialogFolders(m_prompts, m_ctx.config).saveFile(QStringLiteral("text"), QStringLiteral("导出事件"), TextFilter);
    if (chosen.isEmpty())
        return;
    QString error;
    if (!writeUtf16Lines(withTxtExtension(chosen), eventExportLines(m_events, m_listingNames), &error)) {
        qCWarning(lcEvents).noquote() << "exporting the events:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
    }
}
