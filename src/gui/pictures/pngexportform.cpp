/*
 * Sets up the picture-group PNG export window: an offset index named from the ini path, no name
 * prefix, numbering from 0, folder creation on.
 */
#include "gui/pictures/pngexportform.h"
#include "core/pictures/imzfolder.h"

TForm88::TForm88(AppServices& services, QWidget* parent)
    : PngExportDialog(services, QStringLiteral("TForm88"), QStringLiteral("导出PNG"), true, parent)
{
}

PngExportDialog::Naming TForm88::naming() const
{
    return {ImzIndexFileName(m_services.ctx.config.iniPath), QString(), 0, true};
}
