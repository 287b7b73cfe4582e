#include "gui/common/windowregistry.h"
#include "gui/update/associationdialog.h"
#include "gui/update/updatedialog.h"

void registerUpdateWindows(WindowRegistry& registry)
{
    registry.keptForms[QStringLiteral("TForm87")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new TForm87(s, parent);
    };
    registry.keptForms[QStringLiteral("TForm92")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new TForm92(s, parent);
    };
}
