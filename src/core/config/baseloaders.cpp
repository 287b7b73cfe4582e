#include "core/config/baseloaders.h"
#include "core/events/battledata.h"
#include "core/maps/mapfiles.h"
#include "core/model/errorreason.h"
#include "core/model/logging.h"
#include "core/model/sharedhelpers.h"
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
    logged(LoadRLayout(ctx, &reason), "R layout", reason, nullptr);  // its errors end only its own load
    logged(LoadWarLayout(ctx, &reason), "battle data layout", reason, nullptr);
    LoadSceneEventNames(ctx);  // [D_Modify]
    if (!Load50MemoryList(ctx, error))
        return false;
    logged(LoadPalette(ctx, &reason), "palette", reason, nullptr);
    logged(loadBaseWarFile(ctx, &reason), "base battle data", reason, nullptr);
    // Without a slot there is nothing to take the base records from; a slot
    // whose files cannot be read leaves them as they were, silently.
    if (ctx.saveSlots.empty())
        return failWith(error, QStringLiteral("no save slot is configured ([file] RIDX, RGRP, SIDX, SGRP, DIDX, DGRP, RecordNote)"));
    logged(loadBaseRFile(ctx, &reason), "base records", reason, nullptr);
    return true;
}

bool reloadGameFolderData(GameContext& ctx, QString* error)
{
    QString reason, first;
    const bool records = logged(loadBaseRFile(ctx, &reason), "base records", reason, &first);
    const bool battles = logged(loadBaseWarFile(ctx, &reason), "base battle data", reason, &first);
    const bool palette = logged(LoadPalette(ctx, &reason), "palette", reason, &first);
    return records && battles && palette ? true : failWith(error, first);
}
