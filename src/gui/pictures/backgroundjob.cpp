#include "gui/pictures/backgroundjob.h"

#include <QThread>
#include <utility>

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob()
{
    if (!m_thread)
        return;
    m_stop = true;
    m_thread->wait();
    delete m_thread;
}

void BackgroundJob::start(std::function<void()> work)
{
    waitForEnd();
    m_stop = false;
    QThread* thread = QThread::create(std::move(work));
    // A run that ended unnoticed is forgotten here, so its late signal cannot end the new one.
    delete std::exchange(m_thread, thread);
    const quint64 run = ++m_run;
    connect(thread, &QThread::finished, this, [this, run] {
        if (run != m_run || !m_thread)
            return;
        std::exchange(m_thread, nullptr)->deleteLater();
        emit finished();
    }, Qt::QueuedConnection);
    thread->start();
}

void BackgroundJob::waitForEnd()
{
    if (m_thread)
        m_thread->wait();
}

void BackgroundJob::finishNow()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The queued signal of this run finds no thread and is dropped.
    std::exchange(m_thread, nullptr)->deleteLater();
    emit finished();
}
