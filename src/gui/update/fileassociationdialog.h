#pragma once
// Designer name: TForm92.
// FileAssociationDialog "文件关联设置": registers the program as the handler of the file
// types it opens, so that opening such a file on the desktop starts the
// program (or hands the file to the copy already running), and takes that
// back. An installed program offers only the types its package describes.

#include "core/update/fileassociation.h"
#include "gui/common/appservices.h"

#include <QDialog>
#include <vector>

class QCheckBox;

class FileAssociationDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileAssociationDialog(AppServices& services, QWidget* parent = nullptr);

public slots:
    /// "确定": registers the checked types in order; the dialog closes in every case.
    void accept() override;
    /// "取消关联": takes the program out of the checked types' defaults (and
    /// a portable copy's own entry once none is left); the dialog closes.
    void removeChecked();
    /// Closing clears every check box.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    AssociationPlace associationPlace() const;
    std::vector<const AssociationType*> checkedTypes() const;
    void registerChecked();

    AppServices& m_services;
    std::vector<std::pair<QString, QCheckBox*>> m_boxes;  // CheckBox1..CheckBox9, by extension
};
