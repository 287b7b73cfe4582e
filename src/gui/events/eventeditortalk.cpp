// TForm7: the dialogue group "对话编辑".

#include "gui/events/eventeditor.h"

#include "core/events/instructiontable.h"
#include "core/events/textexport.h"
#include "core/model/values.h"

#include <QComboBox>
#include <QLineEdit>

void TForm7::dialogueChosen(int n)
{
    if (n < 0 || n >= int(m_talk.size()))
        return;
    m_talkText->setText(talkText(m_talk, n, m_ctx.talkcode));
    m_talkText->setCursorPosition(0);
}

void TForm7::addDialogue()
{
    if (!m_loadState.loaded())
        return;
    m_talk.push_back(makeTalk(newDialogueText(), m_ctx.talkcode));
    arrangetalktocombobox(int(m_talk.size()) - 1);
}

void TForm7::changeDialogue()
{
    const int n = m_talkChoice->currentIndex();
    if (n < 0 || n >= int(m_talk.size()))
        return;
    m_talk[size_t(n)] = makeTalk(m_talkText->text(), m_ctx.talkcode);
    m_talkChoice->setItemText(n, talkListLine(n, talkText(m_talk, n, m_ctx.talkcode)));
}

void TForm7::deleteDialogue()
{
    if (m_talk.size() <= 1) {
        m_prompts.message(QStringLiteral("只剩一个对话，不可删除"));
        return;
    }
    m_talk.pop_back();
    m_talkChoice->removeItem(m_talkChoice->count() - 1);
    m_talkChoice->setCurrentIndex(int(m_talk.size()) - 1);
    dialogueChosen(int(m_talk.size()) - 1);
}

// The box's text gets a '*' after every k characters; the dialogue itself
// changes only with "修改对话".
void TForm7::rearrangeStars()
{
    int32_t k = 0;
    if (!parseValueInteger(m_starInterval->text().trimmed(), k)) {
        m_prompts.message(QStringLiteral("“星号间隔字数”不是有效的整数：") + m_starInterval->text());
        return;
    }
    if (k != m_table.talkarrange) {
        m_table.talkarrange = k;
        writeTalkArrange(m_ctx.iniPath, k);
    }
    m_talkText->setText(::rearrangeStars(m_talkText->text(), k));
    m_talkText->setCursorPosition(0);
}

void TForm7::saveDialogueFile()
{
    if (!m_loadState.allowSave(m_prompts))
        return;
    const bool ok = writeTalkFile(m_ctx.gameFile(m_ctx.talkidx), m_ctx.gameFile(m_ctx.talkgrp), m_talk,
                                  m_ctx.talkinvert);
    m_prompts.message(ok ? QStringLiteral("保存成功！") : QStringLiteral("保存失败！"));
}

void TForm7::exportDialogues()
{
    const QString chosen =
        m_prompts.saveFile(QStringLiteral("导出对话"), m_ctx.gamepath, QStringLiteral("文本文件(*.txt)"));
    if (chosen.isEmpty())
        return;
    if (!writeUtf16Lines(withTxtExtension(chosen), talkExportLines(m_talk, m_ctx.talkcode)))
        m_prompts.message(QStringLiteral("保存失败！"));
}
