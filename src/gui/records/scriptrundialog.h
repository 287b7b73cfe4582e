#pragma once
// The dialog shown while a play-script converter runs on a worker thread: a
// busy bar and "停止". The converter's messages are shown on the window
// thread while the worker waits; closing the dialog asks the script to stop.

#include "core/model/prompts.h"
#include "core/script/scriptbridge.h"

#include <QDialog>
#include <atomic>
#include <functional>

class QLabel;
class QPushButton;

class ScriptRunDialog : public QDialog {
    Q_OBJECT
public:
    ScriptRunDialog(Prompts& prompts, QWidget* parent = nullptr);

    /// Runs `job` on a worker thread with this dialog as its host and
    /// returns what the job returned, once the worker has ended.
    bool run(const std::function<bool(ScriptHost&)>& job);

protected:
    void reject() override;

private:
    class Host;
    void requestStop();

    Prompts& m_prompts;
    std::atomic<bool> m_stop{false};
    QLabel* m_status;          // Label1
    QPushButton* m_stopButton;  // Button1
};
