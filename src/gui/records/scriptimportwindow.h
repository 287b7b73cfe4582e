#pragma once
// Designer name: TForm91.
// ScriptImportWindow "剧本导入": picks a play script and runs the converter lua.txt on
// it (beside the ini in use, else beside the program). The converter writes
// the event and dialogue files itself; the window shows what the run says.

#include "gui/common/appservices.h"
#include "gui/common/windowregistry.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ScriptImportWindow : public QWidget, public FileRouteTarget {
    Q_OBJECT
public:
    explicit ScriptImportWindow(AppServices& services, QWidget* parent = nullptr);

    /// The play script of the last import (getTxtName); empty until "导入".
    QString scriptPath() const { return m_scriptPath; }
    /// A routed ".txt" goes into the path field and the file dialog; nothing is imported yet.
    void openRoutedFile(const QString& path) override;
    /// Room for a full path and a readable part of the help text.
    QSize sizeHint() const override { return {680, 600}; }

private:
    QLayout* buildPathRow();
    QLabel* buildForumLink();
    void chooseScript();   // Button1Click
    void importScript();   // Button2Click
    void openForum();      // Label3Click

    AppServices& m_services;
    QString m_scriptPath;
    QString m_dialogFile;          // the file the open dialog starts with
    QLineEdit* m_path;             // Edit1
    QPushButton* m_chooseButton;   // Button1
    QPushButton* m_importButton;   // Button2
    QLabel* m_explanation;         // Label2
    QLabel* m_forumLink;           // Label3
    QPlainTextEdit* m_help;        // Memo1
};
