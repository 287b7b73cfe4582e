#include "core/model/jobthread.h"

#include <QMutex>
#include <QThread>
#include <utility>

// The control a run's work gets. Its reports are posted to the JobThread
// tagged with the run, so a late one of an earlier run is told apart there.
// A progress report only replaces the one waiting to be shown.
class JobThread::Relay : public JobControl {
public:
    Relay(JobThread* owner, quint64 run) : m_owner(owner), m_run(run) {}

    void progress(qint64 done, qint64 total, const QString& text) override
    {
        QMutexLocker lock(&m_mutex);
        m_latest = {done, total, text};
        if (std::exchange(m_pending, true))
            return;
        JobThread* owner = m_owner;
        const quint64 run = m_run;
        QMetaObject::invokeMethod(owner, [owner, run] { owner->deliverProgress(run); }, Qt::QueuedConnection);
    }

    void note(const QString& line) override
    {
        JobThread* owner = m_owner;
        const quint64 run = m_run;
        QMetaObject::invokeMethod(owner, [owner, run, line] { owner->deliverNote(run, line); }, Qt::QueuedConnection);
    }

    struct Report {
        qint64 done = 0;
        qint64 total = 0;
        QString text;
    };
    Report take()
    {
        QMutexLocker lock(&m_mutex);
        m_pending = false;
        return m_latest;
    }

private:
    JobThread* m_owner;
    quint64 m_run;
    QMutex m_mutex;
    Report m_latest;
    bool m_pending = false;  // a delivery is posted and has not taken the report yet
};

JobThread::JobThread(QObject* parent) : QObject(parent) {}

JobThread::~JobThread()
{
    if (!m_thread)
        return;
    m_control->requestStop();
    m_thread->wait();
    delete m_thread;
}

void JobThread::start(Work work, const QString& threadName)
{
    waitForEnd();
    const quint64 run = ++m_run;
    // The earlier run's thread has ended: nothing uses its control any more.
    m_control = std::make_unique<Relay>(this, run);
    QThread* thread = QThread::create([control = m_control.get(), work = std::move(work)] { work(*control); });
    if (!threadName.isEmpty())
        thread->setObjectName(threadName);
    // A run that ended unnoticed is forgotten here, so its late signal cannot end the new one.
    delete std::exchange(m_thread, thread);
    connect(thread, &QThread::finished, this, [this, run] { ended(run); }, Qt::QueuedConnection);
    thread->start();
}

void JobThread::requestStop()
{
    if (m_control)
        m_control->requestStop();
}

bool JobThread::stopRequested() const
{
    return m_control && m_control->stopRequested();
}

void JobThread::waitForEnd()
{
    if (m_thread)
        m_thread->wait();
}

void JobThread::finishNow()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The queued reports and end of this run find no thread and are dropped.
    std::exchange(m_thread, nullptr)->deleteLater();
    emit finished();
}

void JobThread::deliverProgress(quint64 run)
{
    if (!current(run))
        return;
    const Relay::Report r = m_control->take();
    emit progressed(r.done, r.total, r.text);
}

void JobThread::deliverNote(quint64 run, const QString& line)
{
    if (current(run))
        emit noted(line);
}

void JobThread::ended(quint64 run)
{
    if (!current(run))
        return;
    std::exchange(m_thread, nullptr)->deleteLater();
    emit finished();
}
