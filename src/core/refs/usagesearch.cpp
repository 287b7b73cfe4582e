/*
 * Finds the references to a query's target that hold values in a given range. usageScope picks the
 * sources that can name the target, and usageReadScope removes overlaid sources from what is read.
 * findQueryUsages loads the game, lets the overlay fill it, then walks the full scope.
 */
#include "core/refs/usagesearch.h"

#include "core/refs/referencecheck.h"

RefGameScope usageScope(const UsageQuery& query)
{
    RefGameScope scope;
    scope.sources = sourcesNaming(query.target);
    scope.countTargets = false;
    if (query.target.kind == TargetKind::RItem)
        scope.rSlot = query.target.slot;
    return scope;
}

RefGameScope usageReadScope(const UsageQuery& query)
{
    RefGameScope read = usageScope(query);
    // Overlaid sources are not read from files, yet they are still walked, since the walk uses the
    // unreduced scope.
    read.sources &= ~query.overlaid;
    return read;
}

std::vector<Reference> findQueryUsages(const GameContext& ctx, const UsageQuery& query, JobControl* control)
{
    const RefGameScope scope = usageScope(query);
    RefGame game;
    // Only a stop makes loadRefGame return false, and then there are no results.
    if (!loadRefGame(ctx, game, usageReadScope(query), control))
        return {};
    if (query.overlay)
        query.overlay(game);
    std::vector<Reference> found;
    // An R file's fields name items of the same save slot; a query for one
    // slot's items leaves out the other slots' fields.
    const bool oneSlot = query.target.kind == TargetKind::RItem && query.target.slot >= 0;
    walkReferences(game, [&](const Reference& ref) {
        if (oneSlot && ref.place.kind == PlaceKind::RField && ref.place.slot != query.target.slot)
            return;
        // first is inclusive and last exclusive: with first 3 and last 5, only 3 and 4 are kept.
        if (ref.value >= query.first && ref.value < query.last && referenceNames(ref, query.target, ref.value))
            found.push_back(ref);
    }, scope.sources);
    return found;
}
