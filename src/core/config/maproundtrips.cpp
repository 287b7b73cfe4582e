#include "core/config/roundtrip.h"

void collectMapRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    (void)ctx;
    (void)out;
}
