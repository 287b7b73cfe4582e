#include "core/config/baseloaders.h"
#include "core/config/gamecontext.h"
#include "core/config/gamesaveleftovers.h"
#include "core/events/battledata.h"
#include "core/maps/mapfiles.h"
#include "core/model/errorreason.h"
#include "core/model/logging.h"
#include "core/model/sharedhelpers.h"
#include "core/events/memorylist.h"
#include "core/pictures/palettefile.h"
#include "core/records/rlayout.h"
#include "core/records/rslots.h"

namespace {

// Start-up goes on without these; the log keeps why a table stayed as it was.
bool logged(bool ok, const char* what, const QString& reason, QString* first)
{
    if (!ok) {
        qCWarning(lcConfig).noquote() << what << ":" << reason;
        if (first && first->isEmpty())
            *first = reason;
    }
    return ok;
}

} // namespace

bool loadSharedLayoutsAndBaseData(GameContext& ctx, QString* error)
{
    QString reason;
    // Layouts first: the base files are read with them.
    logged(loadRLayout(ctx.config, ctx.records, &reason), "R layout", reason, nullptr);  // its errors end only its own load
    logged(loadWarLayout(ctx.config, ctx.events, &reason), "battle data layout", reason, nullptr);
    loadSceneEventNames(ctx.config, ctx.maps);  // [D_Modify]
    if (!load50MemoryList(ctx.config, ctx.events.memoryList, error))
        return false;
    logged(loadPalette(ctx.config, ctx.pictures.paletteTable, &reason), "palette", reason, nullptr);
    logged(loadBaseWarFile(ctx.config, ctx.events, &reason), "base battle data", reason, nullptr);
    // Without a slot there is nothing to take the base records from; a slot
    // whose files cannot be read leaves them as they were, silently.
    if (ctx.config.files.saveSlots.empty())
        return failWith(error, QStringLiteral("no save slot is configured ([file] RIDX, RGRP, SIDX, SGRP, DIDX, DGRP, RecordNote)"));
    logged(loadBaseRFile(ctx.config, ctx.records, &reason), "base records", reason, nullptr);
    return true;
}

bool reloadGameFolderData(GameContext& ctx, QString* error)
{
    removeGameSaveLeftovers(ctx.config);  // a new game folder may hold an interrupted save
    QString reason, first;
    const bool records = logged(loadBaseRFile(ctx.config, ctx.records, &reason), "base records", reason, &first);
    const bool battles = logged(loadBaseWarFile(ctx.config, ctx.events, &reason), "base battle data", reason, &first);
    const bool palette = logged(loadPalette(ctx.config, ctx.pictures.paletteTable, &reason), "palette", reason, &first);
    return records && battles && palette ? true : failWith(error, first);
}
