// import-script: the play-script import of "剧本导入" without a window. The
// converter's messages and the run's errors go to standard output; a run
// that failed, or a converter that reported a failure, exits with 1.
#include "cli/clicontext.h"
#include "core/events/eventfilescheck.h"
#include "core/script/scriptrun.h"

#include <QFileInfo>

namespace {

const char* kUsage = "usage: vastor-cli import-script FILE.txt [--lua LUA.txt] [--force]\n";

class PrintingHost : public ScriptHost {
public:
    explicit PrintingHost(QTextStream& out) : m_out(out) {}
    void show(const QString& text) override { m_out << text << "\n" << Qt::flush; }

private:
    QTextStream& m_out;
};

} // namespace

int runImportScript(CliContext& cli)
{
    const QString script = cli.args.value(0);
    if (script.isEmpty() || script.startsWith(QLatin1String("--"))) {
        cli.err << kUsage;
        return 2;
    }
    if (!cli.loadConfig())
        return 1;
    // The import appends to the event and dialogue files: damaged ones would lose what their readers skip.
    LoadCheck check(cli.game.config.run.gamepath);
    QString reason;
    if (!checkEventAndTalkFiles(cli.game.config, check, &reason)) {
        cli.err << "vastor-cli: " << reason << "\n";
        return 1;
    }
    if (cli.refuseDamaged(check))
        return 1;
    const QString lua = cli.option(QStringLiteral("--lua"), findLuaScript(cli.game.config));
    PrintingHost host(cli.out);
    const JobControl unattended;  // the command line runs the converter to its end
    ScriptRunOutcome outcome;
    if (!runScriptImport(lua, scriptEnvironmentFrom(cli.game.config, cli.game.records, cli.game.events, QFileInfo(script).absoluteFilePath()), host, unattended, outcome, &reason)) {
        cli.out << scriptOutcomeMessage(outcome) << "\n";
        cli.err << reason << "\n";
        return 1;
    }
    if (outcome.reportedFailure) {
        cli.err << "the converter reported that it imported nothing\n";
        return 1;
    }
    return 0;
}
