#include "core/config/editorconfig.h"
#include "cli/clicontext.h"
#include "cli/verboptions.h"
#include "core/model/termination.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <memory>

namespace {

// Only the map drawing needs fonts, and so a gui application; the others run
// on a core application and need no platform at all.
const Verb kVerbs[] = {
    {"make-demo", "make-demo DIR [--encoding gbk|big5|utf16] [--inverted|--plain] [--scale N]", runMakeDemo, false},
    {"config", "config", runConfig, false},
    {"roundtrip", "roundtrip", runRoundtrip, false},
    {"grp", "grp render IDX GRP --palette COL (--index N | --all) --out PATH | grp encode FILE.png --palette COL [--offset X,Y] --append IDX GRP [--force] | grp export IDX GRP --palette COL DIR | grp import-png IDX GRP --palette COL [--offset X,Y] [--keep-png] [--force] FILE.png...", runGrp, false},
    {"r", "r dump --slot K [--category C] | r export --slot K FILE.xls|FILE.xlsx | r import --slot K FILE [--force]", runRecords, false},
    {"war", "war export FILE.xls|FILE.xlsx | war import FILE [--force]", runWar, false},
    {"map", "map render (--slot K --scene N | --war N | --main [--centre X,Y] [--size W,H]) [--mode rle|imz|png] [--grid] --out FILE.png\n"
            "  map export-main --out FILE.bmp [--scale N] [--layers ground,surface,building] [--no-names] [--font \"FAMILY,SIZE\"]\n"
            "                  [--colour #RRGGBB] [--mode rle|imz|png]", runMap, true},
    {"events", "events list [--event N]", runEvents, false},
    {"talk", "talk list", runTalk, false},
    {"imz", "imz pack FOLDER OUT.imz | imz unpack IN.imz FOLDER [--force]", runImz, false},
    {"import-script", "import-script FILE.txt [--lua LUA.txt] [--force]", runImportScript, false},
    {"update", "update (--check | --program | --all-files | --zip DIR) [--program-dir DIR] [--yes]", runUpdate, false},
    {"associate", "associate [--remove] [--all | EXT...] [--program-dir DIR]", runAssociate, false},
    {"check", "check [--json]", runCheck, false},
    {"usages", "usages (dialogue|name|event|battle|battlefield|portrait|picture scene|world|battle|CATEGORY) NUMBER [--json]",
     runUsages, false},
};

int usage(QTextStream& err)
{
    err << "usage: vastor-cli [--ini PATH] VERB ...\n";
    for (const Verb& v : kVerbs)
        err << "  " << v.usage << "\n";
    return 2;
}

// One line per form of each verb ("grp render ...", "grp encode ..."), for the help.
QStringList verbForms(const Verb& verb)
{
    const QString name = QString::fromLatin1(verb.name);
    QStringList forms;
    for (const QString& line : QString::fromUtf8(verb.usage).split(QLatin1Char('\n'))) {
        const QString part = line.trimmed();
        if (forms.isEmpty() || part.startsWith(name + QLatin1Char(' ')))
            forms << part;
        else
            forms.last() += QLatin1Char(' ') + part;
    }
    QStringList split;
    for (const QString& form : forms)
        for (const QString& alternative : form.split(QStringLiteral(" | ") + name + QLatin1Char(' ')))
            split << (split.isEmpty() || alternative.startsWith(name) ? alternative : name + QLatin1Char(' ') + alternative);
    return split;
}

// The full help, on standard output; the man pages are made from it at build
// time, so every verb, option and exit status they name stays true.
int help()
{
    QTextStream out(stdout);
    out << "Usage: vastor-cli [--ini PATH] VERB ...\n\n"
           "Works on the game folder of a Vastor.ini without a window: renders, exports and\n"
           "imports pictures, records, battles, events and maps, checks references.\n"
           "\nVerbs:\n";
    for (const Verb& v : kVerbs)
        for (const QString& form : verbForms(v))
            out << "  " << form << "\n\n";
    out << "Options:\n"
           "  --ini PATH     the Vastor.ini to use (default: the one beside the program;\n"
           "                 an installed program uses ~/.config/vastor/Vastor.ini)\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "\nEnvironment:\n"
           "  VASTOR_INI     the Vastor.ini to use when --ini is not given\n"
           "  XDG_CONFIG_HOME  an installed program keeps its Vastor.ini in\n"
           "                 $XDG_CONFIG_HOME/vastor/ (~/.config/vastor/ when it is not set)\n"
           "\nExit status:\n"
           "  0  the run worked\n"
           "  1  the run failed or was refused (update --program or --all-files of an installed\n"
           "     program), or roundtrip or check found a fault; the reason is on standard error\n"
           "  2  a wrong command line; the usage is on standard error\n";
    return 0;
}

int version()
{
    QTextStream(stdout) << "vastor-cli " << VASTOR_VERSION << "\n";
    return 0;
}

const Verb* findVerb(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--ini") == 0) {
            ++i;
            continue;
        }
        for (const Verb& v : kVerbs)
            if (qstrcmp(argv[i], v.name) == 0)
                return &v;
        return nullptr;
    }
    return nullptr;
}

// A gui application asks the session's runtime folder whether it runs in a
// sandbox; without XDG_RUNTIME_DIR Qt warns and makes one in /tmp. A private
// folder that lives as long as the process answers instead.
std::unique_ptr<QTemporaryDir> privateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>();
    if (dir->isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    return dir;
}

std::unique_ptr<QCoreApplication> makeApplication(const Verb* verb, int& argc, char* argv[])
{
    if (!verb || !verb->gui)
        return std::make_unique<QCoreApplication>(argc, argv);
    // No screen: QImage and fonts work, no window opens.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[])
{
    // A termination signal ends the program, but never in the middle of a save.
    installDeferredTermination();
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0))
        return help();
    if (argc == 2 && qstrcmp(argv[1], "--version") == 0)
        return version();
    const Verb* verb = findVerb(argc, argv);
    const std::unique_ptr<QTemporaryDir> runtime = verb && verb->gui ? privateRuntimeFolder() : nullptr;
    const std::unique_ptr<QCoreApplication> app = makeApplication(verb, argc, argv);
    // Every verb prints its own reasons on standard error; the program's log lines would repeat them.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("vastor.*=false"));
    CliContext cli;
    QStringList args = QCoreApplication::arguments().mid(1);
    cli.iniPath = resolveIniPath(args, QCoreApplication::applicationDirPath());
    if (!verb || args.isEmpty() || args.first() != QLatin1String(verb->name))
        return usage(cli.err);
    args.removeFirst();
    // Nothing is read or written before the options are known to be the verb's own.
    QString fault;
    if (!checkVerbOptions(QString::fromLatin1(verb->name), args, &fault)) {
        cli.err << fault << "\nusage: vastor-cli [--ini PATH] " << verb->usage << "\n";
        return 2;
    }
    cli.args = args;
    return verb->run(cli);
}
