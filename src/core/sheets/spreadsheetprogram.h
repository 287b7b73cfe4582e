#pragma once
// LibreOffice Calc, the spreadsheet program of this platform: opening a
// workbook for the user, and converting any workbook it reads into .xlsx.
// Paths always go to it as arguments of their own, never through a shell.

#include "core/model/jobcontrol.h"

#include <QString>
#include <QStringList>
#include <functional>

/// `soffice` (or `libreoffice`) on the search path; empty when not installed.
QString findSpreadsheetProgram();

/// False when `program` is known to run headless only: its program folder
/// holds LibreOffice itself (soffice.bin) but no window system plug-in
/// (libvclplug_*), as with Debian's libreoffice-*-nogui packages. A wrapper
/// script elsewhere (flatpak, snap) is taken to show windows.
bool spreadsheetProgramShowsWindows(const QString& program);

/// Starts a program without waiting for it; false when it could not start.
using ProgramLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;
/// The launcher of the desktop: the program runs on after Vastor ends.
ProgramLauncher detachedLauncher();

/// The arguments that open `file` in Calc for the user.
QStringList openInCalcArguments(const QString& file);

/// Converts `source` (.xls, .xlsx, .ods ...) into a workbook of `format`
/// ("xlsx", "xls") in `outDir` with a headless run of `program` whose home and
/// profile are in `home` (so it never hands the work to a copy the user has
/// open); `converted` gets the new file. The run is ended when a stop is asked
/// for or after `timeoutMs`.
bool convertWorkbook(const QString& program, const QString& source, const QString& format, const QString& outDir,
                     const QString& home, QString& converted, const JobControl& control,
                     QString* error = nullptr, int timeoutMs = 300000);
