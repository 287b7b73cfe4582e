// The job contract across threads: a stop asked for on one thread ends a job
// polling on another, and a job run off the calling thread hands its reports
// back there: every note in order, the latest progress, then its end, and
// nothing of a run after an end that was forced.

#include "core/model/jobcontrol.h"
#include "core/model/jobthread.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>
#include <vector>

namespace {

struct Received {
    QStringList notes;
    std::vector<qint64> done;
    QString lastText;
    qint64 lastTotal = 0;
    int finished = 0;
};

void record(JobThread& job, Received& r)
{
    QObject::connect(&job, &JobThread::noted, [&r](const QString& line) { r.notes << line; });
    QObject::connect(&job, &JobThread::progressed, [&r](qint64 done, qint64 total, const QString& text) {
        r.done.push_back(done);
        r.lastTotal = total;
        r.lastText = text;
    });
    QObject::connect(&job, &JobThread::finished, [&r] { ++r.finished; });
}

void runEventsUntilEnded(const JobThread& job)
{
    while (job.isRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

TEST(JobControl, AStopAskedForOnOneThreadEndsAJobOnAnother)
{
    JobControl control;
    std::atomic_bool polling{false};
    qint64 rounds = 0;
    std::thread job([&] {
        while (!control.stopRequested()) {
            ++rounds;
            polling = true;
        }
    });
    while (!polling)
        std::this_thread::yield();
    control.requestStop();
    job.join();
    EXPECT_GT(rounds, 0);
    EXPECT_TRUE(control.stopRequested());
    control.clearStop();
    EXPECT_FALSE(control.stopRequested());
}

TEST(JobControl, ThePlainControlHandsReportsToItsFunctions)
{
    std::vector<std::tuple<qint64, qint64, QString>> progress;
    QStringList notes;
    JobControl control([&](qint64 done, qint64 total, const QString& text) { progress.emplace_back(done, total, text); },
                       [&](const QString& line) { notes << line; });
    control.progress(1, 3, QStringLiteral("a"));
    control.note(QStringLiteral("first"));
    control.progress(2, 3);
    control.note(QStringLiteral("second"));
    EXPECT_EQ(progress, (std::vector<std::tuple<qint64, qint64, QString>>{{1, 3, QStringLiteral("a")}, {2, 3, QString()}}));
    EXPECT_EQ(notes, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    JobControl silent;
    silent.progress(1, 1);  // nobody listens: nothing happens
    silent.note(QStringLiteral("x"));
}

// A fast job reports far more often than the window thread looks; every note
// arrives, of the progress the latest, and all of it before the end.
TEST(JobThread, ReportsReachTheStartingThreadBeforeTheEnd)
{
    JobThread job;
    Received r;
    record(job, r);
    constexpr qint64 kSteps = 20000;
    Qt::HANDLE workerThread = nullptr;
    job.start([&](JobControl& control) {
        workerThread = QThread::currentThreadId();
        for (qint64 i = 1; i <= kSteps; ++i) {
            if (i % 5000 == 0)
                control.note(QStringLiteral("step %1").arg(i));
            control.progress(i, kSteps, QStringLiteral("item %1").arg(i));
        }
    });
    EXPECT_TRUE(job.isRunning());
    runEventsUntilEnded(job);
    EXPECT_NE(workerThread, QThread::currentThreadId());
    EXPECT_EQ(r.finished, 1);
    EXPECT_EQ(r.notes, (QStringList{QStringLiteral("step 5000"), QStringLiteral("step 10000"),
                                    QStringLiteral("step 15000"), QStringLiteral("step 20000")}));
    ASSERT_FALSE(r.done.empty());
    EXPECT_LE(r.done.size(), size_t(kSteps));
    EXPECT_TRUE(std::is_sorted(r.done.begin(), r.done.end()));
    EXPECT_EQ(r.done.back(), kSteps);
    EXPECT_EQ(r.lastTotal, kSteps);
    EXPECT_EQ(r.lastText, QStringLiteral("item 20000"));
    EXPECT_FALSE(job.stopRequested());
}

// Closing a window forces the end: the job is stopped and waited for, the
// end is told at once, and what the job reported meanwhile is dropped.
TEST(JobThread, AForcedEndDropsLateReportsAndANewRunStartsUnstopped)
{
    JobThread job;
    Received r;
    record(job, r);
    std::atomic_bool started{false};
    job.start([&](JobControl& control) {
        started = true;
        while (!control.stopRequested()) {
            control.note(QStringLiteral("working"));
            control.progress(1, 2);
            std::this_thread::yield();
        }
        control.note(QStringLiteral("stopped"));
    });
    while (!started)
        std::this_thread::yield();
    job.requestStop();
    job.finishNow();
    EXPECT_EQ(r.finished, 1);
    EXPECT_FALSE(job.isRunning());
    EXPECT_TRUE(job.stopRequested());
    const Received before = r;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(r.notes, before.notes);
    EXPECT_EQ(r.done, before.done);
    EXPECT_EQ(r.finished, 1);

    bool stoppedAtStart = true;
    job.start([&](JobControl& control) { stoppedAtStart = control.stopRequested(); });
    EXPECT_FALSE(job.stopRequested());
    runEventsUntilEnded(job);
    EXPECT_FALSE(stoppedAtStart);
    EXPECT_EQ(r.finished, 2);
}
