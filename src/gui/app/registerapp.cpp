#include "gui/app/registerapp.h"
#include "gui/app/aboutbox.h"
#include "gui/app/settingsdialog.h"

void registerAppWindows(WindowRegistry& registry)
{
    registry.keptForms[QStringLiteral("AboutBox")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new AboutBox(s, parent);
    };
    registry.keptForms[QStringLiteral("SettingsDialog")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new SettingsDialog(s, parent);
    };
}

WindowRegistry fullWindowRegistry()
{
    WindowRegistry registry;
    registerAppWindows(registry);
    registerRecordsWindows(registry);
    registerPicturesWindows(registry);
    registerEventsWindows(registry);
    registerMapsWindows(registry);
    registerUpdateWindows(registry);
    return registry;
}
