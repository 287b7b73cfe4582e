#include "gui/common/usagequery.h"

#include "gui/common/appservices.h"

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
