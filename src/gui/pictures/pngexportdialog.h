#pragma once
// The window of a PNG export ("导出PNG" for a picture group, "zu头像导出" for
// the head portraits): an output folder, start, stop, close and a progress
// bar. The export runs on its own thread over a copy of the pictures it was
// given, so the window that handed them over may change them meanwhile; the
// window can be hidden while it runs, and a second start is refused until it
// ended. Closing the window or quitting the program stops a running export
// after the picture it is writing and says how many pictures were written;
// the offset index then lists exactly those.

#include "core/pictures/pngexport.h"
#include "gui/common/appservices.h"
#include "gui/common/stoppablejob.h"

#include <QDialog>
#include <memory>

class JobThread;
class DialogFolders;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class PngExportDialog : public QDialog, public StoppableJob {
    Q_OBJECT
public:
    ~PngExportDialog() override;

    /// The pictures of the next export (copied) and the palette they are drawn with.
    void setGroup(const PictureGroup& group, const PaletteTable& palette);
    /// True from the start of an export until its end was shown (also after a stop or a close).
    bool isExporting() const;

    void chooseFolder();   // Button1Click "选择导出地址"
    void startExport();    // Button3Click "开始"
    void stopExport();     // Button4Click "停止"
    void hideWindow();     // Button5Click "隐藏此窗口"
    void closeWindow();    // Button2Click "关闭"

    bool jobRunning() const override { return isExporting(); }
    /// Stops a running export, waits for it and says how many pictures it wrote.
    void stopJobAndReport() override;

protected:
    /// How the files are named and where: the part of the job the subclass decides.
    struct Naming {
        QString indexName;       // empty: no offset index
        QString namePrefix;
        int firstNumber = 0;
        bool createFolder = true;
    };
    /// `outputKey` names the window's last output in Vastor.ini.
    PngExportDialog(AppServices& services, const QString& className, const QString& outputKey,
                    const QString& caption, bool hideButton, QWidget* parent);
    virtual Naming naming() const = 0;

    void showEvent(QShowEvent* event) override;
    AppServices& m_services;

private:
    struct Outcome;
    void buildUi(bool hideButton);
    QPushButton* button(const QString& text, const QString& name, void (PngExportDialog::*slot)());
    void showProgress(int done, int total);
    void exportEnded();
    void resetProgress();
    DialogFolders folders() const;

    PictureGroup m_group;
    PaletteTable m_palette;
    JobThread* m_job = nullptr;
    std::shared_ptr<Outcome> m_outcome;  // of the run in progress
    bool m_running = false;              // cleared by stop and close
    bool m_stoppedByUser = false;        // "停止"
    bool m_stoppedByClose = false;       // closing the window or quitting

    const QString m_outputKey;
    QString m_offered;                    // the folder the window last offered or used
    QLineEdit* m_folder = nullptr;        // Edit1
    QLabel* m_progressLabel = nullptr;    // Label1
    QProgressBar* m_progress = nullptr;   // ProgressBar1
};
