#include "core/config/roundtrip.h"
#include "core/config/imzroundtrips.h"

void collectPictureRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    collectImzRoundtrips(ctx, out);
    (void)ctx;
    (void)out;
}
