/*
 * Sets the shared PNG export dialog up for a whole group. naming takes the index file name from
 * the configured ini and gives fixed values for the other Naming fields.
 */
#include "gui/pictures/grouppngexportdialog.h"
#include "core/pictures/imzfolder.h"

GroupPngExportDialog::GroupPngExportDialog(AppServices& services, QWidget* parent)
    : PngExportDialog(services, QStringLiteral("GroupPngExportDialog"),
                      QStringLiteral("GroupPngExportDialog") /* Vastor.ini key kept as stored */, QStringLiteral("导出PNG"), true, parent)
{
}

PngExportDialog::Naming GroupPngExportDialog::naming() const
{
    return {imzIndexFileName(m_services.ctx.config.iniPath), QString(), 0, true};
}
