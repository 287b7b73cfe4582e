#include "core/config/baseloaders.h"
#include "core/events/battledata.h"
#include "core/maps/mapfiles.h"
#include "core/model/sharedhelpers.h"
#include "core/records/rlayout.h"
#include "core/records/rslots.h"

bool loadSharedLayoutsAndBaseData(GameContext& ctx)
{
    // Layouts first: the base files are read with them.
    LoadRLayout(ctx);          // [R_Modify]; its own errors are ignored
    LoadWarLayout(ctx);        // [W_Modify]
    LoadSceneEventNames(ctx);  // [D_Modify]
    Load50MemoryList(ctx);
    LoadPalette(ctx);
    loadBaseWarFile(ctx);      // WarDefine
    // Save slot 0 into BaseRFile; without a readable slot the load fails.
    return loadBaseRFile(ctx);
}

void reloadGameFolderData(GameContext& ctx)
{
    loadBaseRFile(ctx);
    loadBaseWarFile(ctx);
    LoadPalette(ctx);
}
