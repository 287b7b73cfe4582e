#pragma once
// Designer name: TForm9.
// AddInstructionDialog "添加指令": the instruction picker of the insert command. Line 0 is
// "-1(FFFF):事件结束", line k the instruction of code k - 1. A jump shows the
// choice of its condition and of its direction.

#include "core/events/eventtypes.h"

#include <QDialog>

class QGroupBox;
class QListWidget;
class QRadioButton;

class AddInstructionDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddInstructionDialog(QWidget* parent = nullptr);

    /// Fills the list from the table, hides both choices, selects line 0.
    void prepare(const TKDEFini& table);
    /// The chosen code (line - 1); -1 for "事件结束" or no line.
    int chosenCode() const;
    /// "是（满足条件）则跳转" (true) or "否（不满足条件）则跳转".
    bool jumpOnMet() const;
    /// "向上跳转" (true) or "向下跳转".
    bool jumpUpward() const;

    QListWidget* list() const { return m_list; }
    QRadioButton* conditionButton(int i) const { return i == 0 ? m_met : m_notMet; }
    QRadioButton* directionButton(int i) const { return i == 0 ? m_down : m_up; }
    bool choicesShown() const;

private:
    void lineChosen(int row);

    const TKDEFini* m_table = nullptr;
    QListWidget* m_list = nullptr;
    QGroupBox* m_condition = nullptr;
    QGroupBox* m_direction = nullptr;
    QRadioButton* m_met = nullptr;
    QRadioButton* m_notMet = nullptr;
    QRadioButton* m_down = nullptr;
    QRadioButton* m_up = nullptr;
};
