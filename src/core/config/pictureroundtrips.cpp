#include "core/config/roundtrip.h"

void collectPictureRoundtrips(const GameContext& ctx, RoundtripList& out)
{
    (void)ctx;
    (void)out;
}
