#pragma once
// The dialogue commands inside the dialogue dialogs (TForm14, TForm38): the
// chosen dialogue's text, "增加对话", "修改对话" and "删除对话". They change
// the editor's dialogue list at once, even when the dialog is cancelled.

#include "gui/events/instructionenvironment.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class DialogueButtons : public QWidget {
    Q_OBJECT
public:
    /// `dialogues` is the dialog's dialogue list; `textName` names the text box.
    DialogueButtons(QComboBox* dialogues, const QString& textName, QWidget* parent);
    void setEnvironment(InstructionEnvironment* env) { m_env = env; }

    QLineEdit* textEdit() const { return m_text; }
    /// The text box gets the chosen dialogue's text.
    void showChosen();
    void addDialogue();
    void changeDialogue();
    void deleteDialogue();

private:
    void refill(int select);

    QComboBox* m_list = nullptr;
    QLineEdit* m_text = nullptr;
    InstructionEnvironment* m_env = nullptr;
};
