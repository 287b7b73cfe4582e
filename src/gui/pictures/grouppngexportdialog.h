#pragma once
// Designer name: TForm88.
// GroupPngExportDialog "导出PNG": exports every picture of the group shown in the picture
// viewer as "<i>.png" plus the offset index named by [File] ImzIndexFileName,
// which together read back as the folder form of a PNG pack. The output
// folder is created with its parents.

#include "gui/pictures/pngexportdialog.h"

class GroupPngExportDialog : public PngExportDialog {
    Q_OBJECT
public:
    explicit GroupPngExportDialog(AppServices& services, QWidget* parent = nullptr);

protected:
    Naming naming() const override;
};
