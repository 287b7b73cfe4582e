/*
 * Registers the picture windows with the window registry, each as a factory that takes the app
 * services and a parent widget and only constructs the window. Editors go into registry.editors
 * under a name string that is used to look them up. The pixel editor, both PNG export dialogs and
 * the offset dialog go through keep, which takes its type from the template argument.
 */
#include "gui/common/windowregistry.h"
#include "gui/pictures/portraitpngexportdialog.h"
#include "gui/pictures/headportraiteditor.h"
#include "gui/pictures/imageimportwindow.h"
#include "gui/pictures/imzeditor.h"
#include "gui/pictures/offsetdialog.h"
#include "gui/pictures/picfileeditor.h"
#include "gui/pictures/picturegroupviewer.h"
#include "gui/pictures/pixeleditor.h"
#include "gui/pictures/grouppngexportdialog.h"
#include "gui/pictures/pngbatchimportwindow.h"

void registerPicturesWindows(WindowRegistry& registry)
{
    registry.editors[QStringLiteral("PicFileEditor")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new PicFileEditor(services, parent);
    };
    registry.editors[QStringLiteral("ImzEditor")] = [](AppServices& services, QWidget* parent) -> QWidget* {
        return new ImzEditor(services, parent);
    };
    registry.editors[QStringLiteral("ImageImportWindow")] = [](AppServices& s, QWidget* parent) { return new ImageImportWindow(s, parent); };
    registry.editors[QStringLiteral("PictureGroupViewer")] = [](AppServices& s, QWidget* parent) { return new PictureGroupViewer(s, parent); };
    registry.editors[QStringLiteral("PngBatchImportWindow")] = [](AppServices& s, QWidget* parent) { return new PngBatchImportWindow(s, parent); };
    registry.editors[QStringLiteral("HeadPortraitEditor")] = [](AppServices& s, QWidget* parent) { return new HeadPortraitEditor(s, parent); };
    registry.keep<PixelEditor>([](AppServices& s, QWidget* parent) { return new PixelEditor(s, parent); });
    // A kept export window lives as long as the program, which is why the export dialog's
    // destructor stops and waits for a running export.
    registry.keep<GroupPngExportDialog>([](AppServices& s, QWidget* parent) { return new GroupPngExportDialog(s, parent); });
    registry.keep<PortraitPngExportDialog>([](AppServices& s, QWidget* parent) { return new PortraitPngExportDialog(s, parent); });
    registry.keep<OffsetDialog>([](AppServices& s, QWidget* parent) { return new OffsetDialog(s, parent); });
}
