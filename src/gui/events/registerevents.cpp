/*
 * Registers the event editor, plus one factory per kept instruction dialog including
 * AddInstructionDialog, with the window registry.
 */
#include "gui/common/windowregistry.h"
#include "gui/events/eventeditor.h"
#include "gui/events/instructiondialogs.h"
#include "core/events/instructiondialogspec.h"

void registerEventsWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("EventEditor")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new EventEditor(services, parent);
    };
    // AddInstructionDialog is also built by createInstructionDialog, so it shares one factory with
    // the listed dialog classes.
    QStringList kept = {QStringLiteral("AddInstructionDialog")};
    kept += instructionDialogClasses();
    for (const QString& name : kept)
        registry.keptForms[name] = [name](AppServices&, QWidget* parent) { return createInstructionDialog(name, parent); };
}
