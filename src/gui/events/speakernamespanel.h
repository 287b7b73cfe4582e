#pragma once
// The speaker-name commands of the dialogue dialog (TForm38): the name list,
// "新增名字", "修改名字" and "保存修改" (the only command that writes the
// name pair). The dialog's name choice list is rebuilt with every change.

#include "gui/events/instructionenvironment.h"

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QListWidget;

class SpeakerNamesPanel : public QGroupBox {
    Q_OBJECT
public:
    /// `nameChoice` is the dialog's list "-2默认值" followed by the names.
    SpeakerNamesPanel(QComboBox* nameChoice, QWidget* parent);
    void setEnvironment(InstructionEnvironment* env) { m_env = env; }

    /// Refills the name list from the environment.
    void refresh();
    QListWidget* list() const { return m_list; }
    QLineEdit* nameEdit() const { return m_edit; }
    void addName();
    void changeName();
    void saveNames();

private:
    void nameClicked(int row);
    void rebuildChoice();

    QComboBox* m_choice = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    InstructionEnvironment* m_env = nullptr;
};
