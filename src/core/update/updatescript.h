#pragma once
// The replacement script. A running program cannot replace its own files,
// so the update writes a POSIX shell script that waits for the program's
// process to end, puts the downloaded files in place, starts the program
// again and deletes itself. Each file is replaced by renaming a complete copy
// over it; the first failing step stops the script without a restart, keeps
// the remaining ".tmp" files and writes why to standard error and to
// "UpdateVastor-failed.txt" in the program folder. Every path in it is quoted.

#include <QString>
#include <QStringList>
#include <vector>

struct ScriptFile {
    QString downloaded;  // the ".tmp" file
    QString target;      // the file it replaces
    bool replace = true; // false: only the ".tmp" is deleted
};

struct ReplacementScript {
    qint64 pid = 0;            // the process the script waits for
    QString programDir;        // the script changes into it before the restart
    QString program;           // started again at the end
    QStringList programArgs;
    QString scriptPath;        // deleted at the end
    std::vector<ScriptFile> files;
    int waitSeconds = 120;     // the script gives up when the program has not ended by then
};

/// A text as one word of a POSIX shell: in single quotes, each ' as '\''.
QString shellQuote(const QString& text);
/// The script's text.
QString replacementScriptText(const ReplacementScript& script);
