/*
 * Converts between the [run] settings held in the context and the item indices of the settings
 * dialog's four radio groups, and writes the four values back to the ini in one save.
 */
#include "gui/app/settingschoice.h"
#include "core/config/editorconfig.h"

namespace {

int encodingItem(int code)
{
    // Codes 1 and 2 keep their item; any other code, e.g. 5, shows as item 0, which is then
    // written back as 0.
    return code == 1 || code == 2 ? code : 0;
}

// Items in order: check, check without failure message, no check.
constexpr int updateSettingOfItem[3] = {1, 2, 0};

} // namespace

SettingsChoice settingsChoiceFrom(const GameContext& ctx)
{
    SettingsChoice c;
    c.dataItem = encodingItem(ctx.config.run.datacode);
    c.talkItem = encodingItem(ctx.config.run.talkcode);
    c.invertItem = ctx.config.run.talkinvert == 1 ? 1 : 0;
    // checkupdate 2 gives item 1, 1 gives item 0, and any other value, 0 included, gives item 2;
    // updateSettingOfItem maps these items back.
    c.updateItem = ctx.config.run.checkupdate == 2 ? 1 : ctx.config.run.checkupdate == 1 ? 0 : 2;
    return c;
}

void applySettingsChoice(const SettingsChoice& choice, GameContext& ctx)
{
    // An index outside 0..count-1, e.g. -1, or 3 for a two-item group, is stored as item 0.
    const auto item = [](int i, int count) { return i >= 0 && i < count ? i : 0; };
    ctx.config.run.datacode = item(choice.dataItem, 3);
    ctx.config.run.talkcode = item(choice.talkItem, 3);
    ctx.config.run.talkinvert = item(choice.invertItem, 2);
    ctx.config.run.checkupdate = updateSettingOfItem[item(choice.updateItem, 3)];
}

bool writeSettingsChoice(const GameContext& ctx, QString* error)
{
    // One save: a failed write leaves the ini as it was.
    return writeSettings(ctx, QStringLiteral("run"),
                         {{QStringLiteral("talkcode"), QString::number(ctx.config.run.talkcode)},
                          {QStringLiteral("talkinvert"), QString::number(ctx.config.run.talkinvert)},
                          {QStringLiteral("datacode"), QString::number(ctx.config.run.datacode)},
                          {QStringLiteral("checkupdate"), QString::number(ctx.config.run.checkupdate)}},
                         error);
}
