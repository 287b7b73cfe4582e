#include "gui/common/windowregistry.h"

void registerPicturesWindows(WindowRegistry& registry)
{
    (void)registry;
}
