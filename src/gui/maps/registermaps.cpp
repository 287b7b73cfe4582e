/*
 * Registers a factory for each map window by name: four editors go into the registry's editors
 * map, each making a new window from the AppServices and parent, and the world map export dialog
 * is registered through keep. Assigning by key replaces any factory already held under that name.
 */
#include "gui/common/windowregistry.h"
#include "gui/maps/battledataeditor.h"
#include "gui/maps/battlemapeditor.h"
#include "gui/maps/worldmapeditor.h"
#include "gui/maps/worldmapexportdialog.h"
#include "gui/maps/scenemapeditor.h"

void registerMapsWindows(WindowRegistry& registry)
{
    // The SceneMapEditor key is also the object name that editor gives itself.
    registry.editors[QStringLiteral("BattleDataEditor")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new BattleDataEditor(app, parent);
    };
    registry.editors[QStringLiteral("BattleMapEditor")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new BattleMapEditor(app, parent);
    };
    registry.editors[QStringLiteral("SceneMapEditor")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new SceneMapEditor(app, parent);
    };
    registry.editors[QStringLiteral("WorldMapEditor")] = [](AppServices& app, QWidget* parent) -> QWidget* {
        return new WorldMapEditor(app, parent);
    };
    registry.keep<WorldMapExportDialog>([](AppServices& app, QWidget* parent) -> QDialog* {
        return new WorldMapExportDialog(app, parent);
    });
}
