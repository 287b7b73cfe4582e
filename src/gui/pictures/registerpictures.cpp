#include "gui/common/windowregistry.h"
#include "gui/pictures/imzform.h"

void registerPicturesWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TImzForm")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TImzForm(services, parent);
    };
    (void)registry;
}
