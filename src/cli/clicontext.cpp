#include "cli/clicontext.h"
#include "core/config/editorconfig.h"

#include <QCoreApplication>

bool CliContext::loadConfig()
{
    game.config.iniPath = iniPath;
    game.config.programDir = withTrailingSeparator(QCoreApplication::applicationDirPath());
    QString reason;
    if (LoadEditorConfig(game, prompts, &reason))
        return true;
    err << "vastor-cli: cannot load " << iniPath << ": " << reason << "\n";
    err.flush();
    return false;
}

QString CliContext::option(const QString& name, const QString& fallback) const
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}
