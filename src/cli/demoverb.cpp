/*
 * Implements make-demo: checks that a target folder comes first, maps the encoding name to a
 * number, reads the inversion and scale options, and writes a demo game there. Bad usage exits
 * with 2, and a failed write with 1.
 */
#include "cli/clicontext.h"
#include "core/demo/demogame.h"

namespace {

const char* const kUsage =
    "usage: vastor-cli make-demo DIR [--encoding gbk|big5|utf16] [--inverted|--plain] [--scale N]\n";

// --scale N: a whole number from 1 to the largest scale; 0 when the value is wrong.
int scaleOption(CliContext& cli)
{
    bool ok = false;
    const int scale = cli.option(QStringLiteral("--scale"), QStringLiteral("1")).toInt(&ok);
    // A missing --scale gives 1; e.g. --scale 0, --scale x or a value above maxDemoScale() give 0,
    // which runMakeDemo reports as a usage error.
    return ok && scale >= 1 && scale <= maxDemoScale() ? scale : 0;
}

} // namespace

int runMakeDemo(CliContext& cli)
{
    // The folder must come first; an option in its place counts as a missing folder.
    if (cli.args.isEmpty() || cli.args.first().startsWith(QLatin1String("--"))) {
        cli.err << kUsage;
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
    // Inverted unless --plain is given, so --inverted changes nothing.
    options.inverted = !cli.flag(QStringLiteral("--plain"));
    options.scale = scaleOption(cli);
    if (!options.scale) {
        cli.err << "--scale needs a whole number from 1 to " << maxDemoScale() << "\n" << kUsage;
        return 2;
    }
    QString error;
    if (!writeDemoGame(cli.args.first(), options, &error)) {
        cli.err << "make-demo failed: " << error << "\n";
        return 1;
    }
    return 0;
}
