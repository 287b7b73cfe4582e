#include "gui/common/windowregistry.h"

void registerMapsWindows(WindowRegistry& registry)
{
    (void)registry;
}
