/*
 * Finds the spreadsheet program on the search path and tells whether its install can show windows.
 * It also builds the arguments that open a file in Calc, and converts workbooks with a headless
 * run. A conversion starts the program in its own process group, with HOME and a profile folder
 * under the caller's `home`. It checks every 100 ms for a stop request or the deadline, and kills
 * the whole group when either comes. After the run, success requires both a zero exit code and the
 * expected output file.
 */
#include "core/sheets/spreadsheetprogram.h"
#include "core/model/errorreason.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

QString findSpreadsheetProgram()
{
    // The first name found wins, so "soffice" is preferred when both are on the path.
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool spreadsheetProgramShowsWindows(const QString& program)
{
    // The canonical path resolves symlinks, so a link on the search path is judged by the folder
    // of the file it points to.
    const QDir folder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
    if (!folder.exists(QStringLiteral("soffice.bin")))
        return true;
    return !folder.entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

ProgramLauncher detachedLauncher()
{
    return [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
}

QStringList openInCalcArguments(const QString& file)
{
    // An absolute path never starts with '-', so it cannot read as an option.
    return {QStringLiteral("--calc"), QFileInfo(file).absoluteFilePath()};
}

namespace {

QStringList convertArguments(const QString& source, const QString& format, const QString& outDir, const QString& home)
{
    // A URL in full: an unencoded blank in it makes the program hang.
    const QString profile = QUrl::fromLocalFile(QDir(home).filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
    return {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
            QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
            QStringLiteral("--outdir"), QFileInfo(outDir).absoluteFilePath(), QFileInfo(source).absoluteFilePath()};
}

// The program starts a launcher that starts the real program: the run gets a
// process group of its own, so ending it ends both.
void ownProcessGroup(QProcess& run)
{
#ifdef Q_OS_UNIX
    // Runs in the child between fork and exec. setpgid(0, 0) makes the child lead a new group
    // whose id is its own pid, which endRun relies on.
    run.setChildProcessModifier([] { ::setpgid(0, 0); });
#else
    Q_UNUSED(run);
#endif
}

void endRun(QProcess& run)
{
#ifdef Q_OS_UNIX
    // A negative pid sends the signal to the whole group, which includes the program the launcher
    // started. run.kill() then ends the direct child, and on other systems it is the only step
    // that ends anything.
    if (run.processId() > 0)
        ::kill(-pid_t(run.processId()), SIGKILL);
#endif
    run.kill();
    run.waitForFinished(5000);
}

// Waits for the run, ending it on a stop or when it takes too long.
bool waitForRun(QProcess& run, const JobControl& control, int timeoutMs, QString* error)
{
    const QDeadlineTimer deadline(timeoutMs);
    // waitForFinished returns false on a timeout and also when the process is not running. The
    // state check below ends the loop in the second case, so it does not spin until the deadline.
    while (!run.waitForFinished(100)) {
        const bool stop = control.stopRequested();
        if (stop || deadline.hasExpired()) {
            endRun(run);
            return failWith(error, stop ? QStringLiteral("stopped") : QStringLiteral("the conversion took longer than %1 s").arg(timeoutMs / 1000));
        }
        if (run.state() == QProcess::NotRunning)
            break;
    }
    return true;
}

} // namespace

bool convertWorkbook(const QString& program, const QString& source, const QString& format, const QString& outDir,
                     const QString& home, QString& converted, const JobControl& control,
                     QString* error, int timeoutMs)
{
    if (!QFileInfo(source).isFile())
        return failWith(error, QStringLiteral("%1 does not exist").arg(source));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The run gets the caller's folder as HOME, so the user's own settings are not read or
    // changed.
    env.insert(QStringLiteral("HOME"), home);
    run.setProcessEnvironment(env);
    run.setProgram(program);
    run.setArguments(convertArguments(source, format, outDir, home));
    ownProcessGroup(run);
    run.start();
    if (!run.waitForStarted(30000))
        return failWith(error, QStringLiteral("cannot start %1: %2").arg(program, processErrorText(run)));
    if (!waitForRun(run, control, timeoutMs, error))
        return false;
    // The program names its output after the source's complete base name. For example,
    // "q1.report.xls" converted to "xlsx" is expected as "q1.report.xlsx" in outDir.
    const QString out = QDir(outDir).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format);
    // A zero exit code alone is not enough; the expected file must also exist. The program's
    // stderr and stdout together form the reason.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !QFileInfo(out).isFile())
        return failWith(error, QStringLiteral("%1 could not convert %2 (exit code %3): %4")
                                   .arg(program, source).arg(run.exitCode())
                                   .arg(QString::fromLocal8Bit(run.readAllStandardError() + run.readAllStandardOutput()).trimmed()));
    converted = out;
    return true;
}
