/*
 * Edits the speaker-name list held in the shared environment and keeps the panel's own list and
 * the dialog's name choice in step with it. Nothing works until setEnvironment supplies the
 * environment, and refresh then fills the list. Adding a name appends it to the environment, the
 * panel list and the choice. Changing a name replaces it in place and rebuilds the choice. Only
 * saveNames writes the names to the configured name index and group files.
 */
#include "gui/events/speakernamespanel.h"

#include "core/events/talkfile.h"
#include "core/model/logging.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString nameLine(const InstructionEnvironment& env, int j)
{
    return talkListLine(j, speakerName(env.names, j, env.ctx.config.run.talkcode));
}

}  // namespace

SpeakerNamesPanel::SpeakerNamesPanel(QComboBox* nameChoice, QWidget* parent)
    : QGroupBox(QStringLiteral("名字编辑"), parent)
    , m_choice(nameChoice)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("nameList"));  // ListBox1
    m_list->setMinimumHeight(90);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("nameEdit"));  // Edit6
    auto* add = makeButton(QStringLiteral("新增名字"), QStringLiteral("addName"), this);
    auto* change = makeButton(QStringLiteral("修改名字"), QStringLiteral("changeName"), this);
    auto* save = makeButton(QStringLiteral("保存修改"), QStringLiteral("saveNames"), this);

    auto* side = new QVBoxLayout;
    side->addWidget(m_edit);
    side->addWidget(add);
    side->addWidget(change);
    side->addWidget(save);
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(side);

    // Selecting a row copies that name into the edit box, ready for changeName.
    connect(m_list, &QListWidget::currentRowChanged, this, &SpeakerNamesPanel::nameClicked);
    connect(add, &QPushButton::clicked, this, &SpeakerNamesPanel::addName);
    connect(change, &QPushButton::clicked, this, &SpeakerNamesPanel::changeName);
    connect(save, &QPushButton::clicked, this, &SpeakerNamesPanel::saveNames);
}

void SpeakerNamesPanel::refresh()
{
    m_list->clear();
    // Without an environment the list stays empty.
    if (!m_env)
        return;
    for (int j = 0; j < int(m_env->names.size()); ++j)
        m_list->addItem(nameLine(*m_env, j));
}

void SpeakerNamesPanel::nameClicked(int row)
{
    if (m_env && row >= 0 && row < int(m_env->names.size()))
        m_edit->setText(speakerName(m_env->names, row, m_env->ctx.config.run.talkcode));
}

void SpeakerNamesPanel::addName()
{
    if (!m_env)
        return;
    // The edit text is appended as it stands, even when empty, and encoded with the talk code. The
    // new row j is both shown and selected.
    m_env->names.push_back(makeTalk(m_edit->text(), m_env->ctx.config.run.talkcode));
    const int j = int(m_env->names.size()) - 1;
    m_list->addItem(nameLine(*m_env, j));
    m_list->setCurrentRow(j);
    // The choice gains one line at its end; because it starts with "-2默认值", name j sits at choice
    // index j + 1.
    m_choice->addItem(nameLine(*m_env, j));
}

void SpeakerNamesPanel::changeName()
{
    // Nothing changes unless a row within the name list is selected.
    const int j = m_list->currentRow();
    if (!m_env || j < 0 || j >= int(m_env->names.size()))
        return;
    // The name is replaced in place, so the indices of the other names stay the same.
    m_env->names[size_t(j)] = makeTalk(m_edit->text(), m_env->ctx.config.run.talkcode);
    m_list->item(j)->setText(nameLine(*m_env, j));
    rebuildChoice();
}

void SpeakerNamesPanel::rebuildChoice()
{
    // This is called from changeName after m_env has been checked. The line count stays the same,
    // so restoring the old index keeps the same entry chosen.
    const int keep = m_choice->currentIndex();
    m_choice->clear();
    m_choice->addItem(QStringLiteral("-2默认值"));
    for (int j = 0; j < int(m_env->names.size()); ++j)
        m_choice->addItem(nameLine(*m_env, j));
    m_choice->setCurrentIndex(keep);
}

// A name list that could not be read completely is not written back: that
// would replace the stored names with the part that was read.
void SpeakerNamesPanel::saveNames()
{
    // The load state, given the prompts, decides whether writing may go ahead; if it may not,
    // nothing is written or reported here.
    if (!m_env || !m_env->namesLoad.allowSave(m_env->prompts))
        return;
    const GameContext& ctx = m_env->ctx;
    // The error text is set first for the case where either file name is empty, because
    // writeTalkFile is then never called.
    QString error = QStringLiteral("no name files are configured");
    const bool ok = !ctx.config.files.nameidx.isEmpty() && !ctx.config.files.namegrp.isEmpty()
        && writeTalkFile(ctx.config.gameFile(ctx.config.files.nameidx), ctx.config.gameFile(ctx.config.files.namegrp), m_env->names, ctx.config.run.talkinvert, &error);
    if (!ok)
        qCWarning(lcEvents).noquote() << "saving the speaker names:" << error;
    m_env->prompts.message(ok ? QStringLiteral("保存成功！") : QStringLiteral("保存失败！"));
}
