// Spreadsheets: a workbook of either format read from bytes, then imported
// into an R file and into battle data with the layouts of an ini.
#include "core/events/battledata.h"
#include "core/config/gamecontext.h"
#include "core/records/rfile.h"
#include "core/records/rlayout.h"
#include "core/sheets/recordsheets.h"
#include "core/sheets/workbookfile.h"
#include "fuzzinput.h"

namespace {
JobControl unwatched;  // never stopped; its reports go nowhere
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 4);
    Workbook book;
    if (!readWorkbookBytes(parts[3], book))
        return 0;
    GameContext ctx;
    ctx.config.iniPath = scratchFile(QStringLiteral("layout.ini"), parts[0]);
    loadRLayout(ctx.config, ctx.records);
    TRFile file;
    if (readRFileBytes(parts[1], parts[2], ctx.records.RLayout, file)) {
        for (SheetNumbers numbers : {SheetNumbers::Strict, SheetNumbers::ZeroIfNotInteger}) {
            TRFile imported = file;
            if (workbookToRFile(book, ctx.records.RLayout, 936, numbers, imported, unwatched)) {
                QByteArray idx, grp;
                rFileBytes(imported, idx, grp);
            }
        }
    }
    TWini warLayout;
    int selectContinue = 0;
    readWarLayout(ctx.config.iniPath, warLayout, &selectContinue);
    TWfile battles;
    if (workbookToWFile(book, warLayout, 936, SheetNumbers::ZeroIfNotInteger, battles, unwatched))
        saveWarFile(scratchDir() + QStringLiteral("again.sta"), battles);
    return 0;
}
