#pragma once
// The Chinese texts of the reference window: which file a place belongs to,
// the place itself and what it names.

#include "core/refs/referencetypes.h"

#include <QString>

struct GameContext;

/// The file (or part of the game) a place is kept in, the list's group ("事件文件 kdef.grp").
QString placeGroupText(const GameContext& ctx, const RefPlace& place);
/// "事件 12 第 7 行 (新对话)", "场景 4 建筑层 (31,17)", ...
QString placeLineText(const GameContext& ctx, const RefPlace& place);
/// "对话 3051", "武功 第 300 项", "贴图 812", ...
QString targetLineText(const GameContext& ctx, const RefTarget& target, int value);
