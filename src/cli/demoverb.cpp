#include "cli/clicontext.h"
#include "core/demo/demogame.h"

int runMakeDemo(CliContext& cli)
{
    if (cli.args.isEmpty() || cli.args.first().startsWith(QLatin1String("--"))) {
        cli.err << "usage: vastor-cli make-demo DIR [--encoding gbk|big5|utf16] [--inverted|--plain]\n";
        return 2;
    }
    DemoOptions options;
    const QString enc = cli.option(QStringLiteral("--encoding"), QStringLiteral("gbk")).toLower();
    if (enc == QLatin1String("gbk")) options.encoding = 0;
    else if (enc == QLatin1String("big5")) options.encoding = 1;
    else if (enc == QLatin1String("utf16")) options.encoding = 2;
    else {
        cli.err << "unknown encoding " << enc << "\n";
        return 2;
    }
    options.inverted = !cli.flag(QStringLiteral("--plain"));
    QString error;
    if (!writeDemoGame(cli.args.first(), options, &error)) {
        cli.err << "make-demo failed: " << error << "\n";
        return 1;
    }
    return 0;
}
