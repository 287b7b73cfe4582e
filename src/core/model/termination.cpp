#include "core/model/termination.h"

#include <QtGlobal>
#include <atomic>
#include <csignal>

#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

std::atomic<int> commitsRunning{0};
std::atomic<int> pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

// The default action of the signal, now: the process ends as if no handler
// had been installed (its exit status names the signal).
void endWith(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The handler stores the signal before it looks at the count, and a commit
// lowers the count before it looks at the signal: whichever comes second
// sees the other, so a signal is never dropped (at worst both raise it).
extern "C" void deferTermination(int signal)
{
    pendingSignal.store(signal);
    if (commitsRunning.load() == 0)
        endWith(signal);
}

} // namespace

void installDeferredTermination()
{
#ifdef Q_OS_UNIX
    struct sigaction action {};
    action.sa_handler = deferTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write the signal interrupts goes on
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
#endif
}

CommitInProgress::CommitInProgress()
{
    commitsRunning.fetch_add(1);
}

CommitInProgress::~CommitInProgress()
{
    if (commitsRunning.fetch_sub(1) != 1)
        return;
    if (const int signal = pendingSignal.load())
        endWith(signal);
}

int deferredTerminationSignal()
{
    return pendingSignal.load();
}
