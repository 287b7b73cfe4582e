/*
 * Edits the dialogue list of an InstructionEnvironment through a combo box owned by the
 * surrounding dialog and a text box owned here. Each command writes to env->talk immediately and
 * then calls refill, which rebuilds the combo from that list, selects a line and shows its text.
 * The public commands do nothing until setEnvironment has been called; refill is reached only
 * after their check.
 */
#include "gui/events/dialoguebuttons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Without auto-default, pressing Enter inside the dialog is not taken by one of these buttons.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

DialogueButtons::DialogueButtons(QComboBox* dialogues, const QString& textName, QWidget* parent)
    : QWidget(parent)
    , m_list(dialogues)
{
    m_text = new QLineEdit(this);
    m_text->setObjectName(textName);
    auto* add = makeButton(QStringLiteral("增加对话"), QStringLiteral("addTalk"), this);
    auto* change = makeButton(QStringLiteral("修改对话"), QStringLiteral("changeTalk"), this);
    auto* remove = makeButton(QStringLiteral("删除对话"), QStringLiteral("deleteTalk"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    connect(m_list, &QComboBox::currentIndexChanged, this, &DialogueButtons::showChosen);
    connect(add, &QPushButton::clicked, this, &DialogueButtons::addDialogue);
    connect(change, &QPushButton::clicked, this, &DialogueButtons::changeDialogue);
    connect(remove, &QPushButton::clicked, this, &DialogueButtons::deleteDialogue);
}

void DialogueButtons::showChosen()
{
    const int n = m_list->currentIndex();
    // The range test also rejects -1, which an empty combo reports.
    if (!m_env || n < 0 || n >= int(m_env->talk.size()))
        return;
    m_text->setText(talkText(m_env->talk, n, m_env->ctx.config.run.talkcode));
    m_text->setCursorPosition(0);
}

void DialogueButtons::refill(int select)
{
    m_list->clear();
    m_list->addItems(talkListLines(m_env->talk, m_env->ctx.config.run.talkcode));
    m_list->setCurrentIndex(select);
    showChosen();
}

void DialogueButtons::addDialogue()
{
    if (!m_env)
        return;
    // The new dialogue is appended and selected; with 10 dialogues it becomes index 10.
    m_env->talk.push_back(makeTalk(newDialogueText(), m_env->ctx.config.run.talkcode));
    refill(int(m_env->talk.size()) - 1);
}

void DialogueButtons::changeDialogue()
{
    const int n = m_list->currentIndex();
    if (!m_env || n < 0 || n >= int(m_env->talk.size()))
        return;
    // The selected dialogue is replaced in place by the text box's contents, encoded with the
    // current talkcode.
    m_env->talk[size_t(n)] = makeTalk(m_text->text(), m_env->ctx.config.run.talkcode);
    refill(n);
}

void DialogueButtons::deleteDialogue()
{
    if (!m_env)
        return;
    // At least one dialogue must always remain.
    if (m_env->talk.size() <= 1) {
        m_env->prompts.message(QStringLiteral("只剩一个对话，不可删除"));
        return;
    }
    // The last dialogue is removed whichever one is selected, and the new last one is then
    // selected.
    m_env->talk.pop_back();
    refill(int(m_env->talk.size()) - 1);
}
