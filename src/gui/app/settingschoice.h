#pragma once
// How the four radio groups of the settings dialog map to the [run] settings.

#include "core/config/gamecontext.h"
#include <QString>

struct SettingsChoice {
    int dataItem = 0;    // "游戏数据编码"
    int talkItem = 0;    // "对话数据编码"
    int invertItem = 0;  // "对话数据是否取反"
    int updateItem = 0;  // "是否自动检查更新(程序每次启动时检查)"
};

/// The items that show the current settings; unknown values fall back to the first item
/// (the last one for the update check).
SettingsChoice settingsChoiceFrom(const GameContext& ctx);
/// Stores the settings the items stand for (an unselected group counts as item 0).
void applySettingsChoice(const SettingsChoice& choice, GameContext& ctx);
/// Writes [run] talkcode, talkinvert, datacode and checkupdate; false when a write failed.
bool writeSettingsChoice(const GameContext& ctx, QString* error = nullptr);
