#pragma once
// Creating the instruction dialogs by class name, and finding them: the kept
// dialogs of the application when it has them, otherwise dialogs of our own.

#include "core/events/eventtypes.h"
#include "gui/events/instructionenvironment.h"

#include <QString>
#include <functional>
#include <map>

class AddInstructionDialog;
class InstructionDialog;
class QDialog;
class QWidget;
class SubCommandPicker;

/// A new dialog of class "AddInstructionDialog", "TForm14" .. "TForm85"; nullptr for other names.
QDialog* createInstructionDialog(const QString& className, QWidget* parent);

class InstructionDialogs {
public:
    using KeptForm = std::function<QDialog*(const QString& className)>;
    /// `kept` may be empty or return nullptr; missing dialogs are made with `owner` as parent.
    InstructionDialogs(KeptForm kept, QWidget* owner);

    QDialog* dialog(const QString& className);
    AddInstructionDialog* addInstruction();
    SubCommandPicker* subCommandPicker();
    InstructionDialog* instructionDialog(const QString& className);

private:
    KeptForm m_kept;
    QWidget* m_owner = nullptr;
    std::map<QString, QDialog*> m_own;
};

/// True for the codes whose dialog has dialogue buttons that change the
/// dialogue list (instructions 1 and 68): after OK the editor's list is refilled.
bool dialogChangesDialogue(int code);

/// `editIct`: opens the dialog of the entry's code (for instruction 50 the
/// sub-command picker first) and stores it on OK. Labels, code -1 and codes
/// without a dialog do nothing. True when the entry changed.
bool editIct(Tattrib& atrb, InstructionEnvironment& env, InstructionDialogs& dialogs);
