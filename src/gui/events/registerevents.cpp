#include "gui/common/windowregistry.h"
#include "gui/events/instructiondialogs.h"
#include "gui/events/instructiondialogspec.h"

void registerEventsWindows(WindowRegistry& registry)
{
    QStringList kept = {QStringLiteral("TForm9")};
    kept += instructionDialogClasses();
    for (const QString& name : kept)
        registry.keptForms[name] = [name](AppServices&, QWidget* parent) { return createInstructionDialog(name, parent); };
}
