#pragma once
// "保存属性" / "读取属性" (TForm54, TForm55): a record field addressed by
// category, item number and byte offset. Choosing a category rebuilds the
// item and offset lists and starts both numbers again at 0.

#include "gui/events/instructiondialog.h"

class PropertyDialog : public InstructionDialog {
    Q_OBJECT
public:
    using InstructionDialog::InstructionDialog;

protected:
    void categoryChosen(int categoryField) override;
};
