#include "gui/common/jobdialog.h"
#include "core/model/jobthread.h"

#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

JobDialog::JobDialog(const QString& title, const QString& startText, QWidget* parent)
    : QDialog(parent), m_job(new JobThread(this))
{
    setObjectName(QStringLiteral("jobDialog"));
    setWindowTitle(title);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_text = new QLabel(startText, this);
    m_text->setObjectName(QStringLiteral("statusLabel"));
    m_text->setMinimumWidth(420);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, 0);  // busy until the job knows its size
    m_stopButton = new QPushButton(QStringLiteral("停止"), this);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    connect(m_stopButton, &QPushButton::clicked, this, &JobDialog::requestStop);
    connect(m_job, &JobThread::progressed, this, &JobDialog::showProgress);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(m_stopButton, 0, Qt::AlignRight);
}

QString JobDialog::text() const
{
    return m_text->text();
}

bool JobDialog::stopRequested() const
{
    return m_job->stopRequested();
}

void JobDialog::showProgress(qint64 done, qint64 total, const QString& text)
{
    // Once a stop was asked for, the dialog keeps saying so.
    if (m_describe && !stopRequested())
        m_text->setText(m_describe(text));
    if (total > 0) {
        m_bar->setRange(0, int(std::min<qint64>(total, INT_MAX)));
        m_bar->setValue(int(std::min<qint64>(done, INT_MAX)));
    }
}

bool JobDialog::run(const std::function<bool(JobControl&)>& job)
{
    bool result = false;
    const QMetaObject::Connection ended = connect(m_job, &JobThread::finished, this, [this, &result] {
        if (result && !m_doneText.isEmpty())
            m_text->setText(m_doneText);
        accept();
    });
    m_job->start([&job, &result](JobControl& control) { result = job(control); });
    if (m_showDelay > 0) {
        // Input waits until the job ended or the dialog shows, so nothing
        // clicked meanwhile runs beside the job.
        QEventLoop wait;
        connect(m_job, &JobThread::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(m_showDelay, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_job->isRunning())
        exec();
    // The dialog closes only when the job has ended; another way of closing it still stops the job first.
    if (m_job->isRunning()) {
        m_job->requestStop();
        m_job->finishNow();
    }
    disconnect(ended);
    return result;
}

void JobDialog::reject()
{
    requestStop();  // the dialog closes when the job has ended
}

void JobDialog::requestStop()
{
    m_job->requestStop();
    m_stopButton->setEnabled(false);
    m_text->setText(QStringLiteral("正在停止……"));
}
