#include "gui/refs/referenceplaces.h"

#include "gui/common/appservices.h"
#include "gui/events/eventeditor.h"
#include "gui/maps/battledataeditor.h"
#include "gui/records/recordeditor.h"

namespace {

template <class Editor>
Editor* openEditorOf(AppServices& services, const char* className)
{
    return services.openEditor ? qobject_cast<Editor*>(services.openEditor(QString::fromLatin1(className))) : nullptr;
}

} // namespace

void openReferencePlace(AppServices& services, const RefPlace& p)
{
    switch (p.kind) {
    case PlaceKind::Instruction:
        if (auto* editor = openEditorOf<EventEditor>(services, "EventEditor"))
            editor->showInstruction(p.number, p.entry);
        return;
    case PlaceKind::RField:
        if (auto* editor = openEditorOf<RecordEditor>(services, "RecordEditor"))
            editor->showItem(p.slot, p.category, p.number, p.label);
        return;
    case PlaceKind::BattleData:
        if (auto* editor = openEditorOf<BattleDataEditor>(services, "BattleDataEditor"))
            editor->selectBattle(p.number);
        return;
    case PlaceKind::SceneEventField:
    case PlaceKind::SceneCell:
        if (services.openEditor)
            services.openEditor(QStringLiteral("SceneMapEditor"));
        return;
    case PlaceKind::WorldCell:
        if (services.openEditor)
            services.openEditor(QStringLiteral("WorldMapEditor"));
        return;
    case PlaceKind::BattleFieldCell:
        if (services.openEditor)
            services.openEditor(QStringLiteral("BattleMapEditor"));
        return;
    }
}
