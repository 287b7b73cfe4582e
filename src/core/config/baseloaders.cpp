#include "core/config/baseloaders.h"
#include "core/events/battledata.h"
#include "core/maps/mapfiles.h"
#include "core/model/sharedhelpers.h"
#include "core/records/rlayout.h"
#include "core/records/rslots.h"

bool loadSharedLayoutsAndBaseData(GameContext& ctx)
{
    // Order matters: layouts before the files that are read with them.
    // R layout ([R_Modify]); its own errors are ignored.
    LoadRLayout(ctx);
    // Battle data layout ([W_Modify]).
    LoadWarLayout(ctx);
    // Scene event field names ([D_Modify]).
    LoadSceneEventNames(ctx);
    Load50MemoryList(ctx);
    LoadPalette(ctx);
    // Base battle data (WarDefine).
    loadBaseWarFile(ctx);
    // Save slot 0 into BaseRFile; without a slot the load fails.
    return loadBaseRFile(ctx);
}

void reloadGameFolderData(GameContext& ctx)
{
    // Base records and base battle data are reloaded by their subsystems here.
    loadBaseRFile(ctx);
    loadBaseWarFile(ctx);
    LoadPalette(ctx);
}
