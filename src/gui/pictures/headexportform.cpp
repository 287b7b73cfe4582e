/*
 * Sets up the shared PNG export dialog with its own object name and title, and returns fixed
 * naming settings from naming().
 */
#include "gui/pictures/headexportform.h"

TForm90::TForm90(AppServices& services, QWidget* parent)
    : PngExportDialog(services, QStringLiteral("TForm90"), QStringLiteral("zu头像导出"), false, parent)
{
}

PngExportDialog::Naming TForm90::naming() const
{
    return {QString(), QStringLiteral("zu头像"), 1, false};
}
