#pragma once
// Runs one long job at a time off the calling (window) thread. The job gets
// a JobControl whose reports arrive here as queued signals: every note, and
// of the progress reports the latest (a fast job cannot flood the window's
// event queue). The signals of a run end with finished(); nothing of a run
// arrives after it.

#include "core/model/jobcontrol.h"

#include <QObject>
#include <functional>
#include <memory>

class QThread;

class JobThread : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(JobControl& control)>;

    explicit JobThread(QObject* parent = nullptr);
    /// A job still running is asked to stop and waited for; finished() does not come.
    ~JobThread() override;

    /// Runs `work` on a new thread named `threadName`, with a control not yet
    /// stopped. A run still going is waited for first, and its end is not reported.
    void start(Work work, const QString& threadName = QString());
    /// True from start() until finished() was emitted.
    bool isRunning() const { return m_thread != nullptr; }
    void requestStop();
    /// Whether the last run was asked to stop (kept after its end, until the next start).
    bool stopRequested() const;
    /// Blocks until the thread ended; finished() still comes queued.
    void waitForEnd();
    /// Blocks until the thread ended and emits finished() now; nothing when no run is going.
    void finishNow();

signals:
    void progressed(qint64 done, qint64 total, const QString& text);
    void noted(const QString& line);
    /// The run ended; emitted on the thread that started it.
    void finished();

private:
    class Relay;
    bool current(quint64 run) const { return run == m_run && m_thread; }
    void deliverProgress(quint64 run);
    void deliverNote(quint64 run, const QString& line);
    void ended(quint64 run);

    std::unique_ptr<Relay> m_control;  // of the last run
    QThread* m_thread = nullptr;
    quint64 m_run = 0;  // counts the runs started
};
