#pragma once
// Designer name: TForm8.
// SettingsDialog, "设置编辑器配置": the text encodings, the dialogue inversion and the
// update check, written to [run] on "确定".

#include "gui/common/appservices.h"
#include <QDialog>

class QButtonGroup;
class QGroupBox;

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(AppServices& services, QWidget* parent = nullptr);

    /// Selects the items that show the current settings (before showing the dialog).
    void fillFromSettings();

public slots:
    void accept() override;

private:
    QGroupBox* makeGroup(int index, const QString& caption, const QStringList& items);

    AppServices& m_services;
    // The items of RadioGroup1 to RadioGroup4: data encoding, dialogue
    // encoding, dialogue inversion, update check.
    QButtonGroup* m_groups[4] = {};
};
