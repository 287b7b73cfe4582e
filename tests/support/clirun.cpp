/*
 * Runs the vastor-cli built beside the test executables with the given arguments and environment,
 * waits up to the timeout, and gathers the exit code, raw standard output and standard error text
 * into a CliRun. The code stays -1 when the process is killed after timing out or does not exit
 * normally.
 */
#include "support/clirun.h"

#include <QCoreApplication>
#include <QProcess>

QStringList CliRun::lines() const
{
    QStringList l = QString::fromUtf8(out).split(QLatin1Char('\n'));
    // Drops the empty piece left by a final newline, so "a\nb\n" gives ["a", "b"].
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

CliRun runCli(const QStringList& args, int timeoutMs)
{
    return runCli(args, QProcessEnvironment::systemEnvironment(), timeoutMs);
}

CliRun runCli(const QStringList& args, const QProcessEnvironment& env, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vastor-cli"), args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
    } else if (p.exitStatus() == QProcess::NormalExit) {
        r.code = p.exitCode();
    }
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

CliRun runCliWithIni(const QString& ini, const QStringList& args, int timeoutMs)
{
    return runCli(QStringList{QStringLiteral("--ini"), ini} + args, timeoutMs);
}
