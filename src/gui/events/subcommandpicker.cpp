/*
 * Shows a list of the instruction-50 sub-command names. prepare fills the list and preselects a
 * row, the OK button or a double-click accepts, and chosenSub reads the row back.
 */
#include "gui/events/subcommandpicker.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

SubCommandPicker::SubCommandPicker(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TForm44"));
    setWindowTitle(QStringLiteral("选择50指令"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("subcommandList"));  // ListBox1
    m_list->setMinimumSize(300, 380);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void SubCommandPicker::prepare(const Tkdef50& names, int sub)
{
    m_list->clear();
    for (int i = 0; i < names.sub.size(); ++i)
        m_list->addItem(QStringLiteral("%1:%2").arg(i).arg(names.sub[i]));
    // A sub outside the list leaves no row selected.
    m_list->setCurrentRow(sub >= 0 && sub < m_list->count() ? sub : -1);
}

int SubCommandPicker::chosenSub() const
{
    // With no row selected, currentRow is -1, which is raised to sub-command 0.
    return std::max(0, m_list->currentRow());
}
