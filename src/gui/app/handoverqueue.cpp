#include "gui/app/handoverqueue.h"

#include <QApplication>
#include <QThread>

namespace {

// The application's own loop is level 1; every modal dialog, menu or drag
// runs one more. Between a dialog's hide and the return of its exec() the
// dialog is no longer the active modal widget but its loop still runs.
constexpr int mainLoopLevel = 1;
constexpr int watchIntervalMs = 50;

} // namespace

HandOverQueue::HandOverQueue(QObject* parent) : QObject(parent)
{
    m_watch.setInterval(watchIntervalMs);
    connect(&m_watch, &QTimer::timeout, this, &HandOverQueue::deliverPending);
}

bool HandOverQueue::modalLoopRunning()
{
    return QApplication::activeModalWidget() != nullptr || QThread::currentThread()->loopLevel() > mainLoopLevel;
}

void HandOverQueue::setReceiver(Receiver receiver)
{
    m_receiver = std::move(receiver);
    deliverPending();
}

void HandOverQueue::post(const QString& path)
{
    m_pending.append(path);
    deliverPending();
}

void HandOverQueue::deliverPending()
{
    // A route may itself open a dialog whose loop receives the next path.
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_pending.isEmpty() && m_receiver && !modalLoopRunning())
        m_receiver(m_pending.takeFirst());
    m_delivering = false;
    if (m_pending.isEmpty())
        m_watch.stop();
    else if (!m_watch.isActive())
        m_watch.start();
}
