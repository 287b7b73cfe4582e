#include "gui/common/windowregistry.h"
#include "gui/maps/mainmapexportdialog.h"
#include "gui/maps/scenemapeditor.h"

void registerMapsWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TForm12")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new TForm12(app, parent);
    };
    registry.keptForms[QStringLiteral("TForm93")] = [](AppServices& app, QWidget* parent) -> QDialog* {
        return new TForm93(app, parent);
    };
}
