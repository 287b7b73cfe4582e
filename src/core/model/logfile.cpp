/*
 * Keeps one process-wide log file behind a Qt message handler. installLogFile opens the file and
 * puts the handler in front of the one installed before. handleMessage formats each message as a
 * timed line and appends it under the mutex, rotating the file when the line would pass the cap.
 * removeLogFile puts the earlier handler back.
 */
#include "core/model/logfile.h"
#include "core/model/errorreason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct LogState {
    QMutex mutex;
    QFile file;
    qint64 cap = kLogFileCap;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

LogState& state()
{
    static LogState s;
    return s;
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

bool openLog(QFile& file, QString* error)
{
    QDir().mkpath(QFileInfo(file.fileName()).absolutePath());
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return failWith(error, QStringLiteral("cannot open the log %1: %2").arg(file.fileName(), fileErrorText(file)));
    return true;
}

// The full file moves aside as "<name>.1"; the one before it is dropped.
void rotate(LogState& s)
{
    const QString path = s.file.fileName();
    s.file.close();
    QFile::remove(path + QStringLiteral(".1"));
    QFile::rename(path, path + QStringLiteral(".1"));
    // When the new file cannot be opened it stays closed, and writeLine then drops later lines.
    openLog(s.file, nullptr);
}

void writeLine(LogState& s, const QByteArray& line)
{
    // An empty file is never rotated, so a line longer than the cap is still written into it.
    // Example: with a cap of 1048576, a file of 1048500 bytes and a 100-byte line, the total is
    // 1048600, so the file is rotated first.
    if (s.file.isOpen() && s.file.size() > 0 && s.file.size() + line.size() > s.cap)
        rotate(s);
    if (!s.file.isOpen())
        return;
    s.file.write(line);
    s.file.flush();
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message raised while a line is written (the file's own warnings) must not come back here.
    static thread_local bool inside = false;
    LogState& s = state();
    // The earlier handler below still gets the message even when the writing here is skipped.
    if (!inside) {
        inside = true;
        const QString line = QStringLiteral("%1 %2 %3: %4\n")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), QLatin1String(levelName(type)),
                 QLatin1String(context.category ? context.category : "default"), message);
        {
            QMutexLocker lock(&s.mutex);
            writeLine(s, line.toUtf8());
        }
        inside = false;
    }
    if (s.previous)
        s.previous(type, context, message);
}

} // namespace

QString defaultLogFilePath()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/vastor/vastor.log");
}

bool installLogFile(const QString& path, qint64 cap, QString* error)
{
    // Removing first keeps a second install from chaining the handler to itself as its own earlier
    // handler.
    removeLogFile();
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    s.cap = std::max<qint64>(cap, 1);
    s.file.setFileName(path);
    if (!openLog(s.file, error))
        return false;
    // The handler goes in only after the file has opened, so a failed install leaves the earlier
    // handler in place.
    s.previous = qInstallMessageHandler(handleMessage);
    s.installed = true;
    return true;
}

void removeLogFile()
{
    LogState& s = state();
    QMutexLocker lock(&s.mutex);
    if (!s.installed)
        return;
    qInstallMessageHandler(s.previous);
    s.previous = nullptr;
    s.installed = false;
    s.file.close();
}
