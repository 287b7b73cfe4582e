#pragma once
// The modal dialog every long job of a window runs behind: what the job is
// doing, a progress bar (busy until the job knows its size) and "停止". The
// job runs off the window thread; pressing "停止" or closing the dialog asks
// it to stop, and the dialog closes itself once the job has ended.

#include "core/model/jobcontrol.h"

#include <QDialog>
#include <functional>

class JobThread;
class QLabel;
class QProgressBar;
class QPushButton;

class JobDialog : public QDialog {
    Q_OBJECT
public:
    JobDialog(const QString& title, const QString& startText, QWidget* parent = nullptr);

    /// Turns the job's progress text into the text shown; without it the
    /// start text stays while the job runs.
    void setStepText(std::function<QString(const QString& jobText)> describe) { m_describe = std::move(describe); }
    /// The text shown when the job has succeeded, as the dialog closes.
    void setDoneText(const QString& text) { m_doneText = text; }
    /// Shows the dialog only once the job has run this long: a job that ends
    /// sooner passes without a flash. The window takes no input meanwhile.
    void setShowDelay(int milliseconds) { m_showDelay = milliseconds; }
    /// Runs `job` off the window thread while the dialog is shown and returns
    /// its result once it has ended.
    bool run(const std::function<bool(JobControl& control)>& job);
    /// True once the user asked to stop, even if the job finished anyway.
    bool stopRequested() const;
    /// The text shown last.
    QString text() const;

protected:
    void reject() override;

private:
    void showProgress(qint64 done, qint64 total, const QString& text);
    void requestStop();

    std::function<QString(const QString&)> m_describe;
    QString m_doneText;
    int m_showDelay = 0;
    JobThread* m_job;
    QLabel* m_text;
    QProgressBar* m_bar;
    QPushButton* m_stopButton;
};
