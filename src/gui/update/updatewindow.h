#pragma once
// Designer name: TForm87.
// UpdateWindow "下载更新": checks the server for a newer program, replaces the
// program or every distributed file, or downloads the full zip package into
// a folder of the user's choice. One download at a time, with a progress bar;
// closing the dialog stops the running download.

#include "core/update/updatesession.h"
#include "gui/common/appservices.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class UpdateWindow : public QDialog {
    Q_OBJECT
public:
    /// What happens to a written replacement script once the user chose to restart.
    using RestartAction = std::function<void(const QString& scriptPath)>;

    /// The dialog of the running program: the script is started and the program ends.
    explicit UpdateWindow(AppServices& services, QWidget* parent = nullptr);
    UpdateWindow(AppServices& services, const UpdateSetup& setup, RestartAction restart, QWidget* parent = nullptr);

    bool downloading() const { return m_session.downloading(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWidgets();
    QPushButton* addButton(QWidget* parent, const char* name, const QString& text);
    void connectSession();
    void chooseFolder();
    void stopDownload();
    void showProgress(qint64 received, qint64 total);
    void showStatus(const QString& text);
    void resetProgress();
    void revealPackage(const QString& path);

    AppServices& m_services;
    UpdateSession m_session;
    RestartAction m_restart;

    QLineEdit* m_folder = nullptr;          // Edit1: the zip package's folder, read-only
    QPushButton* m_chooseFolder = nullptr;  // Button1 "保存路径"
    QPushButton* m_check = nullptr;         // Button2 "检查更新"
    QProgressBar* m_progress = nullptr;     // ProgressBar1
    QLabel* m_progressText = nullptr;       // Label2: "下载进度" and the kB figures
    QPushButton* m_updateProgram = nullptr; // Button3 "更新主程序"
    QPushButton* m_updateAll = nullptr;     // Button4 "更新全部文件"
    QPushButton* m_downloadZip = nullptr;   // Button5 "下载完整压缩包"
    QPushButton* m_close = nullptr;         // Button6 "关闭"
};

/// The replacement script of the running program: started detached, then the program ends.
void runScriptAndQuit(const QString& scriptPath);
