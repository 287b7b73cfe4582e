/*
 * Runs a reader in a forked child and brings its answer back through a pipe. The child runs the
 * work, packs an ok flag and the result or reason with QDataStream, writes the packed answer and
 * leaves with _exit. The parent reads the pipe to its end, reaps the child and checks how it
 * ended. A child that ends other than by exiting with 0 fails with a reason taken from its wait
 * status. Without Unix the work runs in the calling process.
 */
#include "core/sheets/forkedreader.h"
#include "core/model/errorreason.h"

#include <QDataStream>
#include <QIODevice>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
bool writeAll(int fd, const QByteArray& bytes)
{
    // Loops because write may take fewer bytes than asked. An EINTR is retried, and a return of 0
    // or any other error ends with false.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray readAll(int fd)
{
    QByteArray out;
    char buffer[65536];
    for (;;) {
        // Reads until end of file (0) or an error, and either way returns the bytes gathered so
        // far. A short answer then surfaces as a failed parse.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return out;
        out.append(buffer, n);
    }
}

// The child's answer: ok flag, then the result or the reason.
[[noreturn]] void answerAndExit(int fd, const ForkedWork& work)
{
    QByteArray result;
    QString reason;
    const bool ok = work(result, reason);
    QByteArray answer;
    QDataStream out(&answer, QIODevice::WriteOnly);
    out << ok << (ok ? result : reason.toUtf8());
    // _exit: the parent's atexit handlers and buffers are not the child's to run.
    ::_exit(writeAll(fd, answer) ? 0 : 1);
}

QString childDeath(int status)
{
    if (WIFSIGNALED(status))
        return QStringLiteral("the reader stopped on signal %1 (the file is damaged)").arg(WTERMSIG(status));
    return QStringLiteral("the reader ended with status %1 (the file is damaged)").arg(WEXITSTATUS(status));
}
#endif

} // namespace

bool runForked(const ForkedWork& work, QByteArray& result, QString* error)
{
#ifdef Q_OS_UNIX
    int fds[2];
    // O_CLOEXEC closes both ends in any program exec'd from this process.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return failWith(error, QStringLiteral("cannot make a pipe for the reader: %1").arg(systemErrorText(errno)));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return failWith(error, QStringLiteral("cannot start the reader: %1").arg(systemErrorText(errno)));
    }
    if (child == 0) {
        ::close(fds[0]);
        answerAndExit(fds[1], work);
    }
    ::close(fds[1]);
    // The parent closes its write end first; otherwise readAll would never see end of file.
    // Reading before waitpid lets a child whose answer is larger than the pipe's buffer finish
    // writing.
    const QByteArray answer = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    // Waits again only when the wait was interrupted by a signal.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failWith(error, childDeath(status));
    QDataStream in(answer);
    bool ok = false;
    QByteArray payload;
    in >> ok >> payload;
    // A stream that ran out before the flag and payload were both read means the child's answer
    // was incomplete.
    if (in.status() != QDataStream::Ok)
        return failWith(error, QStringLiteral("the reader's answer was cut short"));
    if (!ok)
        return failWith(error, QString::fromUtf8(payload));
    result = std::move(payload);
    return true;
#else
    QString reason;
    if (!work(result, reason))
        return failWith(error, reason);
    return true;
#endif
}
