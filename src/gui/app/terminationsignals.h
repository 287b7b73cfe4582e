#pragma once
// SIGTERM, SIGINT and SIGHUP as a normal quit of the editor. The handler only
// writes the signal's number into a pipe; the event loop reads it and asks
// for the quit, so a save running on the window thread finishes first, and
// running jobs stop and say what they left, as when the user quits.

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    /// Installs the handlers; one object per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    /// A termination signal arrived; emitted from the event loop.
    void quitRequested(int signal);

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
