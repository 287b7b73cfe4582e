/*
 * Builds the display strings of the reference list. One names the group, meaning the file or part
 * of the game a place lives in; one describes the place itself; one describes the target a
 * reference points at. The three public functions switch on the place or target kind and share
 * helpers for category names, layer names, save-slot names and optional labels. Category names
 * come from the game context's record type names, and the event file name comes from its
 * configured files.
 */
#include "gui/refs/referencetexts.h"

#include "core/config/gamecontext.h"

namespace {

// Falls back to a numbered text when the category is negative, beyond RTypeNames, or has an empty
// name. For example, category 9 with only six names gives "类别9".
QString categoryText(const GameContext& ctx, int category)
{
    const QStringList& names = ctx.records.RTypeNames;
    return category >= 0 && category < names.size() && !names[category].isEmpty()
        ? names[category] : QStringLiteral("类别%1").arg(category);
}

// Scene maps have four layers, the world map and battle fields three.
QString layerText(PlaceKind kind, int layer)
{
    static const QStringList scene = {QStringLiteral("地面"), QStringLiteral("建筑"), QStringLiteral("空中"),
                                      QStringLiteral("事件")};
    static const QStringList other = {QStringLiteral("地面"), QStringLiteral("表面"), QStringLiteral("建筑")};
    const QStringList& names = kind == PlaceKind::SceneCell ? scene : other;
    // Scene cells index the four-name list and all other kinds the three-name list. A layer
    // outside the list shows its number before the suffix, so layer 5 on a scene cell gives "5层".
    return (layer >= 0 && layer < names.size() ? names[layer] : QString::number(layer)) + QStringLiteral("层");
}

QString cellText(const RefPlace& p)
{
    return QStringLiteral("%1 (%2,%3)").arg(layerText(p.kind, p.layer)).arg(p.x).arg(p.y);
}

// Slot 0 has its own name; every other slot, negatives included, is shown by its number.
QString slotText(int slot)
{
    return slot == 0 ? QStringLiteral("初始存档") : QStringLiteral("存档%1").arg(slot);
}

// The label is appended in parentheses only when it is non-empty, so unlabelled places show the
// bare text.
QString withLabel(const QString& text, const QString& label)
{
    return label.isEmpty() ? text : text + QStringLiteral(" (%1)").arg(label);
}

} // namespace

QString placeGroupText(const GameContext& ctx, const RefPlace& p)
{
    const auto& f = ctx.config.files;
    switch (p.kind) {
    case PlaceKind::Instruction: return QStringLiteral("事件文件 %1").arg(f.kdefgrp);
    case PlaceKind::RField: return QStringLiteral("R文件 %1").arg(slotText(p.slot));
    case PlaceKind::BattleData: return QStringLiteral("战斗数据");
    case PlaceKind::SceneEventField: return QStringLiteral("场景事件 %1").arg(slotText(p.slot));
    case PlaceKind::SceneCell: return QStringLiteral("场景地图 %1").arg(slotText(p.slot));
    case PlaceKind::WorldCell: return QStringLiteral("主地图");
    case PlaceKind::BattleFieldCell: return QStringLiteral("战斗地图");
    }
    // Reached only for a kind value outside the listed enumerators, which gets an empty heading.
    return QString();
}

QString placeLineText(const GameContext& ctx, const RefPlace& p)
{
    switch (p.kind) {
    case PlaceKind::Instruction:
        return withLabel(QStringLiteral("事件 %1 第 %2 行").arg(p.number).arg(p.entry), p.label);
    case PlaceKind::RField:
        return withLabel(QStringLiteral("%1 第 %2 项").arg(categoryText(ctx, p.category)).arg(p.number), p.label);
    case PlaceKind::BattleData: return withLabel(QStringLiteral("战斗 %1").arg(p.number), p.label);
    case PlaceKind::SceneEventField:
        return withLabel(QStringLiteral("场景 %1 场景事件 %2").arg(p.number).arg(p.entry), p.label);
    // Cell places never carry a label; their line ends with the layer name and the x,y coordinates
    // from cellText.
    case PlaceKind::SceneCell: return QStringLiteral("场景 %1 %2").arg(p.number).arg(cellText(p));
    case PlaceKind::WorldCell: return cellText(p);
    case PlaceKind::BattleFieldCell: return QStringLiteral("战斗地图 %1 %2").arg(p.number).arg(cellText(p));
    }
    // Reached only for a kind value outside the listed enumerators, which gets an empty line.
    return QString();
}

QString targetLineText(const GameContext& ctx, const RefTarget& t, int value)
{
    switch (t.kind) {
    case TargetKind::Dialogue: return QStringLiteral("对话 %1").arg(value);
    case TargetKind::Name: return QStringLiteral("人名 %1").arg(value);
    case TargetKind::RItem: return QStringLiteral("%1 第 %2 项").arg(categoryText(ctx, t.category)).arg(value);
    case TargetKind::Battle: return QStringLiteral("战斗 %1").arg(value);
    case TargetKind::BattleField: return QStringLiteral("战斗地图 %1").arg(value);
    case TargetKind::Event: return QStringLiteral("事件 %1").arg(value);
    case TargetKind::SceneEvent: return QStringLiteral("场景 %1 的场景事件 %2").arg(t.scene).arg(value);
    case TargetKind::Picture: return QStringLiteral("贴图 %1").arg(value);
    case TargetKind::Portrait: return QStringLiteral("头像 %1").arg(value);
    }
    // Reached only for a target kind outside the listed enumerators, which gets an empty line.
    return QString();
}
