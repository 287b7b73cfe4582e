#pragma once
// The one contract of a long job: it tells how far it got and asks, between
// items, whether it should stop. A job may run on any thread; stopping is
// asked for from another one.
//
// The job calls progress() and note() and polls stopRequested(); whoever runs
// the job calls requestStop(). The plain control does nothing with the
// reports but hand them to the functions it was given, which run on the
// job's thread: a window forwards them to its own thread (core/model/jobthread.h).

#include <QString>
#include <atomic>
#include <functional>

class JobControl {
public:
    using ProgressFunction = std::function<void(qint64 done, qint64 total, const QString& text)>;
    using NoteFunction = std::function<void(const QString& line)>;

    JobControl() = default;
    explicit JobControl(ProgressFunction onProgress, NoteFunction onNote = {});
    virtual ~JobControl() = default;
    JobControl(const JobControl&) = delete;
    JobControl& operator=(const JobControl&) = delete;

    /// Where the job stands: `done` of `total` (total 0 while unknown), and
    /// what it works on. Only the latest report matters; a window may skip some.
    virtual void progress(qint64 done, qint64 total, const QString& text = QString());
    /// A line for the job's log; every line counts, in order.
    virtual void note(const QString& line);

    /// True once a stop was asked for; the job then ends at its next check.
    bool stopRequested() const { return m_stop.load(std::memory_order_acquire); }
    void requestStop() { m_stop.store(true, std::memory_order_release); }
    /// Makes a control ready for another run.
    void clearStop() { m_stop.store(false, std::memory_order_release); }

private:
    ProgressFunction m_onProgress;
    NoteFunction m_onNote;
    std::atomic_bool m_stop{false};
};
