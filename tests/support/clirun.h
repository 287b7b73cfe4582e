#pragma once
// Runs the real vastor-cli (built beside the test executables) and collects
// what it printed.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct CliRun {
    int code = -1;   // exit code; -1 when it did not start, crashed or timed out
    QByteArray out;  // standard output
    QString err;     // standard error
    /// Standard output as lines, without a last empty line.
    QStringList lines() const;
};

/// vastor-cli with `args`.
CliRun runCli(const QStringList& args, int timeoutMs = 120000);
/// vastor-cli with `args` in the environment `env`.
CliRun runCli(const QStringList& args, const QProcessEnvironment& env, int timeoutMs = 120000);
/// vastor-cli --ini `ini` with `args`.
CliRun runCliWithIni(const QString& ini, const QStringList& args, int timeoutMs = 120000);
