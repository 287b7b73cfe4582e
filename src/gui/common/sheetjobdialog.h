#pragma once
// The dialog shown while a spreadsheet export or import runs on a worker
// thread: what it is doing, how far it got, and "停止". Closing the dialog
// asks the job to stop; it closes itself when the worker has ended.

#include "core/sheets/sheetprogress.h"

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class SheetJobDialog : public QDialog {
    Q_OBJECT
public:
    SheetJobDialog(const QString& title, QWidget* parent = nullptr);

    /// Turns a step of the job into the text shown; the text of `start` shows first.
    void setDescription(const QString& start, std::function<QString(const SheetStep&)> describe);
    /// The text shown when the job has succeeded, as the dialog closes.
    void setDoneText(const QString& text) { m_doneText = text; }
    /// Runs `job` on a worker thread while the dialog is shown and returns its
    /// result once the worker has ended.
    bool run(const std::function<bool(const SheetProgress&)>& job);
    /// True once the user asked to stop, even if the job finished anyway.
    bool stopRequested() const { return m_stop.load(); }
    /// The text shown last.
    QString text() const;

protected:
    void reject() override;

private:
    void show(const SheetStep& step);
    void requestStop();

    std::function<QString(const SheetStep&)> m_describe;
    QString m_doneText;
    std::atomic<bool> m_stop{false};
    QLabel* m_text;             // Label1
    QProgressBar* m_bar;        // ProgressBar1
    QPushButton* m_stopButton;  // Button1
};
