/*
 * Opens the editor that owns a reference place and moves it to that place. openReferencePlace
 * switches on the place's kind and asks the services' openEditor callback for a window by class
 * name. It casts the result to the editor type that kind expects. Only when the callback exists
 * and the cast succeeds does it call that editor's show or select method, passing the RefPlace
 * fields that kind uses.
 */
#include "gui/refs/referenceplaces.h"

#include "gui/common/appservices.h"
#include "gui/events/eventeditor.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/scenemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/records/recordeditor.h"

namespace {

// Returns null when no openEditor callback is set, or when the returned object is not an Editor.
// The class name must therefore name a window of type Editor, or nothing is shown.
template <class Editor>
Editor* openEditorOf(AppServices& services, const char* className)
{
    return services.openEditor ? qobject_cast<Editor*>(services.openEditor(QString::fromLatin1(className))) : nullptr;
}

} // namespace

void openReferencePlace(AppServices& services, const RefPlace& p)
{
    // Both scene kinds go to the same SceneMapEditor but call different methods. Every case
    // returns, and a kind value outside these cases leaves the switch without doing anything.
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
        if (auto* editor = openEditorOf<SceneMapEditor>(services, "SceneMapEditor"))
            editor->showSceneEvent(p.slot, p.number, p.entry);
        return;
    case PlaceKind::SceneCell:
        if (auto* editor = openEditorOf<SceneMapEditor>(services, "SceneMapEditor"))
            editor->showCell(p.slot, p.number, p.layer, QPoint(p.x, p.y));
        return;
    case PlaceKind::WorldCell:
        if (auto* editor = openEditorOf<WorldMapEditor>(services, "WorldMapEditor"))
            editor->showCell(p.layer, QPoint(p.x, p.y));
        return;
    case PlaceKind::BattleFieldCell:
        if (auto* editor = openEditorOf<BattleMapEditor>(services, "BattleMapEditor"))
            editor->showCell(p.number, p.layer, QPoint(p.x, p.y));
        return;
    }
}
