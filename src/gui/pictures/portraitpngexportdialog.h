#pragma once
// Designer name: TForm90.
// PortraitPngExportDialog "zu头像导出": exports the portraits of the head portrait editor as
// "zu头像<n>.png", numbered from 1, without an offset index. The output
// folder must exist.

#include "gui/pictures/pngexportdialog.h"

class PortraitPngExportDialog : public PngExportDialog {
    Q_OBJECT
public:
    explicit PortraitPngExportDialog(AppServices& services, QWidget* parent = nullptr);

protected:
    Naming naming() const override;
};
