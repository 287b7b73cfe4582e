#include "core/update/updatescript.h"

QString shellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

namespace {

QString waitForProgram(const ReplacementScript& s)
{
    // "kill -0 0" would ask about the whole process group and wait forever.
    if (s.pid <= 0)
        return QString();
    // Waits by process id: another program of the same name is never touched.
    return QStringLiteral("n=0\n"
                          "while kill -0 %1 2>/dev/null; do\n"
                          "  n=$((n + 1))\n"
                          "  if [ \"$n\" -gt %2 ]; then\n"
                          "    rm -f -- %3\n"
                          "    exit 1\n"
                          "  fi\n"
                          "  sleep 1\n"
                          "done\n")
        .arg(s.pid)
        .arg(s.waitSeconds)
        .arg(shellQuote(s.scriptPath));
}

QString fileLines(const ScriptFile& f)
{
    const QString tmp = shellQuote(f.downloaded);
    // A failed copy keeps the downloaded file for a copy by hand.
    if (f.replace)
        return QStringLiteral("cp -f -- %1 %2 && rm -f -- %1\n").arg(tmp, shellQuote(f.target));
    return QStringLiteral("rm -f -- %1\n").arg(tmp);
}

QString restartLines(const ReplacementScript& s)
{
    QString command = shellQuote(s.program);
    for (const QString& arg : s.programArgs)
        command += QLatin1Char(' ') + shellQuote(arg);
    return QStringLiteral("cd -- %1 && nohup %2 >/dev/null 2>&1 &\n").arg(shellQuote(s.programDir), command);
}

} // namespace

QString replacementScriptText(const ReplacementScript& s)
{
    QString text = QStringLiteral("#!/bin/sh\n"
                                  "# Written by Vastor's update: puts the downloaded files in place once\n"
                                  "# the program has ended, starts it again and deletes itself.\n");
    text += waitForProgram(s);
    for (const ScriptFile& f : s.files)
        text += fileLines(f);
    text += restartLines(s);
    text += QStringLiteral("rm -f -- %1\nexit 0\n").arg(shellQuote(s.scriptPath));
    return text;
}
