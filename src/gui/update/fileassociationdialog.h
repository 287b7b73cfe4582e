#pragma once
// Designer name: TForm92.
// FileAssociationDialog "文件关联设置": registers the program as the handler of the file
// types it opens, so that opening such a file on the desktop starts the
// program (or hands the file to the copy already running).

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
    /// Closing clears every check box.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void registerChecked();

    AppServices& m_services;
    std::vector<std::pair<QString, QCheckBox*>> m_boxes;  // CheckBox1..CheckBox9, by extension
};
