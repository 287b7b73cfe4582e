/*
 * Sets up the portrait PNG export window: files take the zu头像 prefix and are numbered from 1, with
 * no offset index and folder creation off.
 */
#include "gui/pictures/portraitpngexportdialog.h"

PortraitPngExportDialog::PortraitPngExportDialog(AppServices& services, QWidget* parent)
    : PngExportDialog(services, QStringLiteral("PortraitPngExportDialog"),
                      QStringLiteral("PortraitPngExportDialog") /* Vastor.ini key kept as stored */, QStringLiteral("zu头像导出"), false, parent)
{
}

PngExportDialog::Naming PortraitPngExportDialog::naming() const
{
    return {QString(), QStringLiteral("zu头像"), 1, false};
}
