#include "gui/common/usagequery.h"

#include "core/model/jobcontrol.h"
#include "gui/common/appservices.h"
#include "gui/common/jobdialog.h"

#include <QApplication>
#include <optional>

namespace {

// A search that takes longer than this shows its progress and "停止".
constexpr int kSearchDialogDelayMs = 100;

// The search runs off the window thread, so a big game keeps the window
// drawn; nothing when the user stopped it.
std::optional<std::vector<Reference>> searchUsages(AppServices& services, const UsageQuery& query,
                                                   const QString& caption)
{
    std::vector<Reference> found;
    JobDialog dialog(caption, QStringLiteral("正在查找%1的引用…").arg(query.what), QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("usageSearchDialog"));
    dialog.setShowDelay(kSearchDialogDelayMs);
    const GameContext& ctx = services.ctx;
    const bool done = dialog.run([&](JobControl& control) {
        found = findQueryUsages(ctx, query, &control);
        return !control.stopRequested();
    });
    if (!done)
        return std::nullopt;
    return found;
}

}  // namespace

bool confirmRemovalWithUsages(AppServices& services, const UsageQuery& query, const QString& plainQuestion,
                              const QString& caption)
{
    std::optional<std::vector<Reference>> found = searchUsages(services, query, caption);
    if (!found)
        return false;  // stopping the search cancels the step
    const size_t uses = found->size();
    if (uses == 0)
        return plainQuestion.isEmpty() || services.prompts.askOkCancel(plainQuestion, caption);
    QString text = plainQuestion.isEmpty() ? QString() : plainQuestion + QLatin1Char('\n');
    text += QStringLiteral("要删除的%1 还有 %2 处引用，删除后这些引用将指向不存在的内容。").arg(query.what).arg(uses);
    const QStringList buttons = {QStringLiteral("删除"), QStringLiteral("查找引用"), QStringLiteral("取消")};
    const int chosen = services.prompts.askChoice(text, caption, buttons, 2);
    // The list shows what was just found; its "重新查找" searches again.
    if (chosen == 1 && services.showFoundUsages)
        services.showFoundUsages(query, std::move(*found));
    else if (chosen == 1 && services.showUsages)
        services.showUsages(query);
    return chosen == 0;
}
