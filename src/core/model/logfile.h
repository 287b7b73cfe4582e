#pragma once
// The program's log file: every message of the logging categories with its
// time, level and category, so that a failure shown to the user as a fixed
// message ("保存失败！") can be explained afterwards. The file is capped: when
// a line would take it past the cap it becomes "<name>.1" (replacing the one
// before) and a new file starts, so the log never holds more than twice the cap.

#include <QString>
#include <QtGlobal>

constexpr qint64 kLogFileCap = 1024 * 1024;

/// $XDG_STATE_HOME/vastor/vastor.log, else ~/.local/state/vastor/vastor.log.
QString defaultLogFilePath();

/// Writes every later message to `path` (its folder is made) and passes it on
/// to the handler that was installed before. False and a reason when the file
/// cannot be opened; messages then reach only the earlier handler.
bool installLogFile(const QString& path, qint64 cap = kLogFileCap, QString* error = nullptr);

/// Puts the earlier handler back and closes the file.
void removeLogFile();
