#include "gui/common/windowregistry.h"
#include "gui/records/refpicker.h"
#include "gui/records/reditor.h"
#include "gui/records/remakelisteditor.h"
#include "gui/records/scriptimportform.h"

void registerRecordsWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TForm5")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TForm5(services, parent);
    };
    registry.editors[QStringLiteral("TForm86")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TForm86(services, parent);
    };
    registry.editors[QStringLiteral("TForm91")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TForm91(services, parent);
    };
    registry.keptForms[QStringLiteral("TForm6")] = [](AppServices&, QWidget* parent) -> QDialog* {
        return new TForm6(parent);
    };
}
