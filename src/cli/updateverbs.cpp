// update and associate: the online update and the file associations without
// a window, for packagers, install scripts and our own checks.
#include "cli/clicontext.h"
#include "core/model/inifile.h"
#include "core/update/fileassociation.h"
#include "core/update/updateserver.h"
#include "core/update/updatesession.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace {

// Messages go to standard output; every question gets the same answer.
class ConsolePrompts : public ScriptedPrompts {
public:
    ConsolePrompts(QTextStream& out, bool yes) : m_out(out), m_yes(yes) {}
    void message(const QString& text, const QString&) override { m_out << text << Qt::endl; }
    bool askOkCancel(const QString& text, const QString&) override
    {
        m_out << text << (m_yes ? " -> OK" : " -> Cancel") << Qt::endl;
        return m_yes;
    }

private:
    QTextStream& m_out;
    bool m_yes;
};

QString programBeside()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vastor");
}

UpdateSetup cliSetup(const CliContext& cli, const QUrl& server)
{
    const QString dir = cli.option(QStringLiteral("--program-dir"), QCoreApplication::applicationDirPath());
    UpdateSetup setup;
    setup.server = server;
    setup.programPath = QDir(dir).absoluteFilePath(QStringLiteral("vastor"));
    setup.restartArgs = {QStringLiteral("--ini"), QFileInfo(cli.iniPath).absoluteFilePath()};
    // The command line never changes the user's settings: [run] updatapath stays.
    setup.updatapath = QDir(cli.option(QStringLiteral("--zip"))).absolutePath() + QLatin1Char('/');
    setup.pid = QCoreApplication::applicationPid();
    return setup;
}

void startJob(const CliContext& cli, UpdateSession& session)
{
    if (cli.flag(QStringLiteral("--check")))
        session.checkForUpdate();
    else if (cli.flag(QStringLiteral("--program")))
        session.updateProgram();
    else if (cli.flag(QStringLiteral("--all-files")))
        session.updateAllFiles();
    else
        session.downloadZip();
}

} // namespace

int runUpdate(CliContext& cli)
{
    const QStringList modes = {QStringLiteral("--check"), QStringLiteral("--program"), QStringLiteral("--all-files"),
                               QStringLiteral("--zip")};
    int chosen = 0;
    for (const QString& m : modes)
        chosen += cli.flag(m) ? 1 : 0;
    if (chosen != 1 || (cli.flag(QStringLiteral("--zip")) && cli.option(QStringLiteral("--zip")).isEmpty())) {
        cli.err << "update: give one of --check, --program, --all-files, --zip DIR\n";
        return 2;
    }
    const QUrl server = readUpdateServer(cli.iniPath);
    if (server.isEmpty()) {
        cli.err << "update: no update server: [update] serverurl in " << cli.iniPath << " is empty or not an http(s) address\n";
        return 1;
    }
    ConsolePrompts prompts(cli.out, cli.flag(QStringLiteral("--yes")));
    UpdateSession session(cliSetup(cli, server), prompts);
    QEventLoop loop;
    QObject::connect(&session, &UpdateSession::finished, &loop, [&loop](bool ok) { loop.exit(ok ? 0 : 1); });
    QObject::connect(&session, &UpdateSession::restartRequested, &loop, [&cli](const QString& script) {
        cli.out << "replacement script written: " << script << Qt::endl;
    });
    QObject::connect(&session, &UpdateSession::revealRequested, &loop, [&cli](const QString& path) {
        cli.out << path << Qt::endl;
    });
    startJob(cli, session);
    const int code = loop.exec();
    if (code != 0)
        cli.err << "update: " << session.failureReason() << "\n";
    return code;
}

int runAssociate(CliContext& cli)
{
    std::vector<const AssociationType*> chosen;
    for (const AssociationType& t : associationTypes())
        if (cli.args.isEmpty() ? t.recommended : cli.flag(QStringLiteral("--all")))
            chosen.push_back(&t);
    for (const QString& arg : cli.args) {
        if (arg == QLatin1String("--all"))
            continue;
        const AssociationType* type = findAssociationType(arg);
        if (!type) {
            cli.err << "associate: unknown extension " << arg << "\n";
            return 2;
        }
        if (!cli.flag(QStringLiteral("--all")))
            chosen.push_back(type);
    }
    const AssociationPlace place = AssociationPlace::forUser(
        programBeside(), {QStringLiteral("--ini"), QFileInfo(cli.iniPath).absoluteFilePath()});
    QString reason;
    if (!registerAssociations(place, chosen, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    for (const AssociationType* type : chosen)
        cli.out << "." << type->extension << " -> " << type->mimeType << " -> " << place.desktopFile() << Qt::endl;
    if (!refreshDesktopDatabases(place, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    return 0;
}
