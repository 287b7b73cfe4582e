#include "gui/common/windowregistry.h"

void registerRecordsWindows(WindowRegistry& registry)
{
    (void)registry;
}
