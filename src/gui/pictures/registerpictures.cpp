#include "gui/common/windowregistry.h"
#include "gui/pictures/imzform.h"
#include "gui/pictures/picform.h"

void registerPicturesWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TForm4")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TForm4(services, parent);
    };
    registry.editors[QStringLiteral("TImzForm")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TImzForm(services, parent);
    };
    (void)registry;
}
