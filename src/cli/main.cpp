#include "core/config/editorconfig.h"
#include "cli/clicontext.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {

const Verb kVerbs[] = {
    {"make-demo", "make-demo DIR [--encoding gbk|big5|utf16] [--inverted|--plain]", runMakeDemo},
    {"config", "config", runConfig},
    {"roundtrip", "roundtrip", runRoundtrip},
    {"grp", "grp render IDX GRP --palette COL (--index N | --all) --out PATH | grp encode FILE.png --palette COL [--offset X,Y] --append IDX GRP", runGrp},
    {"r", "r dump --slot K [--category C]", runRecords},
    {"map", "map render (--slot K --scene N | --war N | --main [--centre X,Y] [--size W,H]) [--mode rle|imz|png] [--grid] --out FILE.png\n"
            "  map export-main --out FILE.bmp [--scale N] [--layers ground,surface,building] [--no-names] [--font \"FAMILY,SIZE\"]\n"
            "                  [--colour #RRGGBB] [--mode rle|imz|png]", runMap},
    {"events", "events list [--event N]", runEvents},
    {"talk", "talk list", runTalk},
    {"imz", "imz pack FOLDER OUT.imz | imz unpack IN.imz FOLDER", runImz},
    {"import-script", "import-script FILE.txt [--lua LUA.txt]", runImportScript},
    {"update", "update (--check | --program | --all-files | --zip DIR) [--program-dir DIR] [--yes]", runUpdate},
    {"associate", "associate [--all | EXT...]", runAssociate},
};

int usage(QTextStream& err)
{
    err << "usage: vastor-cli [--ini PATH] VERB ...\n";
    for (const Verb& v : kVerbs)
        err << "  " << v.usage << "\n";
    return 2;
}

} // namespace

void CliContext::loadConfig()
{
    game.iniPath = iniPath;
    game.programDir = withTrailingSeparator(QCoreApplication::applicationDirPath());
    LoadEditorConfig(game, prompts);
}

QString CliContext::option(const QString& name, const QString& fallback) const
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

int main(int argc, char* argv[])
{
    // A gui application without a screen: QImage and fonts work, no window opens.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    CliContext cli;
    QStringList args = QCoreApplication::arguments().mid(1);
    cli.iniPath = resolveIniPath(args, QCoreApplication::applicationDirPath());
    if (args.isEmpty())
        return usage(cli.err);
    const QString verb = args.takeFirst();
    cli.args = args;
    for (const Verb& v : kVerbs)
        if (verb == QLatin1String(v.name))
            return v.run(cli);
    return usage(cli.err);
}
