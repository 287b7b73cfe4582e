#include "gui/common/usagequery.h"

#include "core/refs/referencecheck.h"
#include "gui/common/appservices.h"

std::vector<Reference> findQueryUsages(const GameContext& ctx, const UsageQuery& query)
{
    RefGame game;
    loadRefGame(ctx, game);
    if (query.overlay)
        query.overlay(game);
    std::vector<Reference> found;
    // An R file's fields name items of the same save slot; a query for one
    // slot's items leaves out the other slots' fields.
    const bool oneSlot = query.target.kind == TargetKind::RItem && query.target.slot >= 0;
    walkReferences(game, [&](const Reference& ref) {
        if (oneSlot && ref.place.kind == PlaceKind::RField && ref.place.slot != query.target.slot)
            return;
        if (ref.value >= query.first && ref.value < query.last && referenceNames(ref, query.target, ref.value))
            found.push_back(ref);
    });
    return found;
}

bool confirmRemovalWithUsages(AppServices& services, const UsageQuery& query, const QString& plainQuestion,
                              const QString& caption)
{
    const size_t uses = findQueryUsages(services.ctx, query).size();
    if (uses == 0)
        return plainQuestion.isEmpty() || services.prompts.askOkCancel(plainQuestion, caption);
    QString text = plainQuestion.isEmpty() ? QString() : plainQuestion + QLatin1Char('\n');
    text += QStringLiteral("要删除的%1 还有 %2 处引用，删除后这些引用将指向不存在的内容。").arg(query.what).arg(uses);
    const QStringList buttons = {QStringLiteral("删除"), QStringLiteral("查找引用"), QStringLiteral("取消")};
    const int chosen = services.prompts.askChoice(text, caption, buttons, 2);
    if (chosen == 1 && services.showUsages)
        services.showUsages(query);
    return chosen == 0;
}
