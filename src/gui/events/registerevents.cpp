#include "gui/common/windowregistry.h"

void registerEventsWindows(WindowRegistry& registry)
{
    (void)registry;
}
