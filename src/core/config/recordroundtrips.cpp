#include "core/config/roundtrip.h"

void collectRecordRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    (void)ctx;
    (void)out;
}
