/*
 * Maps class names to dialog objects and runs them for an instruction entry.
 * createInstructionDialog makes a fresh dialog: a few names get special subclasses, and any other
 * name with a row in the dialog table gets a plain InstructionDialog. InstructionDialogs first
 * asks the kept-form callback, then creates each remaining class at most once and caches it under
 * its name. editIct picks the row by the entry's code, or for code 50 runs the sub-command picker
 * first, then gives the dialog the environment and runs its edit.
 */
#include "gui/events/instructiondialogs.h"
#include "gui/events/addinstructiondialog.h"
#include "gui/events/dialoguedialogs.h"
#include "gui/events/instructiondialog.h"
#include "gui/events/propertydialog.h"
#include "gui/events/subcommandpicker.h"

#include "core/events/eventdecode.h"

QDialog* createInstructionDialog(const QString& className, QWidget* parent)
{
    // These two names are matched before the table lookup, so they need no row of their own.
    if (className == QLatin1String("AddInstructionDialog"))
        return new AddInstructionDialog(parent);
    if (className == QLatin1String("TForm44"))
        return new SubCommandPicker(parent);
    const DialogSpec* spec = dialogSpecForClass(className);
    if (!spec)
        return nullptr;
    if (className == QLatin1String("TForm14"))
        return new TalkInstructionDialog(*spec, parent);
    if (className == QLatin1String("TForm38"))
        return new NewDialogueDialog(*spec, parent);
    if (className == QLatin1String("TForm54") || className == QLatin1String("TForm55"))
        return new PropertyDialog(*spec, parent);
    return new InstructionDialog(*spec, parent);
}

InstructionDialogs::InstructionDialogs(KeptForm kept, QWidget* owner)
    : m_kept(std::move(kept))
    , m_owner(owner)
{
}

QDialog* InstructionDialogs::dialog(const QString& className)
{
    // A kept dialog takes priority and is never cached, so the callback is asked again on every
    // call.
    if (m_kept)
        if (QDialog* d = m_kept(className))
            return d;
    auto it = m_own.find(className);
    if (it != m_own.end())
        return it->second;
    QDialog* d = createInstructionDialog(className, m_owner);
    // A failed creation is not cached, so the same name is tried again next time.
    if (d)
        m_own[className] = d;
    return d;
}

AddInstructionDialog* InstructionDialogs::addInstruction()
{
    // qobject_cast yields nullptr when the dialog under that name is of another class.
    return qobject_cast<AddInstructionDialog*>(dialog(QStringLiteral("AddInstructionDialog")));
}

SubCommandPicker* InstructionDialogs::subCommandPicker()
{
    return qobject_cast<SubCommandPicker*>(dialog(QStringLiteral("TForm44")));
}

InstructionDialog* InstructionDialogs::instructionDialog(const QString& className)
{
    return qobject_cast<InstructionDialog*>(dialog(className));
}

namespace {

bool runDialog(const DialogSpec* spec, Tattrib& atrb, InstructionEnvironment& env, InstructionDialogs& dialogs)
{
    // A missing row or dialog yields false and leaves the entry unchanged.
    InstructionDialog* d = spec ? dialogs.instructionDialog(spec->className) : nullptr;
    if (!d)
        return false;
    d->setEnvironment(&env);
    return d->edit(atrb);
}

}  // namespace

bool dialogChangesDialogue(int code)
{
    // Code 50 never counts here, whatever its sub-command.
    const DialogSpec* spec = code == 50 ? nullptr : dialogSpecForCode(code);
    return spec && (spec->className == QLatin1String("TForm14") || spec->className == QLatin1String("TForm38"));
}

bool editIct(Tattrib& atrb, InstructionEnvironment& env, InstructionDialogs& dialogs)
{
    if (isLabelEntry(atrb))
        return false;
    if (atrb.attribnum != 50)
        return runDialog(dialogSpecForCode(atrb.attribnum), atrb, env, dialogs);
    SubCommandPicker* picker = dialogs.subCommandPicker();
    // Code 50 needs word 1, which holds the sub-command.
    if (!picker || atrb.par.size() < 2)
        return false;
    picker->prepare(env.names50, atrb.par[1]);
    if (picker->exec() != QDialog::Accepted)
        return false;
    // The new sub-command is written before the dialog runs, so the row lookup and load see it;
    // the result is true even if that second dialog is cancelled or has no row, since word 1 may
    // already have changed.
    atrb.par[1] = int16_t(picker->chosenSub());
    runDialog(dialogSpecForSub50(atrb.par[1]), atrb, env, dialogs);
    return true;
}
