/*
 * Turns SIGTERM, SIGINT and SIGHUP into a quitRequested signal on the event loop. The handler
 * writes the signal number as one byte into a socket pair, and a socket notifier on the other end
 * reads it and emits. On other systems nothing is installed.
 */
#include "gui/app/terminationsignals.h"
#include "core/model/logging.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// Global because the handler can reach no object; -1 while no pair is open.
int signalPipe[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler

#ifdef Q_OS_UNIX
extern "C" void writeSignal(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    (void)!::write(signalPipe[1], &number, 1);  // write() is safe in a handler; a full pipe loses only a repeat
}
#endif

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_UNIX
    // Without the pair no handler is installed and each signal keeps its default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        qCWarning(lcApp) << "termination signals end the program at once: no signal pipe";
        return;
    }
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
#endif
}

TerminationSignals::~TerminationSignals()
{
#ifdef Q_OS_UNIX
    if (!m_notifier)
        return;
    // The default actions come back before the descriptors close, so a later signal never writes
    // to a closed descriptor.
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
#endif
}

void TerminationSignals::readSignal()
{
#ifdef Q_OS_UNIX
    unsigned char number = 0;
    // One byte per activation; a failed read emits nothing.
    if (::read(signalPipe[0], &number, 1) != 1)
        return;
    qCInfo(lcApp) << "signal" << int(number) << "received: quitting";
    emit quitRequested(int(number));
#endif
}
