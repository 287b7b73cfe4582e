/*
 * Registers the shell's about box and settings dialog as kept windows, and builds one registry
 * holding the windows of every library, the shell's first.
 */
#include "gui/app/registerapp.h"
#include "gui/app/aboutbox.h"
#include "gui/app/settingsdialog.h"

void registerAppWindows(WindowRegistry& registry)
{
    registry.keep<AboutBox>([](AppServices& s, QWidget* parent) -> QDialog* {
        // Each factory gets the shared services and a parent and returns a new dialog.
        return new AboutBox(s, parent);
    });
    registry.keep<SettingsDialog>([](AppServices& s, QWidget* parent) -> QDialog* {
        return new SettingsDialog(s, parent);
    });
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
    registerRefsWindows(registry);
    return registry;
}
