#pragma once
// TForm44 "选择50指令": picks the sub-command of an instruction 50 before its
// own dialog opens. One line per configured sub-command name: "i:name".

#include "core/events/eventtypes.h"

#include <QDialog>

class QListWidget;

class SubCommandPicker : public QDialog {
    Q_OBJECT
public:
    explicit SubCommandPicker(QWidget* parent = nullptr);
    /// Fills the list and selects the line of `sub` (none when out of range).
    void prepare(const Tkdef50& names, int sub);
    /// The chosen line, 0 when none.
    int chosenSub() const;
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
};
