// update and associate: the online update and the file associations without
// a window, for packagers, install scripts and our own checks.
#include "cli/clicontext.h"
#include "core/model/inifile.h"
#include "core/model/programplace.h"
#include "core/update/associationremoval.h"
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
    // yes is fixed for the object's life, so every askOkCancel returns it. The question is printed
    // with the answer appended, so the output shows what was decided.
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

QString programDir(const CliContext& cli)
{
    // --program-dir replaces the running executable's folder. That folder decides both where
    // vastor is expected and whether the program counts as installed.
    return cli.option(QStringLiteral("--program-dir"), QCoreApplication::applicationDirPath());
}

UpdateSetup cliSetup(const CliContext& cli, const QUrl& server)
{
    const QString dir = programDir(cli);
    UpdateSetup setup;
    setup.installedProgram = isInstalledProgram(dir);
    setup.server = server;
    setup.programPath = QDir(dir).absoluteFilePath(QStringLiteral("vastor"));
    // The restart gets the ini as an absolute path, so a relative --ini does not depend on the
    // restarted process's working directory.
    setup.restartArgs = {QStringLiteral("--ini"), QFileInfo(cli.iniPath).absoluteFilePath()};
    // The command line never changes the user's settings: [run] updatapath stays.
    setup.updatapath = QDir(cli.option(QStringLiteral("--zip"))).absolutePath() + QLatin1Char('/');
    setup.pid = QCoreApplication::applicationPid();
    return setup;
}

void startJob(const CliContext& cli, UpdateSession& session)
{
    // Only --zip reaches the final branch, since runUpdate lets exactly one of the four mode flags
    // through.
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
    // Counting the mode flags rejects both no mode and two or more. --zip must also carry its
    // directory, so a --zip with an empty value gives usage and exit code 2.
    int chosen = 0;
    for (const QString& m : modes)
        chosen += cli.flag(m) ? 1 : 0;
    if (chosen != 1 || (cli.flag(QStringLiteral("--zip")) && cli.option(QStringLiteral("--zip")).isEmpty())) {
        cli.err << "update: give one of --check, --program, --all-files, --zip DIR\n";
        return 2;
    }
    // Refused before anything else, with or without a server: nothing changes.
    if ((cli.flag(QStringLiteral("--program")) || cli.flag(QStringLiteral("--all-files"))) && isInstalledProgram(programDir(cli))) {
        cli.out << packagedUpdateText() << Qt::endl;
        cli.err << "update: the program was installed by the system's package manager; update it with the package manager\n";
        return 1;
    }
    // An empty server URL ends the run before any session is created.
    const QUrl server = readUpdateServer(cli.iniPath);
    if (server.isEmpty()) {
        cli.err << "update: no update server: [update] serverurl in " << cli.iniPath << " is empty or not an http(s) address\n";
        return 1;
    }
    ConsolePrompts prompts(cli.out, cli.flag(QStringLiteral("--yes")));
    UpdateSession session(cliSetup(cli, server), prompts);
    QEventLoop loop;
    // Queued: a request can end before the loop runs (the all-files question
    // answered with Cancel), and an exit before exec() would be lost.
    QObject::connect(&session, &UpdateSession::finished, &loop, [&loop](bool ok) { loop.exit(ok ? 0 : 1); },
                     Qt::QueuedConnection);
    // Only the script's path is printed. The loop keeps running until finished is emitted.
    QObject::connect(&session, &UpdateSession::restartRequested, &loop, [&cli](const QString& script) {
        cli.out << "replacement script written: " << script << Qt::endl;
    });
    QObject::connect(&session, &UpdateSession::revealRequested, &loop, [&cli](const QString& path) {
        cli.out << path << Qt::endl;
    });
    startJob(cli, session);
    // exec returns the code the finished handler passed to exit, 0 on success and 1 on failure.
    // That code becomes the command's exit code.
    const int code = loop.exec();
    if (code != 0)
        cli.err << "update: " << session.failureReason() << "\n";
    return code;
}

namespace {

// The types the command line names: the recommended four when it names none,
// all nine with --all; false after an unknown extension was reported.
bool chosenTypes(CliContext& cli, std::vector<const AssociationType*>& chosen)
{
    const QStringList named = cli.positional(QStringLiteral("associate"));
    // With --all, every type is taken in table order and named ones are only checked to be known.
    // With no names, only the recommended types are taken. With names, exactly those are taken in
    // the order given, duplicates included.
    for (const AssociationType& t : associationTypes())
        if (cli.flag(QStringLiteral("--all")) || (named.isEmpty() && t.recommended))
            chosen.push_back(&t);
    for (const QString& arg : named) {
        const AssociationType* type = findAssociationType(arg);
        if (!type) {
            cli.err << "associate: unknown extension " << arg << "\n";
            return false;
        }
        if (!cli.flag(QStringLiteral("--all")))
            chosen.push_back(type);
    }
    return true;
}

int removeAssociations(CliContext& cli, const AssociationPlace& place, const std::vector<const AssociationType*>& types)
{
    QStringList changed;
    QString reason;
    // changed receives the paths unregisterAssociations altered, and each is printed on its own
    // line.
    if (!unregisterAssociations(place, types, &changed, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    for (const QString& path : changed)
        cli.out << path << Qt::endl;
    // Desktop databases are refreshed only when something was removed. A run that changed nothing
    // still exits 0.
    if (changed.isEmpty())
        cli.out << "nothing to remove: no type given is associated with " << place.desktopId() << Qt::endl;
    else if (!refreshDesktopDatabases(place, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int runAssociate(CliContext& cli)
{
    std::vector<const AssociationType*> chosen;
    if (!chosenTypes(cli, chosen))
        return 2;
    const QString dir = programDir(cli);
    // The association runs the vastor in dir with the same ini as an absolute path, so opened
    // files use this configuration.
    const AssociationPlace place = AssociationPlace::forUser(
        dir, QDir(dir).filePath(QStringLiteral("vastor")), {QStringLiteral("--ini"), QFileInfo(cli.iniPath).absoluteFilePath()});
    if (cli.flag(QStringLiteral("--remove")))
        return removeAssociations(cli, place, chosen);
    // --all takes what an installed program's package describes.
    if (cli.flag(QStringLiteral("--all")))
        std::erase_if(chosen, [&](const AssociationType* t) {
            if (canAssociate(place, *t))
                return false;
            cli.err << "associate: ." << t->extension << " skipped: the installed program describes no type for it\n";
            return true;
        });
    QString reason;
    if (!registerAssociations(place, chosen, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    // Mappings are printed after registration succeeds and before the databases are refreshed. A
    // refresh failure therefore still lists them, with exit code 1.
    for (const AssociationType* type : chosen)
        cli.out << "." << type->extension << " -> " << type->mimeType << " -> " << place.desktopFile() << Qt::endl;
    if (!refreshDesktopDatabases(place, &reason)) {
        cli.err << "associate: " << reason << "\n";
        return 1;
    }
    return 0;
}
