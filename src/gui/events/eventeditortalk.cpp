// EventEditor: the dialogue group "对话编辑".

#include "gui/events/eventchangescope.h"
#include "gui/events/dialoguelistmodel.h"
#include "gui/common/dialogfolders.h"

#include "core/events/instructiontable.h"
#include "core/events/textexport.h"
#include "core/model/logging.h"
#include "core/model/integertext.h"
#include "core/refs/refgame.h"

#include <QComboBox>
#include <QLineEdit>

void EventEditor::dialogueChosen(int n)
{
    // An out-of-range `n`, such as -1 from an empty combo box, leaves the text box as it was.
    if (n < 0 || n >= int(m_doc.talk().size()))
        return;
    m_talkText->setText(talkText(m_doc.talk(), n, m_ctx.config.run.talkcode));
    // The cursor goes back to the start so a long line shows its beginning.
    m_talkText->setCursorPosition(0);
}

// The list follows the document keeping its selection; the text box follows
// only when the selected dialogue itself changed (or is gone).
void EventEditor::refreshDialogueList()
{
    const int selected = m_talkChoice->currentIndex();
    const QString before = m_selectedTalkLine;
    m_talkLines->reload(m_ctx.config.run.talkcode);
    // Example: selection 5 and the list shrinks to 4 lines: keep is 3, unlike 5, so the text box
    // reloads. An empty list gives -1, clearing the selection.
    const int keep = std::min(selected, m_talkChoice->count() - 1);
    m_talkChoice->setCurrentIndex(keep);
    rememberSelectedTalkLine();
    if (keep != selected || m_selectedTalkLine != before)
        dialogueChosen(keep);
}

// The list's lines are decoded from the document when shown, so the line the
// selection had before a change is kept here to tell whether it changed.
void EventEditor::rememberSelectedTalkLine()
{
    m_selectedTalkLine = m_talkChoice->currentText();
}

void EventEditor::addDialogue()
{
    // One undo step; without read files nothing is added.
    const ChangeScope change(*this, QStringLiteral("增加对话"));
    if (!m_loadState.loaded())
        return;
    // The combo box is rebuilt with the new dialogue's number selected.
    arrangeTalkToComboBox(m_doc.addDialogue());
}

void EventEditor::changeDialogue()
{
    const ChangeScope change(*this, QStringLiteral("修改对话"));
    const int n = m_talkChoice->currentIndex();
    // When the document refuses the text, neither the list nor the remembered line changes.
    if (!m_doc.setDialogue(n, m_talkText->text()))
        return;
    m_talkLines->lineChanged(n);
    // Remembering the new line keeps refreshDialogueList from taking it for a change of the
    // selection and overwriting the box.
    rememberSelectedTalkLine();
}

void EventEditor::deleteDialogue()
{
    const ChangeScope change(*this, QStringLiteral("删除对话"));
    // Only the last dialogue can be removed. With one left (doomed 0) or none, the usage question
    // is skipped and deleteLastDialogue refuses.
    const int doomed = int(m_doc.talk().size()) - 1;
    if (doomed > 0) {
        // The range [doomed, doomed+1) asks about that single number.
        const UsageQuery query = usageQuery(TargetKind::Dialogue, doomed, doomed + 1, QStringLiteral("对话 %1").arg(doomed));
        if (!confirmRemovalWithUsages(m_services, query, QString(), QStringLiteral("删除对话")))
            return;
    }
    if (!m_doc.deleteLastDialogue()) {
        m_prompts.message(QStringLiteral("只剩一个对话，不可删除"));
        return;
    }
    const int last = int(m_doc.talk().size()) - 1;
    // The list drops its last line and the selection and text box move to the new last dialogue.
    m_talkLines->lastRemoved();
    m_talkChoice->setCurrentIndex(last);
    dialogueChosen(last);
}

// The box's text gets a '*' after every k characters; the dialogue itself
// changes only with "修改对话".
void EventEditor::rearrangeStars()
{
    int32_t k = 0;
    // An unparsable interval is reported and changes nothing.
    if (!parseValueInteger(m_starInterval->text().trimmed(), k)) {
        m_prompts.message(QStringLiteral("“星号间隔字数”不是有效的整数：") + m_starInterval->text());
        return;
    }
    QString error;
    // Only a different interval goes into the table and the ini file; a failed write is only
    // logged and the text is still rearranged.
    if (k != m_doc.table().talkarrange) {
        m_doc.setTalkArrange(k);
        if (!writeTalkArrange(m_ctx.config.iniPath, k, &error))
            qCWarning(lcEvents).noquote() << "remembering the star interval:" << error;
    }
    // The leading :: calls the free function, not this member of the same name.
    m_talkText->setText(::rearrangeStars(m_talkText->text(), k));
    m_talkText->setCursorPosition(0);
}

void EventEditor::saveDialogueFile()
{
    // Writes the dialogue files only, and unlike saveFiles without a question first.
    if (!m_loadState.allowSave(m_prompts))
        return;
    QString error;
    if (!m_doc.saveDialogues(&error)) {
        qCWarning(lcEvents).noquote() << "saving the dialogue files:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
        return;
    }
    m_prompts.message(QStringLiteral("保存成功！"));
}

void EventEditor::exportDialogues()
{
    const QString chosen =
        DialogFolders(m_prompts, m_ctx.config).saveFile(QStringLiteral("text"), QStringLiteral("导出对话"), QStringLiteral("文本文件(*.txt)"));
    if (chosen.isEmpty())
        return;
    QString error;
    if (!writeUtf16Lines(withTxtExtension(chosen), talkExportLines(m_doc.talk(), m_ctx.config.run.talkcode), &error)) {
        qCWarning(lcEvents).noquote() << "exporting the dialogues:" << error;
        m_prompts.message(QStringLiteral("保存失败！"));
    }
}

void EventEditor::findDialogueUsages()
{
    const int n = m_talkChoice->currentIndex();
    // Without a usage viewer in the services the command does nothing.
    if (n < 0 || !m_services.showUsages)
        return;
    m_services.showUsages(usageQuery(TargetKind::Dialogue, n, n + 1, QStringLiteral("对话 %1").arg(n)));
}

void EventEditor::findEventUsages()
{
    const int n = m_doc.shown().current;
    if (n < 0 || !m_services.showUsages)
        return;
    m_services.showUsages(usageQuery(TargetKind::Event, n, n + 1, QStringLiteral("事件 %1").arg(n)));
}

// The editor's events and dialogues stand in for the files, so a question
// before deleting counts what the edits not yet saved point at.
UsageQuery EventEditor::usageQuery(TargetKind target, int first, int last, const QString& what) const
{
    UsageQuery query;
    query.target.kind = target;
    query.first = first;
    query.last = last;
    query.what = what;
    // Without read files the query has no overlay.
    if (m_loadState.loaded()) {
        // The init-captures copy the table, events and dialogues now, so edits made after the
        // query was built do not change what it counts; the overlay replaces those three parts of
        // the RefGame it is given.
        query.overlay = [table = m_doc.table(), events = m_doc.events(), talk = m_doc.talk()](RefGame& game) {
            game.table = table;
            game.events = events;
            game.talk = talk;
        };
        // Records which source the overlay stands in for.
        query.overlaid = RefSource::Events;
    }
    return query;
}
