#include "core/update/updatescript.h"

QString shellQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

namespace {

// Shell functions the steps call. A replaced file is always whole, new or
// old: the new bytes go to a temporary beside the target (on the same file
// system), which is then renamed over it. The temporary starts as a copy of
// the old file so that the replacement keeps its permissions (the program
// stays executable). The first failing step ends the script before the
// restart, keeps the remaining downloaded files and says what happened.
QString helperFunctions(const ReplacementScript& s)
{
    return QStringLiteral(
               "script=%1\n"
               "report=%2\n"
               "stop_update() {\n"
               "  why=\"未完成更新！$1，程序没有重新启动。尚未替换的文件仍以.tmp扩展名留在原处，请手动去掉它们的.tmp扩展名。\"\n"
               "  reason=\"Vastor update stopped: $2; the program was not restarted and the remaining .tmp files are kept.\"\n"
               "  printf '%s\\n' \"$why\" \"$reason\" >&2\n"
               "  printf '%s\\n' \"$why\" \"$reason\" 2>/dev/null >\"$report\" || rm -f -- \"$report\"\n"
               "  rm -f -- \"$script\"\n"
               "  exit 1\n"
               "}\n"
               "replace_file() {\n"
               "  part=\"$2.vastor-$$\"\n"
               "  if [ -d \"$2\" ]; then\n"
               "    stop_update \"无法替换$2\" \"cannot replace $2: it is a folder\"\n"
               "  fi\n"
               "  if [ -e \"$2\" ] && ! cp -f -- \"$2\" \"$part\"; then\n"
               "    rm -f -- \"$part\"\n"
               "    stop_update \"无法替换$2\" \"cannot copy $2 to $part\"\n"
               "  fi\n"
               "  if ! cp -f -- \"$1\" \"$part\" || ! mv -f -- \"$part\" \"$2\"; then\n"
               "    rm -f -- \"$part\"\n"
               "    stop_update \"无法替换$2\" \"cannot put $1 in place of $2\"\n"
               "  fi\n"
               "  rm -f -- \"$1\" || stop_update \"无法删除$1\" \"cannot delete $1\"\n"
               "}\n"
               "drop_file() {\n"
               "  rm -f -- \"$1\" || stop_update \"无法删除$1\" \"cannot delete $1\"\n"
               "}\n")
        .arg(shellQuote(s.scriptPath), shellQuote(s.programDir + QStringLiteral("UpdateVastor-failed.txt")));
}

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
                          "    stop_update \"程序在%2秒内没有退出\" \"the program did not end within %2 seconds\"\n"
                          "  fi\n"
                          "  sleep 1\n"
                          "done\n")
        .arg(s.pid)
        .arg(s.waitSeconds);
}

QString fileLines(const ScriptFile& f)
{
    const QString tmp = shellQuote(f.downloaded);
    if (f.replace)
        return QStringLiteral("replace_file %1 %2\n").arg(tmp, shellQuote(f.target));
    return QStringLiteral("drop_file %1\n").arg(tmp);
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
                                  "# the program has ended, starts it again and deletes itself. It stops\n"
                                  "# at the first failing step, without a restart.\n");
    text += helperFunctions(s);
    text += waitForProgram(s);
    for (const ScriptFile& f : s.files)
        text += fileLines(f);
    // Reached only when every file is in place.
    text += restartLines(s);
    text += QStringLiteral("rm -f -- \"$script\" \"$report\"\nexit 0\n");
    return text;
}
