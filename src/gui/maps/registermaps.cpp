#include "gui/common/windowregistry.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/mainmapeditor.h"
#include "gui/maps/mainmapexportdialog.h"
#include "gui/maps/scenemapeditor.h"

void registerMapsWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TForm10")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new TForm10(app, parent);
    };
    registry.editors[QStringLiteral("TForm11")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new TForm11(app, parent);
    };
    registry.editors[QStringLiteral("TForm12")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new TForm12(app, parent);
    };
    registry.editors[QStringLiteral("TForm13")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new TForm13(app, parent);
    };
    registry.keptForms[QStringLiteral("TForm93")] = [](AppServices& app, QWidget* parent) -> QDialog* {
        return new MainMapExportDialog(app, parent);
    };
}
