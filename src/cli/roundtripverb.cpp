/*
 * Runs the roundtrip over the configured game and prints each result's line. Exits 1 unless every
 * verdict is "same".
 */
#include "cli/clicontext.h"
#include "core/config/roundtrip.h"

int runRoundtrip(CliContext& cli)
{
    if (!cli.loadConfig())
        return 1;
    bool allSame = true;
    for (const RoundtripResult& r : runRoundtrip(cli.game)) {
        cli.out << r.line() << "\n";
        allSame = allSame && r.verdict == QLatin1String("same");
    }
    return allSame ? 0 : 1;
}
