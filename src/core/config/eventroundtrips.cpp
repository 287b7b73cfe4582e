#include "core/config/roundtrip.h"

void collectEventRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    (void)ctx;
    (void)out;
}
