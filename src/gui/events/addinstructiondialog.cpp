/*
 * Builds the instruction picker: a list of instruction lines filled from a TKDEFini table, plus
 * two radio groups for a jump's condition and direction that are shown only while the current line
 * is a jump. prepare has to run before the dialog is shown, because it stores the table that
 * lineChosen consults and resets both choices. After the dialog is accepted, callers read
 * chosenCode, jumpOnMet and jumpUpward, and choicesShown tells them whether the jump choices
 * applied.
 */
#include "gui/events/addinstructiondialog.h"

#include "core/events/instructiontable.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox* radioGroup(const QString& title, QRadioButton*& first, QRadioButton*& second, const QString& a,
                      const QString& b, QWidget* parent)
{
    // Both buttons share the group box as parent, which makes Qt treat them as one exclusive pair;
    // the caller receives them through the reference parameters.
    auto* box = new QGroupBox(title, parent);
    first = new QRadioButton(a, box);
    second = new QRadioButton(b, box);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

}  // namespace

AddInstructionDialog::AddInstructionDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AddInstructionDialog"));
    setWindowTitle(QStringLiteral("添加指令"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("instructionList"));  // ListBox1
    m_list->setMinimumSize(320, 360);
    m_condition = radioGroup(QStringLiteral("跳转条件"), m_met, m_notMet, QStringLiteral("是（满足条件）则跳转"),
                             QStringLiteral("否（不满足条件）则跳转"), this);
    m_direction = radioGroup(QStringLiteral("跳转方向"), m_down, m_up, QStringLiteral("向下跳转"),
                             QStringLiteral("向上跳转"), this);
    auto* side = new QVBoxLayout;
    side->addWidget(m_condition);
    side->addWidget(m_direction);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list, 1);
    body->addLayout(side);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &AddInstructionDialog::lineChosen);
    // A double-click accepts with the line it made current, so chosenCode reports that line.
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void AddInstructionDialog::prepare(const TKDEFini& table)
{
    m_table = &table;
    // Signals stay blocked during the refill so lineChosen does not run against a half-filled
    // list; the choices are then reset explicitly below.
    m_list->blockSignals(true);
    m_list->clear();
    m_list->addItems(instructionPickerLines(table));
    m_list->blockSignals(false);
    m_met->setChecked(true);
    m_down->setChecked(true);
    m_condition->hide();
    m_direction->hide();
    m_list->setCurrentRow(0);
}

// A jump line shows both choices, set back to their first item.
void AddInstructionDialog::lineChosen(int row)
{
    // Row 0 is not an instruction, so row k looks up code k - 1; for example row 5 checks code 4.
    // Before prepare m_table is null and no row counts as a jump.
    const bool jump = m_table && row >= 1 && isJumpCode(*m_table, row - 1);
    m_met->setChecked(true);
    m_down->setChecked(true);
    m_condition->setVisible(jump);
    m_direction->setVisible(jump);
}

int AddInstructionDialog::chosenCode() const
{
    const int row = m_list->currentRow();
    // Row 0 also yields -1, the same value as no selection.
    return row < 0 ? -1 : row - 1;
}

bool AddInstructionDialog::jumpOnMet() const
{
    return m_met->isChecked();
}

bool AddInstructionDialog::jumpUpward() const
{
    return m_up->isChecked();
}

bool AddInstructionDialog::choicesShown() const
{
    // isHidden rather than isVisible, so the answer stays correct even when the dialog itself is
    // not on screen.
    return !m_condition->isHidden();
}
