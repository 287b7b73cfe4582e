#include "gui/app/shellconstants.h"

// VASTOR_VERSION is the project's version, given to this file alone by the build.
QString shell::captionBase()
{
    return QStringLiteral("Vastor Formal Ver" VASTOR_VERSION);
}
