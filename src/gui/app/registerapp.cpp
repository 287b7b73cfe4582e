#include "gui/app/registerapp.h"
#include "gui/app/aboutbox.h"
#include "gui/app/settingsdialog.h"

void registerAppWindows(WindowRegistry& registry)
{
    registry.keptForms[QStringLiteral("TAboutBox")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new TAboutBox(s, parent);
    };
    registry.keptForms[QStringLiteral("TForm8")] = [](AppServices& s, QWidget* parent) -> QDialog* {
        return new TForm8(s, parent);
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
