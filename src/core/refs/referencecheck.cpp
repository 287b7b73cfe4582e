/*
 * Judges the references that walkReferences reports. findDanglingReferences keeps those whose
 * value lies outside the target's count, and findUsages keeps those that name a given target. Text
 * helpers turn places and targets into readable phrases, and JSON helpers build the same data as
 * objects. checkLines puts the unreadable files first and then the dangling references, either as
 * text or as one compact JSON object per line.
 */
#include "core/refs/referencecheck.h"

#include <QJsonDocument>

namespace {

// Falls back to "category N" when the index is out of range or the name is empty.
QString categoryName(const RefGame& game, int category)
{
    const QStringList& names = game.ctx->records.RTypeNames;
    return category >= 0 && category < names.size() && !names[category].isEmpty()
        ? names[category] : QStringLiteral("category %1").arg(category);
}

QString layerName(PlaceKind kind, int layer)
{
    static const QStringList scene = {QStringLiteral("地面"), QStringLiteral("建筑"), QStringLiteral("空中"),
                                      QStringLiteral("事件")};
    static const QStringList world = {QStringLiteral("地面"), QStringLiteral("表面"), QStringLiteral("建筑")};
    // Only scene cells use the four-layer list; world map and battle field cells share the
    // three-layer one. A layer past the list is shown as its number.
    const QStringList& names = kind == PlaceKind::SceneCell ? scene : world;
    return layer >= 0 && layer < names.size() ? names[layer] : QString::number(layer);
}

const char* kindName(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Dialogue: return "dialogue";
    case TargetKind::Name: return "name";
    case TargetKind::RItem: return "item";
    case TargetKind::Battle: return "battle";
    case TargetKind::BattleField: return "battle field";
    case TargetKind::Event: return "event";
    case TargetKind::SceneEvent: return "scene event";
    case TargetKind::Picture: return "picture";
    case TargetKind::Portrait: return "portrait";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

const char* countUnit(TargetKind kind)
{
    switch (kind) {
    case TargetKind::Dialogue: return "lines";
    case TargetKind::Name: return "names";
    case TargetKind::RItem: return "items";
    case TargetKind::Battle: return "battles";
    case TargetKind::BattleField: return "battle fields";
    case TargetKind::Event: return "events";
    case TargetKind::SceneEvent: return "scene events";
    case TargetKind::Picture: return "pictures";
    case TargetKind::Portrait: return "portraits";
    }
    return "";
}

const char* placeKindName(PlaceKind kind)
{
    switch (kind) {
    case PlaceKind::Instruction: return "instruction";
    case PlaceKind::RField: return "r field";
    case PlaceKind::BattleData: return "battle data";
    case PlaceKind::SceneEventField: return "scene event";
    case PlaceKind::SceneCell: return "scene cell";
    case PlaceKind::WorldCell: return "world map cell";
    case PlaceKind::BattleFieldCell: return "battle field cell";
    }
    return "";
}

const char* pictureSetName(PictureSet set)
{
    // Any set other than Scene or World is called "battle".
    return set == PictureSet::Scene ? "scene" : set == PictureSet::World ? "world" : "battle";
}

QString cell(const RefPlace& p)
{
    return QStringLiteral("layer %1 (%2,%3)").arg(layerName(p.kind, p.layer)).arg(p.x).arg(p.y);
}

}  // namespace

std::vector<DanglingReference> findDanglingReferences(const RefGame& game)
{
    std::vector<DanglingReference> out;
    walkReferences(game, [&](const Reference& r) {
        // When targetCount gives no count, the reference is not judged. Example: with a count of
        // 100, value 100 is dangling and 99 is not.
        const std::optional<int> count = targetCount(game, r.target);
        // Negative values reach here only where a negative number is no "none".
        if (count && (r.value < 0 || r.value >= *count))
            out.push_back({r, *count});
    });
    return out;
}

bool referenceNames(const Reference& ref, const RefTarget& target, int value)
{
    // Value and kind must match before anything else is compared.
    if (ref.value != value || ref.target.kind != target.kind)
        return false;
    // Only the category is compared, not the slot, so items of any slot match. Scene events
    // likewise match in any scene.
    if (target.kind == TargetKind::RItem)
        return ref.target.category == target.category;
    if (target.kind == TargetKind::Picture)
        return ref.target.pictures == target.pictures;
    return true;
}

std::vector<Reference> findUsages(const RefGame& game, const RefTarget& target, int value)
{
    std::vector<Reference> out;
    walkReferences(game, [&](const Reference& r) {
        if (referenceNames(r, target, value))
            out.push_back(r);
    });
    return out;
}

QString placeText(const RefGame& game, const RefPlace& p)
{
    switch (p.kind) {
    // For instructions, `entry` is the line within the event.
    case PlaceKind::Instruction: return QStringLiteral("event %1 line %2 (%3)").arg(p.number).arg(p.entry).arg(p.label);
    case PlaceKind::RField:
        return QStringLiteral("r slot %1 %2 item %3 %4").arg(p.slot).arg(categoryName(game, p.category)).arg(p.number).arg(p.label);
    case PlaceKind::BattleData: return QStringLiteral("battle %1 %2").arg(p.number).arg(p.label);
    case PlaceKind::SceneEventField:
        return QStringLiteral("slot %1 scene %2 scene event %3 %4").arg(p.slot).arg(p.number).arg(p.entry).arg(p.label);
    case PlaceKind::SceneCell: return QStringLiteral("slot %1 scene %2 %3").arg(p.slot).arg(p.number).arg(cell(p));
    case PlaceKind::WorldCell: return QStringLiteral("world map %1").arg(cell(p));
    case PlaceKind::BattleFieldCell: return QStringLiteral("battle field %1 %2").arg(p.number).arg(cell(p));
    }
    return QString();
}

QString targetText(const RefGame& game, const RefTarget& t, int value)
{
    if (t.kind == TargetKind::RItem)
        return QStringLiteral("%1 item %2").arg(categoryName(game, t.category)).arg(value);
    if (t.kind == TargetKind::SceneEvent)
        return QStringLiteral("scene event %1 of scene %2").arg(value).arg(t.scene);
    // Every other kind is shown as its kind name followed by the number.
    return QStringLiteral("%1 %2").arg(QLatin1String(kindName(t.kind))).arg(value);
}

QString danglingText(const RefGame& game, const DanglingReference& d)
{
    // The two-argument arg fills %1 and %2 in one pass, so a percent sign inside a place or target
    // text is not substituted again. The count and its unit then fill %3 and %4.
    return QStringLiteral("%1: %2 does not exist (%3 %4)")
        .arg(placeText(game, d.ref.place), targetText(game, d.ref.target, d.ref.value))
        .arg(d.count)
        .arg(QLatin1String(countUnit(d.ref.target.kind)));
}

QJsonObject placeJson(const RefGame& game, const RefPlace& p)
{
    QJsonObject o{{QStringLiteral("kind"), QLatin1String(placeKindName(p.kind))},
                  {QStringLiteral("text"), placeText(game, p)}};
    // Negative values are left out of the object, so a field a place does not use may appear as
    // absent.
    auto put = [&](const char* key, int v) {
        if (v >= 0)
            o.insert(QLatin1String(key), v);
    };
    put("slot", p.slot);
    // Scene event fields, scene cells and world map cells all store their number under "scene".
    const char* numberKey = p.kind == PlaceKind::Instruction ? "event"
        : p.kind == PlaceKind::RField                        ? "item"
        : p.kind == PlaceKind::BattleData                    ? "battle"
        : p.kind == PlaceKind::BattleFieldCell               ? "battle_field"
                                                             : "scene";
    put(numberKey, p.number);
    // `entry` is called "line" for instructions and "scene_event" for every other kind.
    put(p.kind == PlaceKind::Instruction ? "line" : "scene_event", p.entry);
    put("category", p.category);
    put("layer", p.layer);
    put("x", p.x);
    put("y", p.y);
    if (!p.label.isEmpty())
        o.insert(p.kind == PlaceKind::Instruction ? QStringLiteral("instruction") : QStringLiteral("field"), p.label);
    return o;
}

QJsonObject targetJson(const RefGame& game, const RefTarget& t, int value)
{
    QJsonObject o{{QStringLiteral("kind"), QLatin1String(kindName(t.kind))},
                  {QStringLiteral("number"), value},
                  {QStringLiteral("text"), targetText(game, t, value)}};
    // A slot is written only for R items and scene events.
    if (t.kind == TargetKind::RItem) {
        o.insert(QStringLiteral("category"), t.category);
        o.insert(QStringLiteral("slot"), t.slot);
    }
    if (t.kind == TargetKind::SceneEvent) {
        o.insert(QStringLiteral("slot"), t.slot);
        o.insert(QStringLiteral("scene"), t.scene);
    }
    if (t.kind == TargetKind::Picture)
        o.insert(QStringLiteral("pictures"), QLatin1String(pictureSetName(t.pictures)));
    return o;
}

QStringList checkLines(const RefGame& game, bool json)
{
    QStringList lines;
    // Each problem is wrapped as {"file": problem} in JSON mode.
    for (const QString& problem : game.problems)
        lines << (json ? QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("file"), problem}})
                                               .toJson(QJsonDocument::Compact))
                       : problem);
    for (const DanglingReference& d : findDanglingReferences(game)) {
        if (!json) {
            lines << danglingText(game, d);
            continue;
        }
        QJsonObject target = targetJson(game, d.ref.target, d.ref.value);
        // The count is added only in JSON mode; text mode carries it inside danglingText.
        target.insert(QStringLiteral("count"), d.count);
        // The text sentence is included too, so a JSON line holds the same message as text mode.
        const QJsonObject o{{QStringLiteral("place"), placeJson(game, d.ref.place)},
                            {QStringLiteral("target"), target},
                            {QStringLiteral("text"), danglingText(game, d)}};
        lines << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    return lines;
}
