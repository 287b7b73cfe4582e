#include "gui/common/windowregistry.h"
#include "gui/pictures/headexportform.h"
#include "gui/pictures/headportraitform.h"
#include "gui/pictures/imageimportform.h"
#include "gui/pictures/imzform.h"
#include "gui/pictures/offsetdialog.h"
#include "gui/pictures/picform.h"
#include "gui/pictures/grpviewer.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/pngexportform.h"
#include "gui/pictures/pngbatchimportwindow.h"

void registerPicturesWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("TForm4")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TForm4(services, parent);
    };
    registry.editors[QStringLiteral("TImzForm")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new TImzForm(services, parent);
    };
    registry.editors[QStringLiteral("TForm1")] = [](AppServices& s, QWidget* parent) { return new TForm1(s, parent); };
    registry.editors[QStringLiteral("TForm3")] = [](AppServices& s, QWidget* parent) { return new TForm3(s, parent); };
    registry.editors[QStringLiteral("TForm94")] = [](AppServices& s, QWidget* parent) { return new PngBatchImportWindow(s, parent); };
    registry.editors[QStringLiteral("TForm89")] = [](AppServices& s, QWidget* parent) { return new TForm89(s, parent); };
    registry.keptForms[QStringLiteral("TForm2")] = [](AppServices& s, QWidget* parent) { return new TForm2(s, parent); };
    registry.keptForms[QStringLiteral("TForm88")] = [](AppServices& s, QWidget* parent) { return new TForm88(s, parent); };
    registry.keptForms[QStringLiteral("TForm90")] = [](AppServices& s, QWidget* parent) { return new TForm90(s, parent); };
    registry.keptForms[QStringLiteral("TForm95")] = [](AppServices& s, QWidget* parent) { return new TForm95(s, parent); };
}
