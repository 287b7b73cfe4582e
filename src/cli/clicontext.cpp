/*
 * Implements CliContext's helpers: loadConfig points the game at the ini and the program folder
 * before loading, refuseDamaged gates writes on a load check, and option reads a named argument's
 * value.
 */
#include "cli/clicontext.h"
#include "core/config/editorconfig.h"

#include <QCoreApplication>

bool CliContext::loadConfig()
{
    game.config.iniPath = iniPath;
    game.config.programDir = withTrailingSeparator(QCoreApplication::applicationDirPath());
    QString reason;
    if (loadEditorConfig(game, prompts, &reason))
        return true;
    err << "vastor-cli: cannot load " << iniPath << ": " << reason << "\n";
    err.flush();
    return false;
}

bool CliContext::refuseDamaged(const LoadCheck& check)
{
    // False, so the write may go ahead, when the check lost nothing or --force is given.
    if (!check.lossy() || flag(QStringLiteral("--force")))
        return false;
    err << "vastor-cli: " << check.reason() << "\n"
        << "vastor-cli: the damaged file was left as it is; give --force to save anyway\n";
    err.flush();
    return true;
}

QString CliContext::option(const QString& name, const QString& fallback) const
{
    const int at = args.indexOf(name);
    // A name given last with no value after it yields the fallback; e.g. args {--event} give the
    // fallback.
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}
