/*
 * Builds four radio groups and the OK and Cancel buttons. fillFromSettings selects the items
 * matching the context's [run] settings; accept turns the selected items back into settings,
 * stores them in the context and writes them to the ini. Button ids within each group are the item
 * positions, the numbering SettingsChoice uses.
 */
#include "gui/app/settingsdialog.h"
#include "gui/app/settingschoice.h"
#include "core/model/logging.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(AppServices& services, QWidget* parent) : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("设置编辑器配置"));
    auto* layout = new QVBoxLayout(this);
    // The first argument picks both the object name and the m_groups slot, so 0 to 3 must stay in
    // this order: data, dialogue, inversion, update.
    layout->addWidget(makeGroup(0, QStringLiteral("游戏数据编码"),
                                {QStringLiteral("GBK(前传)"), QStringLiteral("BIG5(原版等)"), QStringLiteral("UNICODE")}));
    layout->addWidget(makeGroup(1, QStringLiteral("对话数据编码"),
                                {QStringLiteral("GBK"), QStringLiteral("BIG5"), QStringLiteral("UNICODE")}));
    layout->addWidget(makeGroup(2, QStringLiteral("对话数据是否取反"), {QStringLiteral("是"), QStringLiteral("否")}));
    layout->addWidget(makeGroup(3, QStringLiteral("是否自动检查更新(程序每次启动时检查)"),
                                {QStringLiteral("检测"), QStringLiteral("检测，但检测失败时不提示"),
                                 QStringLiteral("不检测")}));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

QGroupBox* SettingsDialog::makeGroup(int index, const QString& caption, const QStringList& items)
{
    auto* box = new QGroupBox(caption, this);
    // RadioGroup1..RadioGroup4
    const char* const names[] = {"dataEncodingGroup", "talkEncodingGroup", "talkInversionGroup", "updateCheckGroup"};
    // index must be 0..3, since it indexes both this table and m_groups.
    box->setObjectName(QString::fromLatin1(names[index]));
    auto* row = new QHBoxLayout(box);
    m_groups[index] = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        // The id is the item's position, e.g. "BIG5" in the dialogue group has id 1.
        m_groups[index]->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch(1);
    return box;
}

void SettingsDialog::fillFromSettings()
{
    const SettingsChoice c = settingsChoiceFrom(m_services.ctx);
    const int items[4] = {c.dataItem, c.talkItem, c.invertItem, c.updateItem};
    // button() gives null for an id with no button, and that group is then left unselected.
    for (int g = 0; g < 4; ++g)
        if (QAbstractButton* b = m_groups[g]->button(items[g]))
            b->setChecked(true);
}

void SettingsDialog::accept()
{
    SettingsChoice c;
    int* items[4] = {&c.dataItem, &c.talkItem, &c.invertItem, &c.updateItem};
    // checkedId is -1 when no item is selected; max turns that into item 0.
    for (int g = 0; g < 4; ++g)
        *items[g] = std::max(0, m_groups[g]->checkedId());
    // The context holds the new settings from here on, whether or not the write below succeeds.
    applySettingsChoice(c, m_services.ctx);
    QString reason;
    if (!writeSettingsChoice(m_services.ctx, &reason)) {
        qCWarning(lcConfig).noquote() << "saving" << m_services.ctx.config.iniPath << ":" << reason;
        m_services.prompts.message(QStringLiteral("保存失败！"));
    }
    // The dialog also closes after a failed write, once the message has been shown.
    QDialog::accept();
}
