#pragma once
// One long job of a picture window on its own thread. The job reads only
// what the window handed it and writes only files; it tells the window
// about its progress through queued signals, and the window asks it to stop
// through a flag read between items.

#include <QObject>
#include <atomic>
#include <functional>

class QThread;

class BackgroundJob : public QObject {
    Q_OBJECT
public:
    explicit BackgroundJob(QObject* parent = nullptr);
    /// A job still running is asked to stop and waited for.
    ~BackgroundJob() override;

    /// Runs `work` on a new thread; a previous run must have ended.
    void start(std::function<void()> work);
    /// True from start() until the finished signal was emitted.
    bool isRunning() const { return m_thread != nullptr; }
    void requestStop() { m_stop = true; }
    /// The flag the work reads between items; cleared by start().
    const std::atomic_bool& stopFlag() const { return m_stop; }
    /// Blocks until the thread ended (the finished signal still comes queued).
    void waitForEnd();
    /// Blocks until the thread ended and emits finished now, once; nothing when no run is going.
    void finishNow();

    /// For the work: hands `done` of `total` to the window thread.
    void reportProgress(int done, int total) { emit progressed(done, total); }

signals:
    void progressed(int done, int total);
    /// The thread ended; emitted on the window thread.
    void finished();

private:
    QThread* m_thread = nullptr;
    quint64 m_run = 0;  // counts the runs started
    std::atomic_bool m_stop{false};
};
