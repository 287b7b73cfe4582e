/*
 * Runs a job on a QThread while this modal dialog's event loop keeps the window thread responsive.
 * The nested Host passes the job's messages to the window thread and reports the stop flag back to
 * the job. "停止", the close button and Escape only set that flag; the dialog closes itself once the
 * worker has ended.
 */
#include "gui/records/scriptrundialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

// Runs on the worker: each message waits for the window thread to show it,
// as the script expects its message box to have been seen.
class ScriptRunDialog::Host : public ScriptHost {
public:
    explicit Host(ScriptRunDialog& dialog) : m_dialog(dialog) {}
    void show(const QString& text) override
    {
        QMetaObject::invokeMethod(&m_dialog, [this, text] { m_dialog.m_prompts.message(text); },
                                  Qt::BlockingQueuedConnection);
    }
    // The worker reads this flag while the window thread sets it, which is why it is atomic.
    bool stopRequested() const override { return m_dialog.m_stop.load(); }

private:
    ScriptRunDialog& m_dialog;
};

ScriptRunDialog::ScriptRunDialog(Prompts& prompts, QWidget* parent) : QDialog(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("ScriptRunDialog"));
    setWindowTitle(QStringLiteral("剧本导入"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_status = new QLabel(QStringLiteral("正在运行lua.txt，导入剧本……"), this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progressBar"));
    bar->setRange(0, 0);  // a converter reports no progress: a busy bar
    bar->setMinimumWidth(320);
    m_stopButton = new QPushButton(QStringLiteral("停止"), this);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    connect(m_stopButton, &QPushButton::clicked, this, &ScriptRunDialog::requestStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(bar);
    layout->addWidget(m_stopButton, 0, Qt::AlignRight);
}

bool ScriptRunDialog::run(const std::function<bool(ScriptHost&)>& job)
{
    Host host(*this);
    bool result = false;
    // The lambda captures result and host by reference. Both stay alive because run() waits for
    // the worker before it returns.
    QThread* worker = QThread::create([&] { result = job(host); });
    // finished is emitted from the worker, so this connection is queued, and accept() runs on the
    // window thread to end exec().
    connect(worker, &QThread::finished, this, &QDialog::accept);
    worker->start();
    exec();
    // exec() returns only after finished, but wait() ensures the thread has fully stopped before
    // it is deleted.
    worker->wait();
    delete worker;
    return result;
}

void ScriptRunDialog::reject()
{
    // Overriding reject() keeps close and Escape from ending exec() while the job is still
    // running.
    requestStop();  // the dialog closes when the worker has ended
}

void ScriptRunDialog::requestStop()
{
    m_stop = true;
    m_stopButton->setEnabled(false);
    m_status->setText(QStringLiteral("正在停止……"));
}
