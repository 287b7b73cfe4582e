#include "gui/common/windowregistry.h"
#include "gui/update/fileassociationdialog.h"
#include "gui/update/updatewindow.h"

void registerUpdateWindows(WindowRegistry& registry)
{
    registry.keptForms[QStringLiteral("UpdateWindow")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new UpdateWindow(s, parent);
    };
    registry.keptForms[QStringLiteral("FileAssociationDialog")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new FileAssociationDialog(s, parent);
    };
}
