/*
 * Registers kept-dialog factories for the update window and the file association dialog, each
 * built with the app services and the given parent.
 */
#include "gui/common/windowregistry.h"
#include "gui/update/fileassociationdialog.h"
#include "gui/update/updatewindow.h"

void registerUpdateWindows(WindowRegistry& registry)
{
    registry.keep<UpdateWindow>([](AppServices& s, QWidget* parent) -> QDialog* {
        return new UpdateWindow(s, parent);
    });
    registry.keep<FileAssociationDialog>([](AppServices& s, QWidget* parent) -> QDialog* {
        return new FileAssociationDialog(s, parent);
    });
}
