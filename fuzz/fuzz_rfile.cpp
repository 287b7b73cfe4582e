// R files: the layout from an ini, then the index and data files read with it
// and written back.
#include "core/records/rfile.h"
#include "core/config/gamecontext.h"
#include "core/records/rlayout.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 3);
    GameContext ctx;
    ctx.config.iniPath = scratchFile(QStringLiteral("layout.ini"), parts[0]);
    loadRLayout(ctx.config, ctx.records);
    TRFile file;
    if (!readRFileBytes(parts[1], parts[2], ctx.records.RLayout, file))
        return 0;
    QByteArray idx, grp;
    rFileBytes(file, idx, grp);
    return 0;
}
