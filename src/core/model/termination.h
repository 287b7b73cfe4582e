#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP) that never cut a save in two.
// A process that installs the deferring handler ends at once on such a
// signal, as it would without a handler, unless a FileBatch commit is
// running: then the signal waits until the commit has finished or rolled
// back, and the commit's end raises it again. Only lock-free atomics are
// touched from the handler.

/// Installs the deferring handler for SIGTERM, SIGINT and SIGHUP (a command
/// line process; the editor turns the signals into its own quit instead).
void installDeferredTermination();

/// Marks a commit in progress for the lifetime of the object; the last one
/// to end re-raises a signal that arrived meanwhile.
class CommitInProgress {
public:
    CommitInProgress();
    ~CommitInProgress();
    CommitInProgress(const CommitInProgress&) = delete;
    CommitInProgress& operator=(const CommitInProgress&) = delete;
};

/// The signal that arrived during a commit and waits for its end; 0 if none.
int deferredTerminationSignal();
